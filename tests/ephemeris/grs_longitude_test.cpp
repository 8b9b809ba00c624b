// The spot's longitude in use: the measured longitude followed along its
// drift to each instant and each date, and the status page's lines about it.
#include "ephemeris/grs_longitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "settings/settings.h"

namespace {

// Tests the longitude model: a measured longitude moved by a constant drift per month from its
// measurement date and brought into 0..360. Each test sets the three settings the model reads
// through Measured, then checks GrsLongitudeOn for dates, GrsLongitudeAt for Julian-day instants,
// ReduceLongitude on its own, and the two status lines. kMonth, 365.25 / 12 = 30.4375 days, turns
// a drift per month into degrees per day in every expected value.
constexpr double kMonth = 365.25 / 12;  // days

class GrsLongitudeTest : public ::testing::Test {
 protected:
  // Settings is one global record, so it is reset before and after each test and no case's values
  // reach the next.
  void SetUp() override { ResetSettingsRecord(); }
  void TearDown() override { ResetSettingsRecord(); }
  // An empty or impossible date in on leaves the longitude fixed and the drift ignored, as the
  // no_date and 2026-02-30 cases show.
  static void Measured(int longitude, const char* on, double drift) {
    Settings.GRSLongitude = longitude;
    Settings.GRSMeasuredOn.Assign(on);
    Settings.GRSDriftPerMonth = drift;
  }
};

struct DriftCase {
  const char* name;
  int longitude;
  const char* measuredOn;
  double drift;
  CalendarDate date;
  // Each value is longitude + drift * days / kMonth, brought into 0..360; for six_months_later,
  // 2026-06-01 to 2026-12-12 is 194 days, so 91 + 1.75 * 194 / 30.4375 is about 102.15.
  double expected;  // degrees, worked by hand from the formula
};

// drift_past_360 gives 355 + 23.92 = 378.92, reduced to 18.92; drift_below_0 gives 3 - 3.94 =
// -0.94, raised to 359.06; a fixed 725 or -10 is reduced the same way.
const DriftCase kDriftCases[] = {
    {"on_the_day_of_measurement", 91, "2026-06-01", 1.75, {2026, 6, 1}, 91},
    {"six_months_later", 91, "2026-06-01", 1.75, {2026, 12, 12}, 91 + 1.75 * 194 / kMonth},
    {"measured_after_the_date", 91, "2026-06-01", 1.75, {2026, 1, 1}, 91 - 1.75 * 151 / kMonth},
    {"negative_drift", 20, "2020-03-15", -0.5, {2021, 3, 15}, 20 - 0.5 * 365 / kMonth},
    {"drift_past_360", 355, "2026-01-01", 2, {2026, 12, 31}, 355 + 2 * 364 / kMonth - 360},
    {"drift_below_0", 3, "2026-01-01", -2, {2026, 3, 2}, 3 - 2 * 60 / kMonth + 360},
    {"no_date_is_fixed", 35, "", 1.75, {2026, 12, 12}, 35},
    {"a_date_that_is_no_date_is_fixed", 35, "2026-02-30", 1.75, {2026, 12, 12}, 35},
    {"a_fixed_hand_edited_longitude_is_reduced", 725, "", 0, {2026, 12, 12}, 5},
    {"a_fixed_negative_longitude_is_reduced", -10, "", 0, {2026, 12, 12}, 350},
};

class GrsDriftTest : public GrsLongitudeTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(GrsDriftTest, FollowsTheDriftFromTheDateOfMeasurement) {
  const DriftCase& c = GetParam();
  Measured(c.longitude, c.measuredOn, c.drift);
  const double longitude = GrsLongitudeOn(c.date);
  EXPECT_NEAR(longitude, c.expected, 1e-9);
  EXPECT_GE(longitude, 0);
  // Every case must land in [0, 360), never on 360 itself.
  EXPECT_LT(longitude, 360);
}

INSTANTIATE_TEST_SUITE_P(Model, GrsDriftTest, ::testing::ValuesIn(kDriftCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Between two dates the longitude moves on with time, with no step at
// midnight: a transit near midnight is the same instant for either day.
TEST_F(GrsLongitudeTest, FollowsTheDriftThroughTheDay) {
  constexpr double kJune1 = 2461192.5;  // 2026-06-01 0h UT
  Measured(91, "2026-06-01", 1.75);
  struct Case {
    const char* name;
    double jd;
    double expected;
  } const cases[] = {
      {"the measurement's 0h UT", kJune1, 91},
      {"noon that day", kJune1 + 0.5, 91 + 1.75 * 0.5 / kMonth},
      {"a second before 2026-12-12", kJune1 + 194 - 1.0 / 86400, 91 + 1.75 * (194 - 1.0 / 86400) / kMonth},
      {"an hour before the measurement", kJune1 - 1.0 / 24, 91 - 1.75 / 24 / kMonth},
  };
  // Noon moves 91 by 1.75 * 0.5 / 30.4375, about 0.029 degrees, so the longitude changes within a
  // day, not only at midnight.
  for (const Case& c : cases) EXPECT_NEAR(GrsLongitudeAt(c.jd), c.expected, 1e-9) << c.name;
  EXPECT_NEAR(GrsDriftDegreesPerDay(), 1.75 / kMonth, 1e-15);
  // A date is taken at its 0h UT, so the date and the instant 194 days after June 1 agree exactly.
  EXPECT_EQ(GrsLongitudeAt(kJune1 + 194), GrsLongitudeOn({2026, 12, 12}));
  Measured(35, "", 1.75);
  EXPECT_EQ(GrsLongitudeAt(kJune1 + 0.5), 35);
  // Without a measurement date the drift per day is 0, though GRSDriftPerMonth still holds 1.75.
  EXPECT_EQ(GrsDriftDegreesPerDay(), 0);
}

TEST_F(GrsLongitudeTest, ReducesAnyNumberToOneTurn) {
  EXPECT_EQ(ReduceLongitude(360), 0);
  EXPECT_EQ(ReduceLongitude(-360), 0);
  EXPECT_NEAR(ReduceLongitude(-1e-12), 360 - 1e-12, 1e-9);
  EXPECT_EQ(ReduceLongitude(1e300 * 10), 0);  // infinity
  EXPECT_EQ(ReduceLongitude(std::nan("")), 0);
  // Near 2e8 a double's spacing is about 3e-8, hence the wider tolerance.
  EXPECT_NEAR(ReduceLongitude(-214748001.75), 278.25, 1e-6);  // 596523 turns less 81.75
}

TEST_F(GrsLongitudeTest, TheStatusLinesSayWhereTheLongitudeComesFrom) {
  FixedText<80> line;
  Measured(91, "2026-06-01", 1.75);
  WriteGrsLongitudeLine({2026, 12, 12}, line);
  // The current longitude is rounded to whole degrees: 102.15 shows as 102, and 91 - 3.19 = 87.81
  // below as 88; the drift keeps its sign, even +0.
  EXPECT_EQ(line, "GRS longitude 102\xB0 (91\xB0 on 2026-06-01, +1.75\xB0/month)");
  Measured(91, "2026-06-01", -0.5);
  WriteGrsLongitudeLine({2026, 12, 12}, line);
  EXPECT_EQ(line, "GRS longitude 88\xB0 (91\xB0 on 2026-06-01, -0.5\xB0/month)");
  Measured(359, "2026-06-01", 0);
  WriteGrsLongitudeLine({2026, 12, 12}, line);
  EXPECT_EQ(line, "GRS longitude 359\xB0 (359\xB0 on 2026-06-01, +0\xB0/month)");
  Measured(35, "", 0);
  WriteGrsLongitudeLine({2026, 12, 12}, line);
  EXPECT_EQ(line, "GRS longitude 35\xB0 (fixed)");
}

TEST_F(GrsLongitudeTest, AMeasurementMoreThanTwelveMonthsOldIsSaidToBeOldAndAnEarlierDateExtrapolated) {
  struct Case {
    CalendarDate date;
    const char* line;
  } const cases[] = {
      {{2027, 6, 1}, ""},                    // twelve months exactly
      {{2027, 6, 2}, "measured 12 months ago: check a current value"},
      {{2027, 8, 15}, "measured 14 months ago: check a current value"},
      {{2026, 6, 1}, ""},                    // the day of the measurement
      {{2026, 5, 31}, "before its measurement on 2026-06-01: extrapolated backwards"},
      {{2025, 1, 1}, "before its measurement on 2026-06-01: extrapolated backwards"},
  };
  Measured(91, "2026-06-01", 1.75);
  // The line starts non-empty, so the writer must clear it when no age line applies.
  FixedText<80> line("left over");
  for (const Case& c : cases) {
    WriteGrsAgeLine(c.date, line);
    EXPECT_EQ(line, c.line) << FormatCalendarDate(c.date);
  }
  Measured(35, "", 0);
  WriteGrsAgeLine({2040, 1, 1}, line);
  EXPECT_EQ(line, "");  // a fixed longitude has no age
}

}  // namespace
