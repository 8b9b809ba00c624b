// The night at a site: its times are where the Sun and Jupiter cross the
// altitudes that define them, the ones that do not happen are absent, and the
// observing windows are exactly where the observing rule holds.
#include "sky/night.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "sky/altitude_crossings.h"
#include "sky/altitudes.h"

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kHour = 1.0 / 24;

struct Times {
  bool sunset, sunrise, dusk, dawn, rise, culmination, set;
};

struct AbsenceCase {
  const char* name;
  Site site;
  double noonUt;  // the span's start, local noon
  Times present;
  int windows;
  friend void PrintTo(const AbsenceCase& c, std::ostream* os) { *os << c.name; }
};

class NightAbsenceTest : public ::testing::TestWithParam<AbsenceCase> {};

TEST_P(NightAbsenceTest, LeavesOutWhatDoesNotHappen) {
  const AbsenceCase& k = GetParam();
  const SkyNight night = ComputeSkyNight(k.site, ObservingLimits{}, {k.noonUt, k.noonUt + 1});
  const NightTimes& t = night.times;
  EXPECT_EQ(t.sunset.has_value(), k.present.sunset);
  EXPECT_EQ(t.sunrise.has_value(), k.present.sunrise);
  EXPECT_EQ(t.dusk.has_value(), k.present.dusk);
  EXPECT_EQ(t.dawn.has_value(), k.present.dawn);
  EXPECT_EQ(t.jupiterRise.has_value(), k.present.rise);
  EXPECT_EQ(t.jupiterCulmination.has_value(), k.present.culmination);
  EXPECT_EQ(t.jupiterSet.has_value(), k.present.set);
  EXPECT_EQ(static_cast<int>(night.observingWindows.size()), k.windows);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, NightAbsenceTest,
    ::testing::Values(
        // New York, 13 December 2026: everything happens, one window.
        AbsenceCase{"NewYorkDecember", {40.71, -74.01}, 2461388.208333, {true, true, true, true, true, true, true}, 1},
        // Tromso in December: the Sun stays below the horizon but climbs above
        // -6 degrees at noon: dusk and dawn, no sunset or sunrise.
        AbsenceCase{"TromsoPolarNight", {69.65, 18.96}, 2461389.958333, {false, false, true, true, true, true, true}, 1},
        // Tromso in June: the Sun never sets, the sky never darkens, and
        // Jupiter beside it (declination 21 degrees) never sets either.
        AbsenceCase{"TromsoMidnightSun", {69.65, 18.96}, 2461208.916667, {false, false, false, false, false, true, false}, 0},
        // Longyearbyen in December: a polar night without twilight, and
        // Jupiter (declination 13 degrees) circumpolar: up all night.
        AbsenceCase{"SvalbardJupiterUpAllNight", {78.22, 15.65}, 2461389.958333, {false, false, false, false, false, true, false}, 1},
        // At 80 degrees south at the equinox the Sun sets and rises, but
        // Jupiter (declination 16 degrees north) never rises: no culmination either.
        AbsenceCase{"AntarcticaJupiterNeverRises", {-80, 0}, 2461485.0, {true, true, true, true, false, false, false}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Each time found is where its body crosses its altitude.
TEST(Night, TimesAreTheirAltitudesCrossings) {
  const Site site{-33.87, 151.21};  // Sydney, 1 July 2027
  const ObservingLimits limits;
  const SkyNight night = ComputeSkyNight(site, limits, {2461587.583333, 2461588.583333});
  const NightTimes& t = night.times;
  struct Crossing {
    const char* name;
    std::optional<double> ut;
    SkyBody body;
    double altitude;
    bool rising;
  } crossings[] = {
      {"sunset", t.sunset, SkyBody::kSun, kSunsetAltitude, false},
      {"sunrise", t.sunrise, SkyBody::kSun, kSunsetAltitude, true},
      {"dusk", t.dusk, SkyBody::kSun, limits.MaxSunAltitude, false},
      {"dawn", t.dawn, SkyBody::kSun, limits.MaxSunAltitude, true},
      {"rise", t.jupiterRise, SkyBody::kJupiter, kJupiterHorizonAltitude, true},
      {"set", t.jupiterSet, SkyBody::kJupiter, kJupiterHorizonAltitude, false},
  };
  for (const Crossing& c : crossings) {
    ASSERT_TRUE(c.ut) << c.name;
    // A second moves the Sun or Jupiter by at most 0.005 degrees.
    EXPECT_NEAR(BodyAltitude(c.body, site, *c.ut), c.altitude, 0.005) << c.name;
    const double later = BodyAltitude(c.body, site, *c.ut + kMinute);
    EXPECT_EQ(later > c.altitude, c.rising) << c.name;
  }
  ASSERT_TRUE(t.jupiterCulmination);
  const double top = BodyAltitude(SkyBody::kJupiter, site, *t.jupiterCulmination);
  EXPECT_GT(top, BodyAltitude(SkyBody::kJupiter, site, *t.jupiterCulmination - 5 * kMinute));
  EXPECT_GT(top, BodyAltitude(SkyBody::kJupiter, site, *t.jupiterCulmination + 5 * kMinute));
}

struct WindowsCase {
  const char* name;
  Site site;
  double noonUt;
  friend void PrintTo(const WindowsCase& c, std::ostream* os) { *os << c.name; }
};

class ObservingWindowsTest : public ::testing::TestWithParam<WindowsCase> {};

// Every five minutes of the night: inside a window exactly when the rule holds
// at that instant (a minute's margin at each edge).
TEST_P(ObservingWindowsTest, HoldExactlyWhereTheRuleHolds) {
  const WindowsCase& k = GetParam();
  const ObservingLimits limits;
  const TimeSpan span{k.noonUt, k.noonUt + 1};
  const std::vector<TimeSpan> windows = FindObservingWindows(k.site, limits, span);
  ASSERT_FALSE(windows.empty());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_LT(windows[i].fromUt, windows[i].untilUt);
    EXPECT_TRUE(span.Contains(windows[i].fromUt) && span.Contains(windows[i].untilUt));
    if (i > 0) {
      EXPECT_GT(windows[i].fromUt, windows[i - 1].untilUt);
    }
  }
  for (double ut = span.fromUt; ut <= span.untilUt; ut += 5 * kMinute) {
    bool inside = false, nearEdge = false;
    for (const TimeSpan& w : windows) {
      inside = inside || w.Contains(ut);
      nearEdge = nearEdge || std::fabs(ut - w.fromUt) < kMinute || std::fabs(ut - w.untilUt) < kMinute;
    }
    if (nearEdge) continue;
    const SkyAltitudes sky = AltitudesAt(k.site, ut);
    EXPECT_EQ(inside, IsObservable(sky.jupiterAltitude, sky.sunAltitude, limits.MinJupiterAltitude,
                                   limits.MaxSunAltitude))
        << ut;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nights, ObservingWindowsTest,
    ::testing::Values(WindowsCase{"NewYorkDecember", {40.71, -74.01}, 2461388.208333},
                      WindowsCase{"NewYorkJuly", {40.71, -74.01}, 2461588.166667},
                      WindowsCase{"SydneyMarch", {-33.87, 151.21}, 2461484.583333}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Night, AWindowReachingTheSpansEndIsCutThere) {
  // Svalbard in December: the sky is dark all day, and Jupiter above 15
  // degrees from before this span's start until after its end.
  const Site site{78.22, 15.65};
  const TimeSpan span{2461390.5, 2461390.8};
  const std::vector<TimeSpan> windows = FindObservingWindows(site, ObservingLimits{}, span);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0], span);
}

}  // namespace
