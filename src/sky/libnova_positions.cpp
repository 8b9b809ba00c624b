// Jupiter's and the Sun's positions straight from libnova (nova/nova.h),
// precessed to the date (sky_positions.h): the nodes of the position tracks.
// Apart from the tracks, so that the build's node table generator computes
// its nodes with this very code.
#include "nova/nova.h"
#include "sky/sky_positions.h"

namespace {

constexpr double kJ2000 = 2451545.0;  // Julian day of J2000.0

// libnova's positions are referred to the equator and equinox of J2000.0;
// sidereal time counts from the equinox of date, 0.38 degrees on by 2027.
EquatorialPosition OfDate(const NovaEquatorial& j2000, double jdUt) {
  const NovaEquatorial ofDate = NovaPrecessed(j2000, kJ2000, jdUt);
  return {ofDate.rightAscension, ofDate.declination};
}

}  // namespace

EquatorialPosition JupiterPositionAt(double jdUt) { return OfDate(NovaJupiterEquatorial(jdUt), jdUt); }

EquatorialPosition SunPositionAt(double jdUt) { return OfDate(NovaSunEquatorial(jdUt), jdUt); }
