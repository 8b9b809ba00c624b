#include "ephemeris/spot_rotation.h"

#include <cmath>

#include "ephemeris/central_meridian.h"

namespace {

// System II's prime meridian as EvaluateCentralMeridian takes it, W = 43.3 +
// 870.27 d (d days from J2000.0), before it is reduced to 0..360 degrees.
constexpr double kPrimeMeridianAtJ2000 = 43.3;
constexpr double kSystemTwoDegreesPerDay = 870.27;

}  // namespace

std::int64_t TransitRotation(double jdUt, double grsLongitude) {
  const CentralMeridianSteps s = EvaluateCentralMeridian(jdUt, grsLongitude);
  // The central meridian without its reductions: the prime meridian's whole
  // turns, then the light time and the view's angle (omega - W).
  const double unwound = kPrimeMeridianAtJ2000 + kSystemTwoDegreesPerDay * s.d + (s.omega - s.W);
  // At the transit the meridian stands at the spot: a whole number of turns
  // past it, within the minute the transit is rounded to.
  return std::llround((unwound - grsLongitude) / 360);
}
