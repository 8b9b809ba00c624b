// The zone tables: ISO 6709 coordinates, good and bad lines, the lookup
// through zone1970.tab, zone.tab and aliases, and the site a zone suggests.
#include "sky/zone_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/zone_folder.h"

namespace {

// One row of the ISO 6709 table: the text to read, whether it must parse, and the degrees
// expected; the zeros in failing rows are never compared, because the test stops at the presence
// check.
struct CoordinateCase {
  const char* name;
  const char* text;
  bool ok;
  double latitude, longitude;
  // Printing only the name makes gtest report a failing row by its name rather than by the bytes
  // of the struct.
  friend void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.name; }
};

class Iso6709Test : public ::testing::TestWithParam<CoordinateCase> {};

// Presence must match `ok` exactly; the 1e-9 degree tolerance is far below one second of arc
// (1/3600, about 2.8e-4), so a misread seconds field fails.
TEST_P(Iso6709Test, Reads) {
  const CoordinateCase& k = GetParam();
  const std::optional<Site> site = ReadIso6709(k.text);
  ASSERT_EQ(site.has_value(), k.ok);
  if (site) {
    EXPECT_NEAR(site->latitude, k.latitude, 1e-9);
    EXPECT_NEAR(site->longitude, k.longitude, 1e-9);
  }
}

