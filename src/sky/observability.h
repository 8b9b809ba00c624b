// Whether a transit of the Great Red Spot is worth a look: Jupiter high enough
// above the horizon for steady seeing, and the Sun far enough below it for a
// dark sky, at some moment of the transit's viewing window (viewing_window.h).
#pragma once

#include <optional>

#include "sky/site.h"
#include "sky/time_span.h"

struct ObservingLimits {
  double MinJupiterAltitude = 15;  // degrees, apparent altitude
  double MaxSunAltitude = -6;      // degrees, geometric; -6 ends civil twilight
  double SpotWindowMinutes = 50;   // the spot is well placed this long either side of its transit
};

// The longest viewing window a setting may ask for, minutes either side: the
// spot takes about 150 minutes from the central meridian to the limb.
constexpr double kMaxSpotWindowMinutes = 150;

// The rule at one instant: Jupiter at least minJupiterAltitude high and the
// Sun at most maxSunAltitude; a value exactly on its limit passes. An altitude
// that is not a number never passes.
bool IsObservable(double jupiterAltitude, double sunAltitude, double minJupiterAltitude,
                  double maxSunAltitude);

// The sky of one transit (a moon's event uses the instant's part alone:
// observable by the rule at its instant, no `seen`).
struct TransitSky {
  double jupiterAltitude = 0;  // degrees, apparent, at the transit's instant
  double sunAltitude = 0;      // degrees, geometric, at the transit's instant
  bool observable = false;     // some part of the viewing window is observable: `seen` holds it
  std::optional<TimeSpan> seen;  // that part (Julian days, UT); none when not observable
};

// The sky at the site at Julian day transitUt (Universal Time): the altitudes
// at the instant and the transit's viewing window (TransitViewingWindow).
TransitSky ObserveTransit(const Site& site, const ObservingLimits& limits, double transitUt);
