// The oblate disk of Jupiter and its shadow.
#include "moons/disk_contact.h"

#include <algorithm>
#include <cmath>

namespace {

double DistanceFromCentre(const SatellitePosition& p) {
  const double y = p.y * kJupiterDiskYScale;
  return std::sqrt(p.x * p.x + y * y);
}

}  // namespace

double EarthDiskContact(const SatellitePosition& fromEarth) {
  return DistanceFromCentre(fromEarth) - 1;
}

double SunShadowContact(const SatellitePosition& fromSun) {
  return DistanceFromCentre(fromSun) - 1;
}

double ShadowOnDiskContact(const MoonViews& views) {
  const double onGlobe = SunShadowContact(views.fromSun);
  if (onGlobe >= 0) return onGlobe;
  return std::max(onGlobe, views.shadowFromEarth.z);
}
