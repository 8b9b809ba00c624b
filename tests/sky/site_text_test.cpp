// The site as text: "LAT,LON" read with clear messages for bad input, written
// back, and described for people; never dependent on the locale.
#include "sky/site.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// The hint ends only the messages for input that is empty or not shaped as two comma-separated
// fields; a message about one bad coordinate goes without it.
const std::string kForm =
    "write it as latitude,longitude in decimal degrees with a point for decimals, "
    "e.g. 40.71,-74.01.";

struct GoodSite {
  const char* name;
  const char* text;
  double latitude, longitude;
  friend void PrintTo(const GoodSite& c, std::ostream* os) { *os << c.name; }
};

class GoodSiteText : public ::testing::TestWithParam<GoodSite> {};

TEST_P(GoodSiteText, Reads) {
  const GoodSite& k = GetParam();
  const SiteReading reading = ReadSiteText(k.text);
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.site.latitude, k.latitude);
  EXPECT_EQ(reading.site.longitude, k.longitude);
  // A negative zero compares equal to 0, so only signbit catches it: the NegativeZeroIsZero row
  // needs "-0" read as a plus zero.
  EXPECT_FALSE(std::signbit(reading.site.latitude) && reading.site.latitude == 0);
  EXPECT_EQ(reading.error, "");
}

// Blanks and tabs around each number, a leading plus, a point with no digits on one side and the
// very ends of the ranges, ±90 and ±180, are all accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, GoodSiteText,
    ::testing::Values(GoodSite{"NewYork", "40.71,-74.01", 40.71, -74.01},
                      GoodSite{"BlanksAroundBoth", " -33.87 , 151.21 ", -33.87, 151.21},
                      GoodSite{"TabsAndManyDecimals", "\t12.3456789,\t-1.5", 12.3456789, -1.5},
                      GoodSite{"PlusSigns", "+40,+74", 40, 74},
                      GoodSite{"NorthPoleDateLine", "90,180", 90, 180},
                      GoodSite{"SouthPoleDateLine", "-90,-180", -90, -180},
                      GoodSite{"BarePoints", "40.,.5", 40, 0.5},
                      GoodSite{"NegativeZeroIsZero", "-0,-0.0", 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct BadSite {
  const char* name;
  std::string text;
  std::string error;
  friend void PrintTo(const BadSite& c, std::ostream* os) { *os << c.name; }
};

class BadSiteText : public ::testing::TestWithParam<BadSite> {};

TEST_P(BadSiteText, SaysWhatIsWrong) {
  const BadSite& k = GetParam();
  const SiteReading reading = ReadSiteText(k.text);
  EXPECT_FALSE(reading.ok);
  EXPECT_EQ(reading.error, k.error);
}

// The message for a coordinate that is not decimal is the field name, the opening quote and the
// quoted text, then this tail.
const std::string kNotDecimal =
    "\" is not a decimal number of degrees (decimals with a point, e.g. 40.71).";

// Emptiness is judged first, then the shape, so "40,71,-74,01" is refused whole and quoted in
// full; then each field is checked for absence, for its digits, and last for its range. Exponents,
// nan and inf count as not decimal. Quoted text is cut to 24 characters plus "...", and a control
// character is shown as "?"; the 401-digit number is read as a value and written back cut the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadSiteText,
    ::testing::Values(
        BadSite{"Empty", "", "No site given: " + kForm},
        BadSite{"OnlyBlanks", "  \t ", "No site given: " + kForm},
        BadSite{"OneNumber", "40.71", "\"40.71\" is not a site: " + kForm},
        BadSite{"DecimalCommas", "40,71,-74,01", "\"40,71,-74,01\" is not a site: " + kForm},
        BadSite{"Semicolon", "40.71;-74.01", "\"40.71;-74.01\" is not a site: " + kForm},
        BadSite{"NoLatitude", ",-74", "The latitude is missing."},
        BadSite{"NoLongitude", "40, ", "The longitude is missing."},
        BadSite{"Letters", "4x,-74", "The latitude \"4x" + kNotDecimal},
        BadSite{"Exponent", "40.71,1e2", "The longitude \"1e2" + kNotDecimal},
        BadSite{"NotANumber", "nan,0", "The latitude \"nan" + kNotDecimal},
        BadSite{"Infinity", "0,inf", "The longitude \"inf" + kNotDecimal},
        BadSite{"TwoPoints", "1.2.3,4", "The latitude \"1.2.3" + kNotDecimal},
        BadSite{"BlankAfterSign", "- 40,74", "The latitude \"- 40" + kNotDecimal},
        BadSite{"HemisphereLetter", "40.71N,74.01W", "The latitude \"40.71N" + kNotDecimal},
        BadSite{"LongTextIsCut", "abcdefghijklmnopqrstuvwxyz0123,0",
                "The latitude \"abcdefghijklmnopqrstuvwx..." + kNotDecimal},
        BadSite{"ControlCharacterShown", "4\x01,0", "The latitude \"4?" + kNotDecimal},
        BadSite{"LatitudeAboveNinety", "90.0001,0",
                "The latitude 90.0001 is out of range: it must lie between -90 and 90 degrees."},
        BadSite{"LatitudeBelowMinusNinety", "-91,0",
                "The latitude -91 is out of range: it must lie between -90 and 90 degrees."},
        BadSite{"LongitudeBeyond180", "0,-180.5",
                "The longitude -180.5 is out of range: it must lie between -180 and 180 degrees."},
        BadSite{"HugeNumber", "1" + std::string(400, '0') + ",0",
                "The latitude 100000000000000000000000... is out of range: it must lie between "
                "-90 and 90 degrees."}),
    [](const auto& row) { return std::string(row.param.name); });

// Each coordinate read alone gives the same messages as inside a site: 179.5 is a good longitude
// but fails as a latitude against ±90.
TEST(CoordinateText, EachCoordinateReadsAlone) {
  EXPECT_EQ(ReadLatitudeText(" 40.7142 ").degrees, 40.7142);
  EXPECT_EQ(ReadLongitudeText("-74.0064").degrees, -74.0064);
  EXPECT_EQ(ReadLongitudeText("179.5").degrees, 179.5);
  const DegreesReading latitude = ReadLatitudeText("179.5");
  EXPECT_FALSE(latitude.ok);
  EXPECT_EQ(latitude.error,
            "The latitude 179.5 is out of range: it must lie between -90 and 90 degrees.");
  EXPECT_EQ(ReadLongitudeText("").error, "The longitude is missing.");
}

// Writing rounds to four decimals and drops trailing zeros and a bare point: 89.99999 becomes
// "90", -74 stays "-74", and -0.00001 rounds to a zero that is written without its minus sign.
TEST(CoordinateText, WritesAtMostFourDecimals) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {{40.714166666, "40.7142"}, {-74.006388888, "-74.0064"}, {-74, "-74"},
               {151.21, "151.21"},        {0.5, "0.5"},                {0, "0"},
               {-0.00001, "0"},           {-180, "-180"},              {89.99999, "90"}};
  for (const auto& k : cases) EXPECT_EQ(FormatDegreesText(k.degrees), k.text) << k.degrees;
  EXPECT_EQ(FormatSiteText({40.714166666, -74.006388888}), "40.7142,-74.0064");
}

