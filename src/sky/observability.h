// Whether a transit of the Great Red Spot is worth a look: Jupiter high enough
// above the horizon for steady seeing, and the Sun far enough below it for a
// dark sky.
#pragma once

#include "sky/site.h"

struct ObservingLimits {
  double MinJupiterAltitude = 15;  // degrees, apparent altitude
  double MaxSunAltitude = -6;      // degrees, geometric; -6 ends civil twilight
};

// The rule: Jupiter at least minJupiterAltitude high and the Sun at most
// maxSunAltitude; a value exactly on its limit passes. An altitude that is
// not a number never passes.
bool IsObservable(double jupiterAltitude, double sunAltitude, double minJupiterAltitude,
                  double maxSunAltitude);

// The sky of one transit.
struct TransitSky {
  double jupiterAltitude = 0;  // degrees, apparent
  double sunAltitude = 0;      // degrees, geometric
  bool observable = false;
};

// The sky at the site at Julian day transitUt (Universal Time).
TransitSky ObserveTransit(const Site& site, const ObservingLimits& limits, double transitUt);
