// Jupiter's geocentric and heliocentric directions for the moons' theory.
#include "moons/jupiter_sight.h"

#include <algorithm>
#include <cmath>

#include "nova/nova.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kLightTimeDaysPerAu = 0.0057755183;  // 1 AU / c, days
constexpr double kNodeSpacingDays = 8;

constexpr double kRadiansPerArcsecond = kRadiansPerDegree / 3600;

// libnova's heliocentric longitudes and latitudes are referred to the fixed
// ecliptic and equinox of J2000.0 (VSOP87's own frame; checked against
// Meeus's worked examples 25.b and 32.a, which they miss by the precession
// since 2000). The moons' theory works on the ecliptic of date, so each
// position is carried there with the precession of ecliptical coordinates,
// Meeus chapter 21, equations 21.5 and 21.7, from J2000.0 (T = 0).
EclipticVector OfDate(const NovaHeliocentric& p, double jde) {
  const double t = (jde - 2451545.0) / 36525;
  const double eta = (47.0029 + t * (-0.03302 + t * 0.000060)) * t * kRadiansPerArcsecond;
  const double bigPi = 174.876384 * kRadiansPerDegree - (869.8089 - 0.03536 * t) * t * kRadiansPerArcsecond;
  const double pA = (5029.0966 + t * (1.11113 - t * 0.000006)) * t * kRadiansPerArcsecond;
  const double l0 = p.longitude * kRadiansPerDegree;
  const double b0 = p.latitude * kRadiansPerDegree;
  const double a = std::cos(eta) * std::cos(b0) * std::sin(bigPi - l0) - std::sin(eta) * std::sin(b0);
  const double b = std::cos(b0) * std::cos(bigPi - l0);
  const double c = std::cos(eta) * std::sin(b0) + std::sin(eta) * std::cos(b0) * std::sin(bigPi - l0);
  const double l = pA + bigPi - std::atan2(a, b);
  const double cosB = std::sqrt(std::max(0.0, 1 - c * c));
  const double r = p.radiusVector;
  return {r * cosB * std::cos(l), r * cosB * std::sin(l), r * c};
}

EclipticVector EarthAt(double jde) { return OfDate(NovaEarthHeliocentric(jde), jde); }

EclipticVector JupiterAt(double jde) { return OfDate(NovaJupiterHeliocentric(jde), jde); }

double Length(const EclipticVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The sight from the Earth at jde, with Jupiter's heliocentric position given
// as a function of time (VSOP87 or the table): the light time is iterated
// three times from 5 AU, which settles it to well below a millisecond.
template <typename JupiterPosition>
JupiterSight SightFrom(const EclipticVector& earth, double jde, JupiterPosition jupiterAt) {
  JupiterSight sight;
  double tau = 5 * kLightTimeDaysPerAu;
  EclipticVector jupiter{}, geo{};
  for (int pass = 0; pass < 3; ++pass) {
    jupiter = jupiterAt(jde - tau);
    geo = {jupiter.x - earth.x, jupiter.y - earth.y, jupiter.z - earth.z};
    tau = Length(geo) * kLightTimeDaysPerAu;
  }
  sight.lightTimeDays = tau;
  sight.geoDistanceAu = Length(geo);
  sight.geoLongitude = std::atan2(geo.y, geo.x);
  sight.geoLatitude = std::atan2(geo.z, std::hypot(geo.x, geo.y));
  sight.helioDistanceAu = Length(jupiter);
  sight.helioLongitude = std::atan2(jupiter.y, jupiter.x);
  sight.helioLatitude = std::atan2(jupiter.z, std::hypot(jupiter.x, jupiter.y));
  return sight;
}

}  // namespace

JupiterSight ComputeJupiterSight(double jde) {
  return SightFrom(EarthAt(jde), jde, JupiterAt);
}

JupiterSightTable::JupiterSightTable(double jdeFrom, double jdeTo) {
  // One node before the span and two after, so that every moment inside has
  // two nodes on each side (the light time reaches back a little further).
  firstNode_ = std::floor(jdeFrom / kNodeSpacingDays) * kNodeSpacingDays - 2 * kNodeSpacingDays;
  const double lastNode = jdeTo + 3 * kNodeSpacingDays;
  for (double t = firstNode_; t <= lastNode; t += kNodeSpacingDays) {
    earth_.push_back(EarthAt(t));
    jupiter_.push_back(JupiterAt(t));
  }
}

EclipticVector JupiterSightTable::Interpolate(const std::vector<EclipticVector>& nodes,
                                              double jde) const {
  const double u = (jde - firstNode_) / kNodeSpacingDays;
  const long last = static_cast<long>(nodes.size()) - 4;
  const long first = std::clamp(static_cast<long>(std::floor(u)) - 1, 0L, last);
  const double s = u - static_cast<double>(first);  // nodes at s = 0, 1, 2, 3
  const double w0 = -(s - 1) * (s - 2) * (s - 3) / 6;
  const double w1 = s * (s - 2) * (s - 3) / 2;
  const double w2 = -s * (s - 1) * (s - 3) / 2;
  const double w3 = s * (s - 1) * (s - 2) / 6;
  const EclipticVector* n = nodes.data() + first;
  return {w0 * n[0].x + w1 * n[1].x + w2 * n[2].x + w3 * n[3].x,
          w0 * n[0].y + w1 * n[1].y + w2 * n[2].y + w3 * n[3].y,
          w0 * n[0].z + w1 * n[1].z + w2 * n[2].z + w3 * n[3].z};
}

JupiterSight JupiterSightTable::At(double jde) const {
  return SightFrom(Interpolate(earth_, jde), jde,
                   [this](double t) { return Interpolate(jupiter_, t); });
}
