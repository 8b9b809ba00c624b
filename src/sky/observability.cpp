/*
 * Applies the observing rule at one instant and, for a transit, takes the instant's altitudes and
 * its viewing window in a single evaluation of positions.
 */
#include "sky/observability.h"

#include "sky/altitudes.h"
#include "sky/viewing_window.h"

bool IsObservable(double jupiterAltitude, double sunAltitude, double minJupiterAltitude,
                  double maxSunAltitude) {
  return jupiterAltitude >= minJupiterAltitude && sunAltitude <= maxSunAltitude;
}

TransitSky ObserveTransit(const Site& site, const ObservingLimits& limits, double transitUt) {
  const SkyAltitudes sky = AltitudesAt(site, transitUt);
  TransitSky result{sky.jupiterAltitude, sky.sunAltitude, false, TransitViewingWindow(site, limits, transitUt, sky)};
  // Observable exactly when a viewing window part exists.
  result.observable = result.seen.has_value();
  return result;
}
