// The moons' events: a year of all four moons' events, as a reminder or
// `quorvale-cli events` would ask for, and the single-moment queries.
#include <benchmark/benchmark.h>

#include "moons/moon_events.h"
#include "moons/satellite_theory.h"

namespace {

constexpr double kJanuary2027 = 2461406.5;  // 2027 January 1, 0h UT

void BM_FindMoonEventsOneYear(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<MoonEvent> events = FindMoonEvents(kJanuary2027, kJanuary2027 + 365);
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_FindMoonEventsOneYear)->Unit(benchmark::kMillisecond);

void BM_FindMoonEventsOneDay(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<MoonEvent> events = FindMoonEvents(kJanuary2027, kJanuary2027 + 1);
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_FindMoonEventsOneDay)->Unit(benchmark::kMicrosecond);

void BM_MoonPhenomenaAt(benchmark::State& state) {
  double t = kJanuary2027;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MoonPhenomenaAt(t));
    t += 1.0 / 1440;
  }
}
BENCHMARK(BM_MoonPhenomenaAt)->Unit(benchmark::kMicrosecond);

void BM_ComputeSatelliteGeometry(benchmark::State& state) {
  double t = kJanuary2027;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeSatelliteGeometry(t));
    t += 1.0 / 1440;
  }
}
BENCHMARK(BM_ComputeSatelliteGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace
