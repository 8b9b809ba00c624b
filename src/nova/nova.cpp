// The program's calls of libnova.
#include "nova/nova.h"

#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/precession.h>
#include <libnova/refraction.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

namespace {

// Overloads that copy libnova's result structs into the program's own types field by field, so
// every wrapper below ends in the same `return Ours(...)`.
NovaEquatorial Ours(const ln_equ_posn& p) { return {p.ra, p.dec}; }
NovaHeliocentric Ours(const ln_helio_posn& p) { return {p.L, p.B, p.R}; }

}  // namespace

NovaEquatorial NovaJupiterEquatorial(double jd) {
  // Zeroed before the call, so the struct holds defined values before libnova writes the place
  // into it.
  ln_equ_posn position{};
  ln_get_jupiter_equ_coords(jd, &position);
  return Ours(position);
}

NovaEquatorial NovaSunEquatorial(double jd) {
  ln_equ_posn position{};
  ln_get_solar_equ_coords(jd, &position);
  return Ours(position);
}

NovaEquatorial NovaPrecessed(const NovaEquatorial& position, double fromJd, double toJd) {
  // The braces follow ln_equ_posn's member order, right ascension then declination.
  ln_equ_posn from{position.rightAscension, position.declination};
  ln_equ_posn to{};
  ln_get_equ_prec2(&from, fromJd, toJd, &to);
  return Ours(to);
}

NovaHeliocentric NovaEarthHeliocentric(double jd) {
  ln_helio_posn position{};
  ln_get_earth_helio_coords(jd, &position);
  return Ours(position);
}

NovaHeliocentric NovaJupiterHeliocentric(double jd) {
  ln_helio_posn position{};
  ln_get_jupiter_helio_coords(jd, &position);
  return Ours(position);
}

// Inside the module libnova is linked in, so these definitions call it directly; the loader's
// functions of the same names reach them through the module's table.
double NovaMeanSiderealTime(double jd) { return ln_get_mean_sidereal_time(jd); }

double NovaAltitude(const NovaEquatorial& position, double longitude, double latitude, double siderealHours) {
  ln_equ_posn object{position.rightAscension, position.declination};
  // The site's longitude and latitude go to libnova unchanged, in ln_lnlat_posn's member order.
  ln_lnlat_posn observer{longitude, latitude};
  ln_hrz_posn horizontal{};
  ln_get_hrz_from_equ_sidereal_time(&object, &observer, siderealHours, &horizontal);
  // Only the altitude of the horizontal place is used; the azimuth is dropped.
  return horizontal.alt;
}

double NovaRefraction(double altitude, double pressureHectopascals, double temperatureCelsius) {
  return ln_get_refraction_adj(altitude, pressureHectopascals, temperatureCelsius);
}

// Within the module libnova is always at hand, so there is nothing to report.
std::string NovaProblem() { return {}; }
