// Jupiter's System II central meridian for a Julian day.
//
// Method: the mean orbital elements of Jupiter and of the Earth-Moon barycentre
// from JPL's table of Keplerian elements for approximate positions of the major
// planets (J2000 ecliptic and equinox, linear rates), the equation of the centre
// to first order, reduction to geocentric right ascension and declination with a
// fixed obliquity, and Jupiter's pole and System II prime meridian from the IAU
// rotation elements, corrected for light time and for the Earth's planetocentric
// position. Every step keeps its constants and its order of operations: the
// reference values are reproduced digit for digit.
#include "ephemeris/central_meridian.h"

#include <cmath>

#include "ephemeris/grs_longitude.h"

double CentralMeridian = 0;
double SpotAngle = 0;
double DegreesToTransit = 0;

namespace {

// Five-digit degrees per radian, not 180/pi: the results depend on it, both ways.
constexpr double kDegreesPerRadian = 57.29578;
constexpr double kHalfPi = 1.5707963267948966;

double SinDeg(double x) { return std::sin(x / kDegreesPerRadian); }
double CosDeg(double x) { return std::cos(x / kDegreesPerRadian); }
double TanDeg(double x) { return std::tan(x / kDegreesPerRadian); }

double Mod360(double x) { return x - std::floor(x / 360) * 360; }

// atan(s / sqrt(1 - s^2)) in radians, the arcsine; 1 - s^2 may not go below 0.
double ArcsineOf(double s) {
  const double c2 = 1 - s * s;
  return AtanOfQuotient(s, std::sqrt(c2 > 0 ? c2 : 0));
}

}  // namespace

double AtanOfQuotient(double y, double x) {
  if (x == 0) return y > 0 ? kHalfPi : (y < 0 ? -kHalfPi : 0.0);
  return std::atan(y / x);
}

double ReduceCentralMeridian(double omega) {
  if (omega > 360) omega -= 360;
  if (omega < 0) omega += 360;
  return omega;
}

double RightAscensionOf(double y, double x) {
  // The additions of the rule "y x < 0 adds 180, then y < 0 adds 180", chosen
  // by quadrant so that where y or x is 0 the value is the limit from both
  // sides (y = 0 with x < 0 gives 180, x = 0 with y < 0 gives 270).
  double alpha = AtanOfQuotient(y, x) * kDegreesPerRadian;
  if (x < 0) {
    alpha += 180;
  } else if (y < 0) {
    alpha += 180;
    alpha += 180;
  }
  return alpha;
}

namespace {

// The geocentric latitude with the sine and cosine of l' - lE already taken.
double GeocentricLatitudeFrom(double rPrime, double psi, double lambda, double lPrime, double R,
                              double sinFromEarth, double cosFromEarth) {
  const double denominator = R * sinFromEarth;
  if (denominator == 0) {
    return AtanOfQuotient(rPrime * std::tan(psi), rPrime - R * cosFromEarth) * kDegreesPerRadian;
  }
  return std::atan(rPrime * std::tan(psi) * SinDeg(lambda - lPrime) / denominator) *
         kDegreesPerRadian;
}

}  // namespace

double GeocentricLatitude(double rPrime, double psi, double lambda, double lPrime, double R,
                          double lE) {
  return GeocentricLatitudeFrom(rPrime, psi, lambda, lPrime, R, SinDeg(lPrime - lE), CosDeg(lPrime - lE));
}

double JulianDay(double year, double month, double day, double utHours) {
  double Y = year, Mo = month;
  if (Mo < 3) {  // January and February count as months 13 and 14 of the year before
    Y = Y - 1;
    Mo = Mo + 12;
  }
  const double A = std::floor(Y / 100);
  const double B = std::floor(A / 4) + (2 - A);  // Gregorian at every date
  const double D = day + utHours / 24;
  return std::floor(365.25 * Y) + std::floor(30.6001 * (Mo + 1)) + D + 1720994.5 + B;
}

