// The spot's transit instants: each is the second in which the central
// meridian reaches the spot's longitude of that moment, one rotation follows
// the next, and the search finds the same instant from wherever it starts.
#include "ephemeris/spot_transits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "settings/settings.h"
#include "time/calendar_date.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;

double JulianDayOfSecond(double seconds) { return kUnixEpochJulianDay + seconds / 86400; }

// How far the meridian has passed the spot at a second, -180..180 degrees.
double PastTheSpot(double seconds) {
  const double jd = JulianDayOfSecond(seconds);
  double past = std::fmod(EvaluateCentralMeridian(jd, GrsLongitudeAt(jd)).centralMeridian - GrsLongitudeAt(jd), 360.0);
  if (past > 180) past -= 360;
  if (past <= -180) past += 360;
  return past;
}

struct SpotCase {
  const char* name;
  int longitude;
  const char* measuredOn;
  double driftPerMonth;
  CalendarDate from;
  friend void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }
};

class SpotTransitsTest : public ::testing::TestWithParam<SpotCase> {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    const SpotCase& c = GetParam();
    Settings.GRSLongitude = c.longitude;
    Settings.GRSMeasuredOn.Assign(c.measuredOn);
    Settings.GRSDriftPerMonth = c.driftPerMonth;
  }
  void TearDown() override { ResetSettingsRecord(); }
};

// A week of transits: the meridian reaches the spot within each transit's
// second, consecutive transits lie one rotation apart, and a search begun
// anywhere between two transits finds the later one.
TEST_P(SpotTransitsTest, EachIsTheSecondTheMeridianReachesTheSpot) {
  const auto from = static_cast<std::int64_t>(DayNumber(GetParam().from)) * 86400;
  std::int64_t transit = FirstSpotTransitFrom(from);
  EXPECT_GE(transit, from);
  EXPECT_LT(transit - from, 10 * 3600);
  for (int i = 0; i < 17; ++i) {
    const auto t = static_cast<double>(transit);
    EXPECT_LT(PastTheSpot(t - 0.01), 0) << i;
    EXPECT_GE(PastTheSpot(t + 1.01), 0) << i;
    const std::int64_t next = SpotTransitAfter(transit);
    EXPECT_NEAR(static_cast<double>(next - transit) / 60, 595.7, 1.0) << i;  // 9 h 55.7 min
    EXPECT_EQ(FirstSpotTransitFrom(transit + 1), next) << i;
    EXPECT_EQ(FirstSpotTransitFrom(transit + 1 + (next - transit) / 2), next) << i;
    EXPECT_EQ(FirstSpotTransitFrom(transit), transit) << i;
    transit = next;
  }
}

// The walk of a long list gives every transit's very second, one after the
// other, as the search from each transit's second gives the next, over ten
// years (about 8,800 transits, a few near a second's edge).
TEST_P(SpotTransitsTest, TheWalkGivesTheSearchsSecondsForTenYears) {
  const auto from = static_cast<std::int64_t>(DayNumber(GetParam().from)) * 86400;
  SpotTransitWalk walk(FirstSpotTransitFrom(from));
  std::int64_t searched = walk.Current();
  for (int i = 0; i < 8800; ++i) {
    walk.Next();
    searched = SpotTransitAfter(searched);
    ASSERT_EQ(walk.Current(), searched) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, SpotTransitsTest,
    ::testing::Values(SpotCase{"Fixed35In1994", 35, "", 0, {1994, 7, 16}},
                      SpotCase{"ShippedMeasurementDrifting", 91, "2026-06-01", 1.75, {2027, 5, 27}},
                      SpotCase{"DriftingBackThroughZero", 2, "2030-01-01", -2.5, {2030, 2, 1}},
                      SpotCase{"LongBeforeTheMeasurement", 91, "2026-06-01", 1.75, {1999, 12, 31}}),
    [](const auto& row) { return std::string(row.param.name); });

// A drift no measurement gives (a hand-edited file): the meridian still gains
// on the spot, so the search ends and moves on.
TEST(SpotTransitsHandEdited, AnyDriftStillGivesOneTransitAfterAnother) {
  ResetSettingsRecord();
  Settings.GRSMeasuredOn.Assign("2026-06-01");
  for (const double drift : {1e6, -1e6, 1e300}) {
    Settings.GRSDriftPerMonth = drift;
    const std::int64_t first = FirstSpotTransitFrom(1797127200);
    EXPECT_GE(first, 1797127200) << drift;
    EXPECT_GT(SpotTransitAfter(first), first) << drift;
    EXPECT_GT(SpotRotationDegreesPerDay(), 800) << drift;
  }
  ResetSettingsRecord();
}

}  // namespace

namespace {

// Seconds since 1970 of "2027-01-01T07:47:34.183Z".
double SecondsOfIso(const std::string& text) {
  const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  return static_cast<double>(DayNumber(date)) * 86400 + std::stoi(text.substr(11, 2)) * 3600 +
         std::stoi(text.substr(14, 2)) * 60 + std::stod(text.substr(17, 6));
}

// The transits as the program finds them, against a careful computation
// (tests/reference/grs_transits: Astronomy Engine's light-time corrected
// place of Jupiter, its pole, System II by its definition in Terrestrial
// Time), for a transit every fifth day of 2027 to 2036. The program's
// formulas read System II's rotation in Universal Time, which lags
// Terrestrial Time by some 70 seconds now, and their mean elements put
// Jupiter a little off: its transits come 1.0 to 1.7 minutes late, never
// early. The README and the help say so.
TEST(SpotTransitsAccuracy, TheProgramsTransitsComeOneToTwoMinutesLate) {
  ResetSettingsRecord();
  Settings.GRSLongitude = 91;
  Settings.GRSMeasuredOn.Assign("2026-06-01");
  Settings.GRSDriftPerMonth = 1.75;
  std::ifstream file(QUORVALE_GRS_REFERENCE);
  ASSERT_TRUE(file) << QUORVALE_GRS_REFERENCE;
  const nlohmann::json reference = nlohmann::json::parse(file);
  ASSERT_GT(reference.at("instants").size(), 700u);
  double earliest = 1e9, latest = -1e9;
  for (const nlohmann::json& instant : reference.at("instants")) {
    const double careful = SecondsOfIso(instant.get<std::string>());
    // The program's transit is a whole second; its middle stands for it.
    const double ours = static_cast<double>(FirstSpotTransitFrom(static_cast<std::int64_t>(careful) - 3 * 3600)) + 0.5;
    const double lateMinutes = (ours - careful) / 60;
    EXPECT_GE(lateMinutes, 0.9) << instant;
    EXPECT_LE(lateMinutes, 1.8) << instant;
    earliest = std::min(earliest, lateMinutes);
    latest = std::max(latest, lateMinutes);
  }
  RecordProperty("MinutesLate", std::to_string(earliest) + " to " + std::to_string(latest));
  ResetSettingsRecord();
}

}  // namespace