// The rows require a sign before each part, 2+2 or 2+2+2 latitude digits and 3+2 or 3+2+2
// longitude digits, minutes and seconds below 60, latitude within 90 and longitude within 180, and
// nothing after. For example, +404251 reads as 40 + 42/60 + 51/3600 = 40.714167.
INSTANTIATE_TEST_SUITE_P(
    Texts, Iso6709Test,
    ::testing::Values(
        // 40 deg 42' 51" N, 74 deg 0' 23" W
        CoordinateCase{"NewYorkWithSeconds", "+404251-0740023", true, 40 + 42 / 60.0 + 51 / 3600.0,
                       -(74 + 23 / 3600.0)},
        CoordinateCase{"SydneyInMinutes", "-3352+15113", true, -(33 + 52 / 60.0), 151 + 13 / 60.0},
        CoordinateCase{"Origin", "+0000+00000", true, 0, 0},
        CoordinateCase{"Extremes", "-9000+18000", true, -90, 180},
        CoordinateCase{"NoSigns", "4042-07400", false, 0, 0},
        CoordinateCase{"NoLongitude", "+4042", false, 0, 0},
        CoordinateCase{"LatitudeFiveDigits", "+40425-0740023", false, 0, 0},
        CoordinateCase{"LongitudeFourDigits", "+4042-7400", false, 0, 0},
        CoordinateCase{"SixtyMinutes", "+4060-07400", false, 0, 0},
        CoordinateCase{"SixtySeconds", "+404260-0740000", false, 0, 0},
        CoordinateCase{"LatitudeBeyondPole", "+9001+00000", false, 0, 0},
        CoordinateCase{"LongitudeBeyond180", "+4042-18100", false, 0, 0},
        CoordinateCase{"LetterInside", "+40x2-07400", false, 0, 0},
        CoordinateCase{"TrailingSign", "+4042-07400+", false, 0, 0},
        CoordinateCase{"Empty", "", false, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Good lines in both coordinate forms, with and without comments and country
// lists; then lines a damaged table could hold.
const char* const kFixtureTable =
    "# tzdb timezone descriptions\n"
    "#codes\tcoordinates\tTZ\tcomments\n"
    "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
    "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n"
    "AE,OM,RE,SC,TF\t+2518+05518\tAsia/Dubai\tCrozet\n"
    "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\r\n"
    "\n"
    "FR\t+4852+00220\n"
    "XX\tnot-coordinates\tBad/Coordinates\n"
    "XX\t+4852+00220\t\tno zone\n"
    "XX\t+4852+00220\tBad Zone\twith a blank\n"
    "XX\t+9952+00220\tBad/Latitude\n"
    "   \n"
    "garbage without tabs\n"
    "JP\t+353916+1394441\tAsia/Tokyo";

// Five of the fixture's lines survive, in file order. Comment lines, empty and blank-only lines, a
// line without a zone, bad or out-of-range coordinates, an empty zone and a zone with a blank are
// all dropped. The Buenos Aires zone compares equal without its trailing \r. Tokyo is read
// although no newline ends it.
TEST(ZoneTable, ReadsTheGoodLinesAndSkipsTheRest) {
  const std::vector<ZonePlace> places = ReadZoneTable(kFixtureTable);
  ASSERT_EQ(places.size(), 5u);
  const char* const zones[] = {"America/New_York", "Australia/Sydney", "Asia/Dubai",
                               "America/Argentina/Buenos_Aires", "Asia/Tokyo"};
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].zone, zones[i]);
  // 40.714167 is the seconds form 40°42'51"; -34.6 is the minutes form 34°36' south.
  EXPECT_NEAR(places[0].site.latitude, 40.714167, 1e-6);
  EXPECT_NEAR(places[0].site.longitude, -74.006389, 1e-6);
  EXPECT_NEAR(places[3].site.latitude, -34.6, 1e-9);
  EXPECT_NEAR(places[4].site.longitude, 139 + 44 / 60.0 + 41 / 3600.0, 1e-9);
}

// The length of 20 keeps the embedded NUL inside the coordinate, so that line must be rejected
// rather than read up to the NUL. 100000 tabs must end empty without a crash.
TEST(ZoneTable, NothingInItCrashesTheReader) {
  EXPECT_TRUE(ReadZoneTable("").empty());
  EXPECT_TRUE(ReadZoneTable("\n\n\t\t\t\n#\n").empty());
  EXPECT_TRUE(ReadZoneTable(std::string("US\t+4042\0-07400\tA/B\n", 20)).empty());
  EXPECT_TRUE(ReadZoneTable(std::string(100000, '\t')).empty());
}

// The name is the part after the last slash, with underscores turned into blanks and hyphens kept.
// A zone with no slash is returned whole.
TEST(PlaceNameOfZone, IsTheLastPartWithBlanks) {
  EXPECT_EQ(PlaceNameOfZone("America/New_York"), "New York");
  EXPECT_EQ(PlaceNameOfZone("America/Argentina/Buenos_Aires"), "Buenos Aires");
  EXPECT_EQ(PlaceNameOfZone("America/Port-au-Prince"), "Port-au-Prince");
  EXPECT_EQ(PlaceNameOfZone("Europe/Isle_of_Man"), "Isle of Man");
  EXPECT_EQ(PlaceNameOfZone("Singapore"), "Singapore");
}

// Each test gets its own zoneinfo tree. zone1970.tab is the fixture table, and zone.tab adds
// Amsterdam plus a second, coarser New York. New_York and Etc/UTC exist as zone files, and
// US/Eastern is a relative symlink to New_York.
class ZonePlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("zoneinfo/zone1970.tab", kFixtureTable);
    // zone.tab lists a zone per country, some that zone1970.tab merges away.
    folder_.Write("zoneinfo/zone.tab",
                  "NL\t+5222+00454\tEurope/Amsterdam\n"
                  "US\t+4000-07400\tAmerica/New_York\tnot the one to take\n");
    folder_.Write("zoneinfo/America/New_York", "TZif2");
    folder_.Write("zoneinfo/Etc/UTC", "TZif2");
    folder_.Link("zoneinfo/US/Eastern", "../America/New_York");
  }
  // Builds the sources from the given TZ value and this fixture's paths. A nullopt here yields the
  // "not known" note checked below.
  ZoneSources Sources(std::optional<std::string> tz) const {
    ZoneSources sources;
    sources.tz = std::move(tz);
    sources.localtimePath = folder_.Localtime();
    sources.timezonePath = folder_.Timezone();
    sources.zoneinfoDir = folder_.Zoneinfo();
    return sources;
  }
  ZoneFolder folder_;
};

// zone1970.tab's New York (40.714) wins over zone.tab's (40), while Amsterdam is found only in
// zone.tab.
TEST_F(ZonePlaceTest, Zone1970ComesFirstThenZoneTab) {
  const auto newYork = FindZonePlace("America/New_York", folder_.Zoneinfo());
  ASSERT_TRUE(newYork);
  EXPECT_NEAR(newYork->site.latitude, 40.714167, 1e-6);
  const auto amsterdam = FindZonePlace("Europe/Amsterdam", folder_.Zoneinfo());
  ASSERT_TRUE(amsterdam);
  EXPECT_NEAR(amsterdam->site.latitude, 52 + 22 / 60.0, 1e-9);
  EXPECT_NEAR(amsterdam->site.longitude, 4 + 54 / 60.0, 1e-9);
}

