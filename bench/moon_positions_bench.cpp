// One computation of the four moons' positions and their text line, as every
// refresh makes it.
#include <benchmark/benchmark.h>

#include "moons/moon_positions.h"
#include "settings/settings.h"
#include "time/local_clock.h"

static void BM_ComputeMoonPositions(benchmark::State& state) {
  SetMoonScale();
  Settings.GaliSat.InclineAngle = 3;
  Settings.GaliSat.MoonSize1 = 1;
  LocalClock.year = 1994;
  LocalClock.month = 7;
  LocalClock.dayOfMonth = 16;
  LocalClock.hour = 16;
  LocalClock.zoneOffsetHours = 4;
  double second = 0;
  for (auto _ : state) {
    LocalClock.second = second;
    ComputeMoonPositions();
    benchmark::DoNotOptimize(MoonText);
    second = second < 59 ? second + 1 : 0;
  }
}
BENCHMARK(BM_ComputeMoonPositions);
