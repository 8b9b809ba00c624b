// One refresh step: with the day's transit table already filled (every timer
// tick of a day), and with the table rebuilt (the first refresh of a day).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "ephemeris/refresh.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

namespace {

// A virtual clock on Saturday 1994-07-16 16:00 UTC, zone offset 4, the
// default spot longitude and title, real-time phase.
void PrepareRefresh() {
  setenv("TZ", "UTC0", 1);
  tzset();
  UseVirtualClock(774374400);  // 1994-07-16 16:00:00 UTC
  ResetSettingsRecord();
  Settings.GRSLongitude = 35;
  Settings.Radio1 = 1;
  Settings.RBNormal = 1;
  Settings.IconTitle.Assign("~N");
  ApplyIconTitle();
  ResetTransitTable();
  ResetRefreshState();
  LocalClock.zoneOffsetHours = 4;
}

// Argument 0: the day's table is filled; 1: every refresh rebuilds it.
void BM_Refresh(benchmark::State& state) {
  const bool rebuild = state.range(0) != 0;
  PrepareRefresh();
  Refresh();  // fills the day's table
  for (auto _ : state) {
    if (rebuild) TransitTable[0] = -1;
    Refresh();
    benchmark::DoNotOptimize(SpotPhase);
    benchmark::DoNotOptimize(TransitTable);
    AdvanceVirtualClock(1000);  // a second later each time
  }
  state.SetLabel(rebuild ? "building the table" : "table filled");
  UseSystemClock();
}
BENCHMARK(BM_Refresh)->Arg(0)->Arg(1);

// The first refresh of a day as an observer has it now: New York's own zone,
// the site from it, the spot's drifting longitude; the day's table, what the
// site sees of it, the next observable transit and the moons' week ahead.
void BM_RefreshBuildingAnObserversDay(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  UseVirtualClock(1797127200);  // 2026-12-12 21:00:00 in New York
  ResetSettingsRecord();
  Settings.TimeZoneSelection = kComputerZoneSelection;
  Settings.GRSLongitude = 91;
  Settings.GRSMeasuredOn.Assign("2026-06-01");
  Settings.GRSDriftPerMonth = 1.75;
  Settings.IconTitle.Assign("~V");
  ApplyIconTitle();
  ResetTransitTable();
  ResetRefreshState();
  Refresh();
  for (auto _ : state) {
    TransitTable[0] = -1;
    Refresh();
    benchmark::DoNotOptimize(TransitTable);
    AdvanceVirtualClock(1000);
  }
  UseSystemClock();
}
BENCHMARK(BM_RefreshBuildingAnObserversDay)->Unit(benchmark::kMillisecond);

}  // namespace