// Steps of 7.123456 and 13.987654 give values with more than four decimals, so each round trip
// loses up to half of 0.0001, which is the 0.00005 allowed.
TEST(CoordinateText, WrittenSitesReadBack) {
  for (double latitude = -90; latitude <= 90; latitude += 7.123456) {
    for (double longitude = -180; longitude <= 180; longitude += 13.987654) {
      const SiteReading back = ReadSiteText(FormatSiteText({latitude, longitude}));
      ASSERT_TRUE(back.ok) << back.error;
      EXPECT_NEAR(back.site.latitude, latitude, 0.00005);
      EXPECT_NEAR(back.site.longitude, longitude, 0.00005);
    }
  }
}

// \xB0 is a single-byte degree sign; "E" stands in its own literal, because \xB0E would be read as
// one hex escape. Two decimals are shown, and -0.004 rounds to 0.00, which counts as north and
// east.
TEST(CoordinateText, DescribedWithHemispheres) {
  EXPECT_EQ(DescribeSite({40.71, -74.01}), "40.71\xB0N 74.01\xB0W");
  EXPECT_EQ(DescribeSite({-33.87, 151.21}), "33.87\xB0S 151.21\xB0" "E");
  EXPECT_EQ(DescribeSite({0, 0}), "0.00\xB0N 0.00\xB0" "E");
  EXPECT_EQ(DescribeSite({-0.004, -0.004}), "0.00\xB0N 0.00\xB0" "E");
  EXPECT_EQ(DescribeSite({-90, 180}), "90.00\xB0S 180.00\xB0" "E");
}

// Whatever the user's locale says, a point is the decimal sign.
TEST(CoordinateText, ADecimalCommaLocaleChangesNothing) {
  // The first name the system knows whose decimal point is a comma is chosen; the others may well
  // not be installed.
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::string(std::localeconv()->decimal_point) == ",") {
      chosen = name;
      break;
    }
  }
  // The locale goes back to "C" before skipping, so no later test runs with a decimal comma.
  if (chosen == nullptr) {
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh test makes one)";
  }
  const SiteReading reading = ReadSiteText("40.71,-74.01");
  const std::string written = FormatSiteText({-33.8667, 151.2167});
  const std::string described = DescribeSite({-33.8667, 151.2167});
  // Restored before any ASSERT can return early, which would otherwise leave the comma locale in
  // place for the tests that follow.
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(reading.ok) << chosen << ": " << reading.error;
  EXPECT_EQ(reading.site.latitude, 40.71) << chosen;
  EXPECT_EQ(written, "-33.8667,151.2167") << chosen;
  EXPECT_EQ(described, "33.87\xB0S 151.22\xB0" "E") << chosen;
}

}  // namespace
