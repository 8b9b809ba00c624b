#include "sky/altitudes.h"

#include "nova/nova.h"

namespace {

constexpr double kPressureHectopascals = 1010;  // standard atmosphere of the refraction formula
constexpr double kTemperatureCelsius = 10;
constexpr double kLowestFullLift = -1;          // degrees; below it the lift tapers off
constexpr int kLiftIterations = 4;              // each leaves about a quarter of the error

// libnova's refraction takes the apparent altitude (Bennett's formula); the
// lift of a body at geometric altitude h solves R = R(h + R).
double LiftAboveHorizon(double geometricAltitude) {
  double lift = NovaRefraction(geometricAltitude, kPressureHectopascals, kTemperatureCelsius);
  for (int i = 0; i < kLiftIterations; ++i) {
    lift = NovaRefraction(geometricAltitude + lift, kPressureHectopascals, kTemperatureCelsius);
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
  return NovaAltitude({position.rightAscension, position.declination}, site.longitude, site.latitude,
                      greenwichSiderealHours);  // libnova: east positive
}

SkyAltitudes AltitudesFrom(const SkyPositions& positions, const Site& site, double jdUt) {
  const double sidereal = NovaMeanSiderealTime(jdUt);
  const double jupiter = GeometricAltitude(positions.jupiter, site, sidereal);
  return {jupiter + RefractionLift(jupiter), GeometricAltitude(positions.sun, site, sidereal)};
}

SkyAltitudes AltitudesAt(const Site& site, double jdUt) {
  return AltitudesFrom(SkyPositionsAt(jdUt), site, jdUt);
}
