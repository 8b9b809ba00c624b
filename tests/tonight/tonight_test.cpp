// The night of a date: it runs from local noon to local noon in the zone the
// settings give, holds the spot's transits and the moons' events of that
// span with their sky, and shows now, the middle of the longest observing
// window or midnight.
#include "tonight/tonight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "observing/observing_limits.h"
#include "observing/observing_night.h"
#include "support/time_zone_guard.h"
#include "tonight_fixture.h"

namespace {

constexpr double kMinute = 1.0 / 1440;
const Site kNewYork{40.71, -74.01};

class TonightTest : public ::testing::Test {
 protected:
  void SetUp() override { TonightSettings::Use(&kNewYork); }

  TimeZoneGuard zone_{"America/New_York"};
  TonightSettings settings_;
};

struct DateCase {
  const char* name;
  const char* utc;    // an instant
  CalendarDate date;  // the night under way then, or that evening's
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

class TonightDateTest : public TonightTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(TonightDateTest, IsTheNightUnderWayOrThisEvenings) {
  const DateCase& k = GetParam();
  EXPECT_EQ(TonightDateAt(JulianDayOfUtc(k.utc)), k.date);
}

INSTANTIATE_TEST_SUITE_P(
    NewYork, TonightDateTest,
    ::testing::Values(DateCase{"MorningBelongsToLastNight", "2026-12-13T16:59:00Z", {2026, 12, 12}},
                      DateCase{"NoonBeginsTonight", "2026-12-13T17:00:00Z", {2026, 12, 13}},
                      DateCase{"Evening", "2026-12-14T03:00:00Z", {2026, 12, 13}},
                      DateCase{"AfterMidnight", "2026-12-14T09:00:00Z", {2026, 12, 13}},
                      DateCase{"SummerTimeNoon", "2027-07-01T16:00:00Z", {2027, 7, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TonightTest, RunsFromLocalNoonToLocalNoonAcrossAClockChange) {
  // The night of Saturday 13 March 2027: the clocks go forward at 2:00 on
  // Sunday, so it lasts 23 hours.
  const Tonight night = BuildTonight({2027, 3, 13});
  EXPECT_NEAR(night.sky.span.fromUt, JulianDayOfUtc("2027-03-13T17:00:00Z"), 1e-9);
  EXPECT_NEAR(night.sky.span.untilUt, JulianDayOfUtc("2027-03-14T16:00:00Z"), 1e-9);
  EXPECT_NEAR(night.midnightUt, JulianDayOfUtc("2027-03-14T05:00:00Z"), 1e-9);
  EXPECT_NEAR(LocalNoonUt({2027, 3, 14}), night.sky.span.untilUt, 1e-9);
}

TEST_F(TonightTest, HoldsTheSpansTransitsWithTheirWindowsAndEvents) {
  const Tonight night = BuildTonight({2026, 12, 13});
  const TimeSpan& span = night.sky.span;
  // The spot comes round every 9 h 56 min: two or three times in a day.
  ASSERT_GE(night.transits.size(), 2u);
  ASSERT_LE(night.transits.size(), 3u);
  for (std::size_t i = 0; i < night.transits.size(); ++i) {
    const TonightTransit& t = night.transits[i];
    EXPECT_TRUE(span.Contains(t.ut));
    if (i > 0) {
      EXPECT_NEAR(t.ut - night.transits[i - 1].ut, 0.4137, 0.001);
    }
    const TransitSky sky = ObserveTransit(kNewYork, night.limits, t.ut);
    EXPECT_EQ(t.sky.seen, sky.seen);
    EXPECT_EQ(t.sky.observable, sky.observable);
  }
  // The first transit falls within a rotation of the span's start: none is missed.
  EXPECT_LT(night.transits.front().ut - span.fromUt, 0.4137);
  EXPECT_LT(span.untilUt - night.transits.back().ut, 0.4137);
  ASSERT_FALSE(night.events.empty());
  for (std::size_t i = 0; i < night.events.size(); ++i) {
    EXPECT_TRUE(span.Contains(night.events[i].event.jdUT));
    EXPECT_TRUE(night.events[i].skyKnown);
    if (i > 0) {
      EXPECT_GE(night.events[i].event.jdUT, night.events[i - 1].event.jdUT);
    }
  }
}

TEST_F(TonightTest, WithoutASiteTheSkyIsUnknown) {
  TimeZoneGuard utc("UTC");  // names no place, so the computer's zone gives no site
  TonightSettings::Use();
  const Tonight night = BuildTonight({2026, 12, 13});
  EXPECT_FALSE(night.site.site);
  EXPECT_FALSE(night.sky.times.sunset);
  EXPECT_FALSE(night.sky.times.jupiterRise);
  EXPECT_TRUE(night.sky.observingWindows.empty());
  ASSERT_FALSE(night.transits.empty());
  for (const TonightTransit& t : night.transits) EXPECT_FALSE(t.sky.observable);
  for (const ObservedEvent& e : night.events) EXPECT_FALSE(e.skyKnown);
}

TEST_F(TonightTest, ShowsNowTheLongestWindowOrMidnight) {
  Tonight night = BuildTonight({2026, 12, 13});
  ASSERT_EQ(night.sky.observingWindows.size(), 1u);
  const TimeSpan window = night.sky.observingWindows[0];
  const double inside = night.sky.span.fromUt + 0.1;
  EXPECT_EQ(DefaultViewInstant(night, inside), inside);
  EXPECT_NEAR(DefaultViewInstant(night, night.sky.span.untilUt + 1), window.Middle(), 1e-9);
  night.sky.observingWindows = {{window.fromUt, window.fromUt + kMinute}, window};
  EXPECT_NEAR(DefaultViewInstant(night, night.sky.span.fromUt - 1), window.Middle(), 1e-9);
  night.sky.observingWindows.clear();
  EXPECT_EQ(DefaultViewInstant(night, night.sky.span.fromUt - 1), night.midnightUt);
}

struct LimitsCase {
  const char* name;
  std::int16_t minutes;
  double inUse;
  friend void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }
};

class SpotWindowSettingTest : public TonightTest, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(SpotWindowSettingTest, IsTakenWithinItsRange) {
  Settings.SpotWindowMinutes = GetParam().minutes;
  const ObservingLimits limits = ObservingLimitsInUse();
  EXPECT_EQ(limits.SpotWindowMinutes, GetParam().inUse);
  EXPECT_EQ(limits.MinJupiterAltitude, 15);
  EXPECT_EQ(limits.MaxSunAltitude, -6);
  EXPECT_EQ(BuildTonight({2026, 12, 13}).limits.SpotWindowMinutes, GetParam().inUse);
}

INSTANTIATE_TEST_SUITE_P(Minutes, SpotWindowSettingTest,
                         ::testing::Values(LimitsCase{"Default", 50, 50}, LimitsCase{"None", 0, 0},
                                           LimitsCase{"TooLong", 200, 150}, LimitsCase{"Negative", -5, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
