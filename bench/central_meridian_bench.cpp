// One evaluation of Jupiter's central meridian, as a refresh or a transit list
// makes it.
#include <benchmark/benchmark.h>

#include "ephemeris/central_meridian.h"
#include "settings/settings.h"

static void BM_ComputeCentralMeridian(benchmark::State& state) {
  Settings.GRSLongitude = 35;
  double jd = 2449550.333333;
  for (auto _ : state) {
    ComputeCentralMeridian(jd);
    benchmark::DoNotOptimize(SpotAngle);
    jd += 1.0 / 1440;  // a minute later each time
  }
}
BENCHMARK(BM_ComputeCentralMeridian);
