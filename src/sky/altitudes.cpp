#include "sky/altitudes.h"

#include <libnova/refraction.h>
#include <libnova/sidereal_time.h>
#include <libnova/transform.h>

namespace {

constexpr double kPressureHectopascals = 1010;  // standard atmosphere of the refraction formula
constexpr double kTemperatureCelsius = 10;
constexpr double kLowestFullLift = -1;          // degrees; below it the lift tapers off
constexpr int kLiftIterations = 4;              // each leaves about a quarter of the error

// libnova's refraction takes the apparent altitude (Bennett's formula); the
// lift of a body at geometric altitude h solves R = R(h + R).
double LiftAboveHorizon(double geometricAltitude) {
  double lift = ln_get_refraction_adj(geometricAltitude, kPressureHectopascals,
                                      kTemperatureCelsius);
  for (int i = 0; i < kLiftIterations; ++i) {
    lift = ln_get_refraction_adj(geometricAltitude + lift, kPressureHectopascals,
                                 kTemperatureCelsius);
  }
  return lift;
}

}  // namespace

double RefractionLift(double geometricAltitude) {
  if (!(geometricAltitude > -90)) return 0;  // the nadir, or no altitude at all
  if (geometricAltitude >= kLowestFullLift) return LiftAboveHorizon(geometricAltitude);
  static const double lowestFullLift = LiftAboveHorizon(kLowestFullLift);
  return lowestFullLift * (geometricAltitude + 90) / (kLowestFullLift + 90);
}

double GeometricAltitude(const EquatorialPosition& position, const Site& site,
                         double greenwichSiderealHours) {
  ln_equ_posn object{position.rightAscension, position.declination};
  ln_lnlat_posn observer{site.longitude, site.latitude};  // libnova: east positive
  ln_hrz_posn horizontal{};
  ln_get_hrz_from_equ_sidereal_time(&object, &observer, greenwichSiderealHours, &horizontal);
  return horizontal.alt;
}

SkyAltitudes AltitudesFrom(const SkyPositions& positions, const Site& site, double jdUt) {
  const double sidereal = ln_get_mean_sidereal_time(jdUt);
  const double jupiter = GeometricAltitude(positions.jupiter, site, sidereal);
  return {jupiter + RefractionLift(jupiter), GeometricAltitude(positions.sun, site, sidereal)};
}

SkyAltitudes AltitudesAt(const Site& site, double jdUt) {
  return AltitudesFrom(SkyPositionsAt(jdUt), site, jdUt);
}
