// The sky at the observer's site: what libnova's positions cost, deciding a
// day's transits, the next observable transit, and ten years of transits.
// Goals: a day's transits within 20 us, the 3660-day list within 100 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "sky/sky_positions.h"
#include "sky/transit_search.h"
#include "support/rotating_spot.h"

namespace {

const Site kNewYork{40.71, -74.01};
constexpr double kDecember12 = 2461386.5;  // 2026-12-12 0h UT
constexpr double kJuly20 = 2461241.5;      // 2026-07-20 0h UT, nine days before the conjunction
constexpr double kNewYorkZone = 5;
constexpr int kTenYears = 3660;

void ForgetSkyTracks() {
  SkyTracks.jupiter.Forget();
  SkyTracks.sun.Forget();
}

// One node of each track: libnova's Jupiter and Sun, precessed to the date.
void BM_LibnovaPositions(benchmark::State& state) {
  double jd = kDecember12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(JupiterPositionAt(jd));
    benchmark::DoNotOptimize(SunPositionAt(jd));
    jd += 8;
  }
}
BENCHMARK(BM_LibnovaPositions)->Unit(benchmark::kMicrosecond);

// A day's transits decided again and again: the nodes are at hand.
void BM_ObserveDayTransitsSameDay(benchmark::State& state) {
  const ObservingLimits limits;
  const DayTransits day = RotatingSpot(kDecember12 + kNewYorkZone / 24);
  for (auto _ : state) {
    for (int i = 0; i < day.count; ++i) {
      benchmark::DoNotOptimize(ObserveTransit(kNewYork, limits, day.ut[static_cast<std::size_t>(i)]));
    }
  }
}
BENCHMARK(BM_ObserveDayTransitsSameDay)->Unit(benchmark::kMicrosecond);

// Day after day, as a program running for years meets them: the cost of the
// nodes shared out over the days between them.
void BM_ObserveDayTransitsDayAfterDay(benchmark::State& state) {
  const ObservingLimits limits;
  ForgetSkyTracks();
  int day = 0;
  for (auto _ : state) {
    const DayTransits transits = RotatingSpot(kDecember12 + kNewYorkZone / 24 + day);
    for (int i = 0; i < transits.count; ++i) {
      benchmark::DoNotOptimize(
          ObserveTransit(kNewYork, limits, transits.ut[static_cast<std::size_t>(i)]));
    }
    day = (day + 1) % kTenYears;
  }
}
BENCHMARK(BM_ObserveDayTransitsDayAfterDay)->Unit(benchmark::kMicrosecond);

// Ten years of transits, the observable ones listed, from forgotten tracks.
void BM_ObservableListTenYears(benchmark::State& state) {
  const ObservingLimits limits;
  for (auto _ : state) {
    ForgetSkyTracks();
    benchmark::DoNotOptimize(ListTransitSky(kNewYork, limits, kDecember12 + kNewYorkZone / 24,
                                            kTenYears, RotatingSpot,
                                            TransitFilter::kObservableOnly));
  }
}
BENCHMARK(BM_ObservableListTenYears)->Unit(benchmark::kMillisecond);

// The longest search there is: from before the conjunction, 54 days of
// transits until Jupiter shows in the morning sky, from forgotten tracks.
void BM_NextObservableAcrossTheConjunction(benchmark::State& state) {
  const ObservingLimits limits;
  for (auto _ : state) {
    ForgetSkyTracks();
    benchmark::DoNotOptimize(
        FindNextObservableTransit(kNewYork, limits, kJuly20, kNewYorkZone, RotatingSpot));
  }
}
BENCHMARK(BM_NextObservableAcrossTheConjunction)->Unit(benchmark::kMicrosecond);

}  // namespace