CentralMeridianSteps EvaluateCentralMeridian(double jd, double L) {
  CentralMeridianSteps s;
  s.d = jd - 2451545;
  s.T = s.d / 36525;
  const double T = s.T, d = s.d;

  // Jupiter's elements.
  s.i = 1.3053 - 0.001152777777777778 * T;
  s.e = 0.04839266 - 0.0001288 * T;
  s.a = 5.20336301 + 0.00060737 * T;
  s.node = 100.55615 + 0.3381027777777778 * T;
  s.perihelion = 14.75385 + 0.23331388888888888 * T;
  s.meanLongitude = 34.40438 + 0.083086762 * d;

  s.M = Mod360(s.meanLongitude - s.perihelion);
  s.nu = Mod360(s.M + 114.5915590261571 * s.e * SinDeg(s.M));
  s.l = s.nu + s.perihelion;
  s.r = s.a * (1 - s.e * s.e) / (1 + s.e * CosDeg(s.nu));

  // Each sine and cosine is taken once, however often the formulas use it.
  const double sinFromNode = SinDeg(s.l - s.node);
  const double sinLatitude = SinDeg(s.i) * sinFromNode;
  s.psi = ArcsineOf(sinLatitude);

  {
    const double y = CosDeg(s.i) * sinFromNode;
    const double x = CosDeg(s.l - s.node);
    s.lPrime = AtanOfQuotient(y, x) * kDegreesPerRadian + s.node;
    if (x < 0) s.lPrime += 180;
  }
  s.rPrime = s.r * std::cos(s.psi);

  // The Earth's elements.
  s.eE = 0.01671022 - 0.00003804 * T;
  s.aE = 1.00000011 - 0.00000005 * T;
  s.perihelionE = 102.94719 + 0.33285555555555557 * T;
  s.LE = 100.46435 + 0.9856091 * d;
  const double obliquity = 23.43928;
  static const double sinObliquity = SinDeg(obliquity), cosObliquity = CosDeg(obliquity);

  s.ME = Mod360(s.LE - s.perihelionE);
  s.nuE = Mod360(s.ME + 114.5915590261571 * s.eE * SinDeg(s.ME));
  s.lE = s.nuE + s.perihelionE;
  s.R = s.aE * (1 - s.eE * s.eE) / (1 + s.eE * CosDeg(s.nuE));

  // Geocentric ecliptic, then equatorial coordinates. For an outer planet the
  // denominator of the longitude's correction is positive: no quadrant rule.
  const double sinFromEarth = SinDeg(s.lPrime - s.lE), cosFromEarth = CosDeg(s.lPrime - s.lE);
  s.lambda = s.lPrime + AtanOfQuotient(s.R * sinFromEarth, s.rPrime - s.R * cosFromEarth) * kDegreesPerRadian;
  s.beta = GeocentricLatitudeFrom(s.rPrime, s.psi, s.lambda, s.lPrime, s.R, sinFromEarth, cosFromEarth);

  const double sinLambda = SinDeg(s.lambda);
  s.alpha = RightAscensionOf(cosObliquity * sinLambda - sinObliquity * TanDeg(s.beta), CosDeg(s.lambda));
  s.delta = ArcsineOf(sinLambda * sinObliquity * CosDeg(s.beta) + cosObliquity * SinDeg(s.beta)) *
            kDegreesPerRadian;

  s.Delta = std::sqrt(s.R * s.R + s.r * s.r - 2 * s.R * s.r * CosDeg(s.l - s.lE));

  // Pole and prime meridian. The pole's rate is 0.008999999, kept as it stands.
  s.alpha0 = 268.05 - 0.008999999 * T;
  s.delta0 = 64.49 + 0.003 * T;
  s.W = Mod360(43.3 + 870.27 * d);
  s.WPrime = s.W - 5.026244385 * s.Delta;  // 870.27 degrees/day x 0.0057755 days/AU

  const double sinPole = SinDeg(s.delta0), cosPole = CosDeg(s.delta0);
  const double sinDelta = SinDeg(s.delta), cosDelta = CosDeg(s.delta);
  const double cosFromPole = CosDeg(s.alpha0 - s.alpha);
  s.sinDE = -sinPole * sinDelta - cosPole * cosDelta * cosFromPole;
  const double cos2 = 1 - s.sinDE * s.sinDE;
  s.cosDE = std::sqrt(cos2 > 0 ? cos2 : 0);
  s.p = cosFromPole * cosDelta * sinPole - sinDelta * cosPole;
  s.q = SinDeg(s.alpha0 - s.alpha) * cosDelta;
  // Over a pole (cos DE = 0) only the ratio p/q and the sign of q matter, and
  // neither depends on the positive divisor: leave it out.
  if (s.cosDE > 0) {
    s.p = s.p / s.cosDE;
    s.q = s.q / s.cosDE;
  }

  s.xi = AtanOfQuotient(s.p, s.q) * kDegreesPerRadian;
  s.omega = s.WPrime - s.xi;
  if (s.q < 0) s.omega += 180;

  s.centralMeridian = ReduceCentralMeridian(s.omega);
  const double cm = s.centralMeridian;
  s.degreesToTransit = L - cm;
  if (s.degreesToTransit < 0) s.degreesToTransit += 360;
  s.spotAngle = cm - L;
  if (s.spotAngle > 360) s.spotAngle -= 360;
  if (s.spotAngle < 0) s.spotAngle += 360;
  return s;
}

void ComputeCentralMeridian(double jd) {
  const CentralMeridianSteps s = EvaluateCentralMeridian(jd, GrsLongitudeAt(jd));
  CentralMeridian = s.centralMeridian;
  SpotAngle = s.spotAngle;
  DegreesToTransit = s.degreesToTransit;
}