// With zone1970.tab gone, the lookup falls back to zone.tab, whose +4000 gives exactly 40.
TEST_F(ZonePlaceTest, WithoutZone1970ZoneTabServes) {
  std::filesystem::remove(folder_.Zoneinfo() + "/zone1970.tab");
  const auto newYork = FindZonePlace("America/New_York", folder_.Zoneinfo());
  ASSERT_TRUE(newYork);
  EXPECT_EQ(newYork->site.latitude, 40);
}

// The alias resolves through the symlink, and the place reports the target's name.
TEST_F(ZonePlaceTest, AnAliasFindsTheZoneItLinksTo) {
  const auto eastern = FindZonePlace("US/Eastern", folder_.Zoneinfo());
  ASSERT_TRUE(eastern);
  EXPECT_EQ(eastern->zone, "America/New_York");
}

// No place comes back for a zone file absent from both tables (Etc/UTC), for names with no file,
// for an empty name, for a path climbing out of the folder, or for a missing zoneinfo folder.
TEST_F(ZonePlaceTest, UnlistedZonesHaveNoPlace) {
  for (const char* zone : {"Etc/UTC", "UTC", "Etc/GMT+5", "Mars/Olympus_Mons", "", "../zone.tab"}) {
    EXPECT_FALSE(FindZonePlace(zone, folder_.Zoneinfo())) << zone;
  }
  EXPECT_FALSE(FindZonePlace("America/New_York", folder_.Root() + "/missing"));
}

// The 0.005 degree tolerance covers the table's 40.714/-74.006 against the rounded 40.71/-74.01. A
// leading colon is dropped, the zone name is kept as written, and the place name comes from the
// link's target.
TEST_F(ZonePlaceTest, TheSiteOfTheComputersZone) {
  const ZoneSite site = SiteFromTimeZone(Sources("America/New_York"));
  EXPECT_EQ(site.zoneName, "America/New_York");
  ASSERT_TRUE(site.site);
  EXPECT_NEAR(site.site->latitude, 40.71, 0.005);
  EXPECT_NEAR(site.site->longitude, -74.01, 0.005);
  EXPECT_EQ(site.name, "near New York, from your time zone");
  EXPECT_EQ(site.note, "");

  const ZoneSite alias = SiteFromTimeZone(Sources(":US/Eastern"));
  EXPECT_EQ(alias.zoneName, "US/Eastern");
  EXPECT_EQ(alias.name, "near New York, from your time zone");
}

// An empty TZ is reported as UTC. In the long name, control and non-ASCII bytes become '?', and
// the name is cut to 40 characters followed by "...": 6 + 34 x's.
TEST_F(ZonePlaceTest, NoSiteSaysWhy) {
  const ZoneSite utc = SiteFromTimeZone(Sources("Etc/UTC"));
  EXPECT_FALSE(utc.site);
  EXPECT_EQ(utc.name, "");
  EXPECT_EQ(utc.note, "The time zone Etc/UTC names no place; it gives no site.");

  EXPECT_EQ(SiteFromTimeZone(Sources("")).note, "The time zone UTC names no place; it gives no site.");
  EXPECT_EQ(SiteFromTimeZone(Sources(std::string("Odd\x01/\xE9") + std::string(60, 'x'))).note,
            "The time zone Odd?/?" + std::string(34, 'x') + "... names no place; it gives no site.");

  const ZoneSite unknown = SiteFromTimeZone(Sources(std::nullopt));
  EXPECT_EQ(unknown.zoneName, "");
  EXPECT_FALSE(unknown.site);
  EXPECT_EQ(unknown.note, "The computer's time zone is not known; it gives no site.");
}

// The system's own table, where it is installed.
TEST(SystemZoneTable, NewYorkIsWhereTzdataPutsIt) {
  // The test skips rather than fails when the system has neither table; the expected values are
  // New York's seconds-form coordinates.
  if (!std::filesystem::exists("/usr/share/zoneinfo/zone1970.tab") &&
      !std::filesystem::exists("/usr/share/zoneinfo/zone.tab")) {
    GTEST_SKIP() << "no zone table in /usr/share/zoneinfo (Debian tzdata)";
  }
  const auto newYork = FindZonePlace("America/New_York", "/usr/share/zoneinfo");
  ASSERT_TRUE(newYork);
  EXPECT_NEAR(newYork->site.latitude, 40 + 42 / 60.0 + 51 / 3600.0, 1e-9);
  EXPECT_NEAR(newYork->site.longitude, -(74 + 0 / 60.0 + 23 / 3600.0), 1e-9);
}

}  // namespace
