// Jupiter's and the Sun's positions straight from libnova, precessed to the
// date (sky_positions.h): the nodes of the position tracks. Apart from the
// tracks, so that the build's node table generator computes its nodes with
// this very code.
#include <libnova/jupiter.h>
#include <libnova/precession.h>
#include <libnova/solar.h>

#include "sky/sky_positions.h"

namespace {

constexpr double kJ2000 = 2451545.0;  // Julian day of J2000.0

// libnova's positions are referred to the equator and equinox of J2000.0;
// sidereal time counts from the equinox of date, 0.38 degrees on by 2027.
EquatorialPosition OfDate(ln_equ_posn j2000, double jdUt) {
  ln_equ_posn ofDate{};
  ln_get_equ_prec2(&j2000, kJ2000, jdUt, &ofDate);
  return {ofDate.ra, ofDate.dec};
}

}  // namespace

EquatorialPosition JupiterPositionAt(double jdUt) {
  ln_equ_posn position{};
  ln_get_jupiter_equ_coords(jdUt, &position);
  return OfDate(position, jdUt);
}

EquatorialPosition SunPositionAt(double jdUt) {
  ln_equ_posn position{};
  ln_get_solar_equ_coords(jdUt, &position);
  return OfDate(position, jdUt);
}
