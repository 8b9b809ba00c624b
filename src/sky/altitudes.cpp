#include "sky/altitudes.h"

#include <cmath>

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
  // libnova's horizontal transform (Meeus, formula 13.6) reduced to the
  // altitude, with its very operations, constants and rounding (the hour
  // angle's difference taken in extended precision, as libnova's build
  // does), so the value is libnova's to the last bit (altitudes_test holds
  // it to NovaAltitude); the azimuth, unused, costs three more functions.
  // The site's sine and cosine are kept from one call to the next.
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  constexpr double kDegreesPerRadian = 57.29577951308232;
  constexpr double kRadiansPerSiderealHour = 0.2617993877991494;
  static double lastLatitude = std::nan(""), sinLatitude = 0, cosLatitude = 0;
  if (!(site.latitude == lastLatitude)) {
    sincos(site.latitude * kRadiansPerDegree, &sinLatitude, &cosLatitude);
    lastLatitude = site.latitude;
  }
  const double rightAscension = position.rightAscension * kRadiansPerDegree;
  const double local = greenwichSiderealHours * kRadiansPerSiderealHour + site.longitude * kRadiansPerDegree;
  const auto hourAngle = static_cast<double>(static_cast<long double>(local) - static_cast<long double>(rightAscension));
  double sinDeclination = 0, cosDeclination = 0, sinHour = 0, cosHour = 0;
  sincos(position.declination * kRadiansPerDegree, &sinDeclination, &cosDeclination);
  sincos(hourAngle, &sinHour, &cosHour);
  return std::asin(cosLatitude * cosDeclination * cosHour + sinLatitude * sinDeclination) * kDegreesPerRadian;
}

SkyAltitudes AltitudesFrom(const SkyPositions& positions, const Site& site, double jdUt) {
  const double sidereal = NovaMeanSiderealTime(jdUt);
  const double jupiter = GeometricAltitude(positions.jupiter, site, sidereal);
  return {jupiter + RefractionLift(jupiter), GeometricAltitude(positions.sun, site, sidereal)};
}

SkyAltitudes AltitudesAt(const Site& site, double jdUt) {
  return AltitudesFrom(SkyPositionsAt(jdUt), site, jdUt);
}
