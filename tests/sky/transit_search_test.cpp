// The next observable transit within 60 days, and the sky of a run of days.
#include "sky/transit_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "sky/altitudes.h"
#include "support/rotating_spot.h"

namespace {

const Site kNewYork{40.71, -74.01};
const Site kTromso{69.65, 18.96};
constexpr double kNewYorkZone = 5;  // hours to add to local time for UT (EST)

// Julian days (UT).
constexpr double kDecember15 = 2461389.5;         // 2026-12-15 0h
constexpr double kJanuary1LocalMidnight = 2461406.708333333;  // 2027-01-01 05:00, New York midnight
constexpr double kJuly20 = 2461241.5;             // 2026-07-20 0h
constexpr double kConjunction = 2461251.0;        // 2026-07-29 12h, Jupiter 0.5 degrees from the Sun
constexpr double kJune1 = 2461192.5;              // 2026-06-01 0h
constexpr double kHour = 1.0 / 24;
// The observing rule at the transit's instant alone: a window of no minutes.
constexpr ObservingLimits kAtTheInstant{15, -6, 0};

// One transit a day at 05:00 New York time (10:00 UT): in December 2026
// Jupiter stands 60 degrees high then, in a dark sky.
DayTransits FiveInTheMorning(double localMidnightUt) {
  DayTransits day;
  day.ut[0] = localMidnightUt + 5 * kHour;
  day.count = 1;
  return day;
}

// A transit only at `when`, on its own local day.
DayTransitLister OnlyAt(double when) {
  return [when](double localMidnightUt) {
    DayTransits day;
    if (when >= localMidnightUt && when < localMidnightUt + 1) {
      day.ut[0] = when;
      day.count = 1;
    }
    return day;
  };
}

// The rule at the instant applied to libnova's own positions, not the
// interpolated ones; nullopt when an altitude lies too near its limit to tell.
std::optional<bool> ObservableByLibnova(const Site& site, double ut) {
  const SkyPositions exact{JupiterPositionAt(ut), SunPositionAt(ut)};
  const SkyAltitudes sky = AltitudesFrom(exact, site, ut);
  const ObservingLimits limits;
  if (std::fabs(sky.jupiterAltitude - limits.MinJupiterAltitude) < 0.05 ||
      std::fabs(sky.sunAltitude - limits.MaxSunAltitude) < 0.05) {
    return std::nullopt;
  }
  return IsObservable(sky.jupiterAltitude, sky.sunAltitude, limits.MinJupiterAltitude,
                      limits.MaxSunAltitude);
}

struct MidnightCase {
  const char* name;
  double ut, zoneOffsetHours, midnight;
  friend void PrintTo(const MidnightCase& c, std::ostream* os) { *os << c.name; }
};

class LocalMidnightTest : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(LocalMidnightTest, BeginsTheLocalDay) {
  const MidnightCase& k = GetParam();
  EXPECT_NEAR(LocalMidnightBefore(k.ut, k.zoneOffsetHours), k.midnight, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Days, LocalMidnightTest,
    ::testing::Values(
        MidnightCase{"UniversalTime", kDecember15 + 0.25, 0, kDecember15},
        MidnightCase{"NewYorkEveningBelongsToTheDayBefore", kDecember15, 5,
                     kDecember15 - 1 + 5 * kHour},
        MidnightCase{"NewYorkMorning", kDecember15 + 12 * kHour, 5, kDecember15 + 5 * kHour},
        MidnightCase{"ExactlyAtMidnight", kDecember15 + 5 * kHour, 5, kDecember15 + 5 * kHour},
        MidnightCase{"SydneyAfterMidnight", kDecember15 + 14 * kHour, -10, kDecember15 + 14 * kHour},
        MidnightCase{"SydneyBeforeMidnight", kDecember15 + 13.9 * kHour, -10,
                     kDecember15 - 10 * kHour}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NextObservableTransit, IsTheFirstOneAfterTheMoment) {
  const ObservingLimits limits;
  const auto found = FindNextObservableTransit(kNewYork, limits, kDecember15 + 3 * kHour,
                                               kNewYorkZone, FiveInTheMorning);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->ut, kDecember15 + 10 * kHour, 1e-9);
  // Astronomy Engine: 61.1 and -24.3 degrees at New York, 2026-12-15 10:00 UT.
  EXPECT_NEAR(found->sky.jupiterAltitude, 61.103, 0.05);
  EXPECT_NEAR(found->sky.sunAltitude, -24.318, 0.05);
  EXPECT_TRUE(found->sky.observable);
}

TEST(NextObservableTransit, ATransitAtTheMomentItselfIsNotNextByTheRuleAtTheInstant) {
  const double transit = FiveInTheMorning(LocalMidnightBefore(kDecember15 + 10 * kHour, 5)).ut[0];
  const auto found = FindNextObservableTransit(kNewYork, kAtTheInstant, transit, kNewYorkZone,
                                               FiveInTheMorning);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->ut, transit + 1, 1e-6);
}

struct StillNextCase {
  const char* name;
  double minutesAfterTransit;  // the moment of the search
  bool stillNext;              // the transit itself, else the next day's
  friend void PrintTo(const StillNextCase& c, std::ostream* os) { *os << c.name; }
};

class StillNextTest : public ::testing::TestWithParam<StillNextCase> {};

// The 05:00 transit is seen from 04:10 to 05:50 (dark, Jupiter 60 degrees
// high): it stays next until its viewing window has passed.
TEST_P(StillNextTest, UntilItsViewingWindowHasPassed) {
  const StillNextCase& k = GetParam();
  const double transit = FiveInTheMorning(LocalMidnightBefore(kDecember15 + 10 * kHour, 5)).ut[0];
  const auto found = FindNextObservableTransit(kNewYork, ObservingLimits{}, transit + k.minutesAfterTransit / 1440,
                                               kNewYorkZone, FiveInTheMorning);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->ut, k.stillNext ? transit : transit + 1, 1e-6);
  ASSERT_TRUE(found->sky.seen);
  EXPECT_NEAR(found->sky.seen->fromUt, found->ut - 50.0 / 1440, 1e-6);
  EXPECT_NEAR(found->sky.seen->untilUt, found->ut + 50.0 / 1440, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Moments, StillNextTest,
                         ::testing::Values(StillNextCase{"AnHourBefore", -60, true},
                                           StillNextCase{"AtTheTransit", 0, true},
                                           StillNextCase{"FortyNineMinutesAfter", 49, true},
                                           StillNextCase{"FiftyOneMinutesAfter", 51, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct HorizonCase {
  const char* name;
  double daysAhead;
  bool found;
  friend void PrintTo(const HorizonCase& c, std::ostream* os) { *os << c.name; }
};

class SearchHorizonTest : public ::testing::TestWithParam<HorizonCase> {};

// From New Year's midnight at New York a transit 59.9 to 60.1 days later falls
// on the evening of 1 March 2027 or the night after, with Jupiter (opposite
// the Sun on 10 February) high in a dark sky: only the 60 days decide.
TEST_P(SearchHorizonTest, LooksSixtyDaysAhead) {
  const HorizonCase& k = GetParam();
  const double when = kJanuary1LocalMidnight + k.daysAhead;
  ASSERT_TRUE(ObserveTransit(kNewYork, ObservingLimits{}, when).observable);
  const auto found = FindNextObservableTransit(kNewYork, ObservingLimits{}, kJanuary1LocalMidnight,
                                               kNewYorkZone, OnlyAt(when));
  EXPECT_EQ(found.has_value(), k.found);
  if (found) {
    EXPECT_EQ(found->ut, when);
  }
}

INSTANTIATE_TEST_SUITE_P(Days, SearchHorizonTest,
                         ::testing::Values(HorizonCase{"Day59_9", 59.9, true},
                                           HorizonCase{"Day60", 60, true},
                                           HorizonCase{"Day60_1", 60.1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Jupiter passes the Sun on 29 July 2026; for weeks around that it is lost in
// the twilight, and the first transit worth a look comes in the morning sky
// weeks later.
TEST(NextObservableTransit, WaitsOutTheConjunctionWithTheSun) {
  const ObservingLimits limits = kAtTheInstant;
  const auto found =
      FindNextObservableTransit(kNewYork, limits, kJuly20, kNewYorkZone, RotatingSpot);
  ASSERT_TRUE(found);
  EXPECT_GT(found->ut, kConjunction + 21);
  EXPECT_LT(found->ut, kJuly20 + kObservableSearchDays);
  EXPECT_TRUE(found->sky.observable);
  EXPECT_NE(ObservableByLibnova(kNewYork, found->ut), std::optional<bool>(false));
  // Every transit before it fails the rule, by libnova's own positions too.
  int earlier = 0;
  for (double midnight = LocalMidnightBefore(kJuly20, kNewYorkZone); midnight < found->ut;
       midnight += 1) {
    const DayTransits day = RotatingSpot(midnight);
    for (int i = 0; i < day.count; ++i) {
      const double ut = day.ut[static_cast<std::size_t>(i)];
      if (ut <= kJuly20 || ut >= found->ut) continue;
      ++earlier;
      EXPECT_NE(ObservableByLibnova(kNewYork, ut), std::optional<bool>(true)) << ut;
    }
  }
  EXPECT_GT(earlier, 21 * 2);
}

// At Tromso (69.65 N) the Sun stays above -6 degrees all night until its
// declination falls below 14.35 degrees in early August, and Jupiter is with
// the Sun at the end of July: no transit from June on can be watched.
TEST(NextObservableTransit, NoneWithinSixtyDaysOfLightNights) {
  EXPECT_FALSE(FindNextObservableTransit(kTromso, ObservingLimits{}, kJune1, -2, RotatingSpot));
  // The same search in the dark of December finds one.
  EXPECT_TRUE(FindNextObservableTransit(kTromso, ObservingLimits{}, kDecember15, -1, RotatingSpot));
}

TEST(NextObservableTransit, TakesTheEarliestOfAnUnorderedOrOverfullDay) {
  const double day = kDecember15 + 5 * kHour;  // New York midnight of 15 December
  // 05:00 and 06:00 are observable, 12:00 and 15:00 (daylight) are not; a
  // count beyond the list's room is cut to it.
  const DayTransitLister muddled = [day](double midnight) {
    DayTransits transits;
    if (std::fabs(midnight - day) > 1e-6) return transits;
    transits.ut = {day + 15 * kHour, day + 6 * kHour, day + 12 * kHour, day + 5 * kHour};
    transits.count = 9;
    return transits;
  };
  const auto found =
      FindNextObservableTransit(kNewYork, ObservingLimits{}, day, kNewYorkZone, muddled);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->ut, day + 5 * kHour, 1e-9);

  const DayTransitLister negative = [](double) { return DayTransits{{1, 2, 3, 4}, -3}; };
  EXPECT_FALSE(FindNextObservableTransit(kNewYork, ObservingLimits{}, day, kNewYorkZone, negative));
  EXPECT_FALSE(FindNextObservableTransit(kNewYork, ObservingLimits{}, std::nan(""), kNewYorkZone,
                                         FiveInTheMorning));
}

TEST(TransitSkyList, GivesEveryTransitOrOnlyTheObservableOnes) {
  const ObservingLimits limits;
  const double first = kDecember15 + 5 * kHour;
  const auto all = ListTransitSky(kNewYork, limits, first, 10, RotatingSpot, TransitFilter::kAll);
  const auto observable =
      ListTransitSky(kNewYork, limits, first, 10, RotatingSpot, TransitFilter::kObservableOnly);
  int listed = 0;
  for (int day = 0; day < 10; ++day) listed += RotatingSpot(first + day).count;
  ASSERT_EQ(static_cast<int>(all.size()), listed);
  std::size_t next = 0;
  for (const ObservedTransit& transit : all) {
    const TransitSky sky = ObserveTransit(kNewYork, limits, transit.ut);
    EXPECT_NEAR(transit.sky.jupiterAltitude, sky.jupiterAltitude, 1e-9);
    EXPECT_EQ(transit.sky.observable, sky.observable);
    if (!transit.sky.observable) continue;
    ASSERT_LT(next, observable.size());
    EXPECT_EQ(observable[next++].ut, transit.ut);
  }
  EXPECT_EQ(next, observable.size());
  EXPECT_GT(observable.size(), 3u);
  EXPECT_LT(observable.size(), all.size());
  EXPECT_TRUE(ListTransitSky(kNewYork, limits, first, 0, RotatingSpot, TransitFilter::kAll).empty());
}

}  // namespace
