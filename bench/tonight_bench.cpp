// The night at the site and the Tonight model: the night's times and
// observing windows (goal: within 2 ms), a transit's viewing window, the
// eyepiece view at one instant, and the whole night of a date with its
// transits and the moons' events.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "observing/observing_site.h"
#include "settings/settings.h"
#include "sky/night.h"
#include "sky/sky_positions.h"
#include "sky/viewing_window.h"
#include "time/local_clock.h"
#include "tonight/eyepiece.h"
#include "tonight/tonight.h"

namespace {

const Site kNewYork{40.71, -74.01};
constexpr double kDecember13Noon = 2461388.208333;  // 2026-12-13 12:00 EST
constexpr double kDecember14 = 2461388.5;           // 2026-12-14 0h UT

// The night of 13 December 2026 at New York, noon to noon. The first run
// after the sky's nodes were forgotten pays for them (libnova), as a night
// weeks away from the last one does.
void BM_SkyNight(benchmark::State& state) {
  const ObservingLimits limits;
  const bool freshNodes = state.range(0) != 0;
  for (auto _ : state) {
    if (freshNodes) {
      SkyTracks.jupiter.Forget();
      SkyTracks.sun.Forget();
    }
    benchmark::DoNotOptimize(ComputeSkyNight(kNewYork, limits, {kDecember13Noon, kDecember13Noon + 1}));
  }
  state.SetLabel(freshNodes ? "nodes evaluated anew" : "nodes at hand");
}
BENCHMARK(BM_SkyNight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One transit's viewing window: inside the observing window, and cut by
// Jupiter's rise through 15 degrees.
void BM_TransitViewingWindow(benchmark::State& state) {
  const ObservingLimits limits;
  const double transit = kDecember14 + (state.range(0) == 0 ? 7.0 : 3.25) / 24;
  for (auto _ : state) benchmark::DoNotOptimize(TransitViewingWindow(kNewYork, limits, transit));
  state.SetLabel(state.range(0) == 0 ? "wholly inside" : "cut by Jupiter's rise");
}
BENCHMARK(BM_TransitViewingWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EyepieceView(benchmark::State& state) {
  double ut = kDecember14;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeEyepieceView(ut, 91));
    ut += 1.0 / 1440;
  }
}
BENCHMARK(BM_EyepieceView)->Unit(benchmark::kMicrosecond);

// The whole night of a date as `tonight` builds it: times, windows, the
// transits with their windows, the moons' events with their sky.
void BM_BuildTonight(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  ResetSettingsRecord();
  Settings.TimeZoneSelection = 25;  // the computer's zone
  Settings.MinJupiterAltitude = 15;
  Settings.MaxSunAltitude = -6;
  Settings.SpotWindowMinutes = 50;
  Settings.GRSLongitude = 91;
  UseSiteForRun(kNewYork);
  UpdateZoneOffset();
  for (auto _ : state) benchmark::DoNotOptimize(BuildTonight({2026, 12, 13}));
  ForgetSiteForRun();
  ResetSettingsRecord();
}
BENCHMARK(BM_BuildTonight)->Unit(benchmark::kMillisecond);

}  // namespace
