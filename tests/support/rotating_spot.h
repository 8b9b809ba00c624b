// A spot that comes round once every System II rotation (360 / 870.27 days)
// from an arbitrary phase: the transits of a day for the searches over days,
// in the tests and the benchmarks.
#pragma once

#include <cmath>
#include <cstddef>

#include "sky/transit_search.h"

inline constexpr double kSpotPeriodDays = 360.0 / 870.27;
inline constexpr double kSomeTransit = 2461000.123;

// The transits of the day that begins at `localMidnightUt` (at most four).
inline DayTransits RotatingSpot(double localMidnightUt) {
  DayTransits day;
  double k = std::ceil((localMidnightUt - kSomeTransit) / kSpotPeriodDays);
  for (double t = kSomeTransit + k * kSpotPeriodDays; t < localMidnightUt + 1 && day.count < 4;
       t = kSomeTransit + ++k * kSpotPeriodDays) {
    day.ut[static_cast<std::size_t>(day.count++)] = t;
  }
  return day;
}
