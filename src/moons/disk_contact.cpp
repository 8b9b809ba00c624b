// The oblate disk of Jupiter and its shadow.
#include "moons/disk_contact.h"

#include <algorithm>
#include <cmath>

namespace {

// The distance from the centre in units of the disk's outline: 1 on the edge.
double DistanceFromCentre(const SatellitePosition& p) {
  const double x = p.x / kDiskEquatorialRadius, y = p.y / kDiskPolarRadius;
  return std::sqrt(x * x + y * y);
}

}  // namespace

double EarthDiskContact(const SatellitePosition& fromEarth) {
  return DistanceFromCentre(fromEarth) - 1;
}

double SunShadowContact(const SatellitePosition& fromSun) {
  return DistanceFromCentre(fromSun) - 1;
}

double ShadowOnDiskContact(const MoonViews& views) {
  // Off the globe shadowFromEarth is the limb point nearest the shadow's
  // line, so the larger of the two runs on without a jump as the shadow
  // reaches the globe on the far side of the limb.
  return std::max(SunShadowContact(views.fromSun), views.shadowFromEarth.z);
}
