// The transit list of quorvale-cli: its longest list, 3660 days (about ten
// years), each day's zone decided and its table built by a refresh, with a
// first run's settings (the computer's zone, the drifting spot).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "cli/cli_transits.h"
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
