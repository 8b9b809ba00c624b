// The night at an observer's site: when the Sun sets and rises, when the sky
// is dark enough (dusk and dawn at MaxSunAltitude), when Jupiter rises,
// culminates and sets, and the observing windows, the parts of the span in
// which Jupiter stands at least MinJupiterAltitude high and the Sun at most
// MaxSunAltitude.
//
// Definitions (the almanacs'):
//   sunset, sunrise  the Sun's upper limb on the horizon with standard
//                    refraction: its centre at -0.833 degrees geometric
//                    (34' of refraction and a semi-diameter of 16');
//   dusk, dawn       the Sun's centre at MaxSunAltitude (geometric, as
//                    twilight is reckoned);
//   Jupiter's rise and set  its centre on the horizon with standard
//                    refraction: at -34' geometric;
//   culmination      Jupiter on the site's meridian, south or north of the
//                    zenith (its upper transit), while it is above the horizon;
//   observing window Jupiter's apparent altitude (altitudes.h) at least
//                    MinJupiterAltitude and the Sun's geometric altitude at
//                    most MaxSunAltitude, as IsObservable tests one instant.
//
// Each time is the first such moment inside the span; a moment that does not
// happen in it is absent (a polar night has no sunset; Jupiter up all night
// has neither rise nor set). Positions are libnova's (sky_positions.h),
// geocentric; times are found to about a second.
#pragma once

#include <optional>
#include <vector>

#include "sky/observability.h"
#include "sky/site.h"
#include "sky/time_span.h"

// Altitudes of the definitions above, degrees.
constexpr double kSunsetAltitude = -0.833;           // the Sun's centre, geometric
constexpr double kJupiterHorizonAltitude = -34.0 / 60;  // Jupiter's centre, geometric

// The times of one night, Julian days in Universal Time; absent when they do
// not happen inside the night's span.
struct NightTimes {
  std::optional<double> sunset, sunrise;
  std::optional<double> dusk, dawn;
  std::optional<double> jupiterRise, jupiterCulmination, jupiterSet;
};

struct SkyNight {
  TimeSpan span;                           // what was searched: usually local noon to local noon
  NightTimes times;
  std::vector<TimeSpan> observingWindows;  // in time order, apart from one another, inside span
};

// The night's times and observing windows inside span at the site, by limits.
SkyNight ComputeSkyNight(const Site& site, const ObservingLimits& limits, const TimeSpan& span);

// Only the observing windows inside span: the parts of it in which the
// observing rule holds, in time order. A window that reaches an end of the
// span is cut there.
std::vector<TimeSpan> FindObservingWindows(const Site& site, const ObservingLimits& limits,
                                           const TimeSpan& span);
