// Which of the Great Red Spot's transits can be watched from the site: the
// next observable one after a moment, and the sky of every transit over a run
// of days. The transits themselves come from the caller, one local day at a
// time, so any model of the spot's longitude can supply them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "sky/observability.h"
#include "sky/site.h"

// The transits of one local day, as Julian days in Universal Time. A day holds
// at most three (the spot comes round every 9 h 56 min); one more slot spare.
struct DayTransits {
  std::array<double, 4> ut{};
  int count = 0;
};

// Lists the transits of the local day that begins at Julian day
// localMidnightUt (the local midnight in Universal Time).
using DayTransitLister = std::function<DayTransits(double localMidnightUt)>;

struct ObservedTransit {
  double ut = 0;  // Julian day, Universal Time
  TransitSky sky;
};

constexpr int kObservableSearchDays = 60;

// Julian day (UT) of the local midnight that begins the local day holding the
// instant ut, where UT = local clock time + zoneOffsetHours.
double LocalMidnightBefore(double ut, double zoneOffsetHours);

// The first observable transit whose viewing window (the observable part of
// it, TransitSky::seen) has not ended at afterUt, with the transit itself at
// most 60 days later; none when there is no such transit (for weeks around
// Jupiter's conjunction with the Sun, or while the nights stay light). With a
// window of 0 minutes that is the first observable transit strictly after
// afterUt.
std::optional<ObservedTransit> FindNextObservableTransit(const Site& site,
                                                         const ObservingLimits& limits,
                                                         double afterUt, double zoneOffsetHours,
                                                         const DayTransitLister& dayTransits);

enum class TransitFilter { kAll, kObservableOnly };

// The transits of dayCount local days from the one that begins at
// firstLocalMidnightUt, in the lister's order, each with its sky.
std::vector<ObservedTransit> ListTransitSky(const Site& site, const ObservingLimits& limits,
                                            double firstLocalMidnightUt, int dayCount,
                                            const DayTransitLister& dayTransits,
                                            TransitFilter filter);
