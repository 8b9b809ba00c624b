// Each transit's viewing window: the spot is well placed SpotWindowMinutes
// either side of its transit, and the transit is observable when some part
// of that window lies inside the observing window; that part is `seen`.
#include "sky/viewing_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sky/altitude_crossings.h"
#include "sky/night.h"
#include "sky/observability.h"

namespace {

const Site kNewYork{40.71, -74.01};
constexpr double kDecember14 = 2461388.5;  // 2026-12-14 0h UT; New York's night of the 13th
constexpr double kMinute = 1.0 / 1440;
constexpr double kSecond = 1.0 / 86400;
// That night by Astronomy Engine (tests/reference/tonight): Jupiter rises
// through 15 degrees at 03:56:22 UT (22:56 EST) and dawn, the Sun at -6
// degrees, comes at 11:41:20 UT.
constexpr double kJupiterAt15 = kDecember14 + (3 * 60 + 56 + 22.0 / 60) * kMinute;
constexpr double kDawn = kDecember14 + (11 * 60 + 41 + 20.0 / 60) * kMinute;

double At(int hour, int minute) { return kDecember14 + (hour * 60 + minute) * kMinute; }

struct WindowCase {
  const char* name;
  double transitUt;
  double windowMinutes;
  std::optional<TimeSpan> seen;  // none: not observable
  double tolerance;              // days, for the ends that are the sky's crossings
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class ViewingWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ViewingWindowTest, IsThePartInsideTheObservingWindow) {
  const WindowCase& k = GetParam();
  ObservingLimits limits;
  limits.SpotWindowMinutes = k.windowMinutes;
  const std::optional<TimeSpan> seen = TransitViewingWindow(kNewYork, limits, k.transitUt);
  const TransitSky sky = ObserveTransit(kNewYork, limits, k.transitUt);
  ASSERT_EQ(seen.has_value(), k.seen.has_value());
  EXPECT_EQ(sky.observable, k.seen.has_value());
  EXPECT_EQ(sky.seen, seen);
  if (!seen) return;
  EXPECT_NEAR(seen->fromUt, k.seen->fromUt, k.tolerance);
  EXPECT_NEAR(seen->untilUt, k.seen->untilUt, k.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    NewYorkDecember13, ViewingWindowTest,
    ::testing::Values(
        // The transit at 22:15 EST, Jupiter 8 degrees high: at the instant it
        // fails the rule, but Jupiter rises through 15 degrees at 22:56, so
        // the spot is seen from then until 23:05.
        WindowCase{"JupiterRisesThroughTheLimitInTheWindow", At(3, 15), 50, TimeSpan{kJupiterAt15, At(4, 5)}, kMinute},
        WindowCase{"JupiterRisesTooLate", At(3, 0), 50, std::nullopt, 0},
        WindowCase{"WhollyInside", At(7, 0), 50, TimeSpan{At(6, 10), At(7, 50)}, kSecond},
        WindowCase{"DawnEndsIt", At(11, 20), 50, TimeSpan{At(10, 30), kDawn}, kMinute},
        WindowCase{"Daylight", At(18, 0), 50, std::nullopt, 0},
        WindowCase{"ZeroMinutesIsTheRuleAtTheInstant", At(3, 15), 0, std::nullopt, 0},
        WindowCase{"ZeroMinutesInsideIsTheInstant", At(7, 0), 0, TimeSpan{At(7, 0), At(7, 0)}, 0},
        WindowCase{"LongerThan150MinutesIsCut", At(7, 0), 500, TimeSpan{At(4, 30), At(9, 30)}, kSecond}),
    [](const auto& row) { return std::string(row.param.name); });

// The seen part of a transit's window is the night's observing window cut to it.
TEST(ViewingWindow, AgreesWithTheNightsObservingWindow) {
  const ObservingLimits limits;
  const std::vector<TimeSpan> night = FindObservingWindows(kNewYork, limits, {At(-7, 0), At(17, 0)});
  ASSERT_EQ(night.size(), 1u);
  for (const double transit : {At(3, 15), At(4, 40), At(11, 0)}) {
    const std::optional<TimeSpan> seen = TransitViewingWindow(kNewYork, limits, transit);
    ASSERT_TRUE(seen) << transit;
    EXPECT_NEAR(seen->fromUt, std::max(night[0].fromUt, transit - 50 * kMinute), kSecond) << transit;
    EXPECT_NEAR(seen->untilUt, std::min(night[0].untilUt, transit + 50 * kMinute), kSecond) << transit;
  }
}

// Where a body stays too far from its limit to reach it within the window,
// its search is left out; the window is then what the full search of both
// bodies gives, to the last bit: from the equator to near a pole, both
// hemispheres, transits falling at every hour over two years.
TEST(ViewingWindow, IsWhatTheFullSearchGivesAtEveryLatitude) {
  const ObservingLimits limits;
  const double half = limits.SpotWindowMinutes * kMinute;
  for (const Site site : {Site{0, 10}, kNewYork, Site{-44, -176.5}, Site{65, 25}, Site{78, 15}}) {
    int observable = 0;
    for (double transit = kDecember14; transit < kDecember14 + 730; transit += 0.4137) {
      const ObservingSpans spans = FindObservingSpans(site, limits, {transit - half, transit + half});
      std::optional<TimeSpan> longest;
      for (int i = 0; i < spans.count; ++i) {
        const TimeSpan& span = spans.at[static_cast<std::size_t>(i)];
        if (!longest || span.Days() > longest->Days()) longest = span;
      }
      const std::optional<TimeSpan> seen = TransitViewingWindow(site, limits, transit);
      ASSERT_EQ(seen.has_value(), longest.has_value()) << site.latitude << " " << transit;
      if (!seen) continue;
      ++observable;
      EXPECT_EQ(seen->fromUt, longest->fromUt) << site.latitude << " " << transit;
      EXPECT_EQ(seen->untilUt, longest->untilUt) << site.latitude << " " << transit;
    }
    EXPECT_GT(observable, 0) << site.latitude;
  }
}

TEST(ViewingWindow, NoneForAnInstantThatIsNotANumber) {
  EXPECT_FALSE(TransitViewingWindow(kNewYork, ObservingLimits{}, std::nan("")));
}

}  // namespace
