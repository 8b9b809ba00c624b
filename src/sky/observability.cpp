#include "sky/observability.h"

#include "sky/altitudes.h"

bool IsObservable(double jupiterAltitude, double sunAltitude, double minJupiterAltitude,
                  double maxSunAltitude) {
  return jupiterAltitude >= minJupiterAltitude && sunAltitude <= maxSunAltitude;
}

TransitSky ObserveTransit(const Site& site, const ObservingLimits& limits, double transitUt) {
  const SkyAltitudes sky = AltitudesAt(site, transitUt);
  return {sky.jupiterAltitude, sky.sunAltitude,
          IsObservable(sky.jupiterAltitude, sky.sunAltitude, limits.MinJupiterAltitude,
                       limits.MaxSunAltitude)};
}
