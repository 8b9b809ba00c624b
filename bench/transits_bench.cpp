// The transit list of quorvale-cli: its longest list, 3660 days (about ten
// years), each day's zone decided and its table built by a refresh, with a
// first run's settings (the computer's zone, the drifting spot).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "cli/cli_transits.h"
#include "observing/observing_site.h"
#include "settings/settings.h"
#include "settings/settings_path.h"

namespace {

void BM_TransitList3660Days(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  SettingsPath = "/nonexistent/QUORVALE.INI";  // the default settings
  LoadSettings();
  std::size_t listed = 0;
  for (auto _ : state) {
    const std::vector<TransitDay> days = ComputeTransitDays({1994, 1, 1}, 3660);
    listed = days.size();
    benchmark::DoNotOptimize(days.data());
  }
  state.counters["days"] = static_cast<double>(listed);
}
BENCHMARK(BM_TransitList3660Days)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same list with a site: each transit's sky, then only the observable ones.
void BM_ObservableList3660Days(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  SettingsPath = "/nonexistent/QUORVALE.INI";
  LoadSettings();
  UseSiteForRun(Site{40.71, -74.01});
  std::size_t observable = 0;
  for (auto _ : state) {
    const std::vector<TransitDay> days = ObservableOnly(ComputeTransitDays({2026, 12, 12}, 3660));
    observable = 0;
    for (const TransitDay& day : days) observable += day.times.size();
    benchmark::DoNotOptimize(days.data());
  }
  ForgetSiteForRun();
  state.counters["observable"] = static_cast<double>(observable);
}
BENCHMARK(BM_ObservableList3660Days)->Unit(benchmark::kMillisecond);

}  // namespace
