// Jupiter's System II central meridian as seen from Earth, and the two angles
// that relate it to the Great Red Spot's longitude.
#pragma once

// Results of the last ComputeCentralMeridian, in degrees; 0 before the first.
extern double CentralMeridian;   // System II longitude of the central meridian, 0..360
extern double SpotAngle;         // how far the meridian has passed the spot, 0..360
extern double DegreesToTransit;  // rotation left until the spot reaches the meridian

// Julian day of the instant utHours hours after 0h Universal Time of the
// calendar date year-month-day (utHours may reach into the next or previous
// day).
double JulianDay(double year, double month, double day, double utHours);

// Evaluates the central meridian for Julian day jd with the spot's longitude
// at that instant (GrsLongitudeAt) and stores the three results above.
void ComputeCentralMeridian(double jd);

// The evaluation step by step, for ComputeCentralMeridian and for tests that
// must find the step that went wrong. Angles in degrees unless stated.
struct CentralMeridianSteps {
  double d = 0, T = 0;  // days and Julian centuries from J2000.0
  // Jupiter: inclination, eccentricity, semi-major axis (AU), node, perihelion,
  // mean longitude, mean and true anomaly.
  double i = 0, e = 0, a = 0, node = 0, perihelion = 0, meanLongitude = 0;
  double M = 0, nu = 0;
  double l = 0, r = 0;            // longitude in the orbit (not reduced), radius vector (AU)
  double psi = 0;                 // heliocentric latitude, radians
  double lPrime = 0, rPrime = 0;  // projected on the ecliptic (l' not reduced; AU)
  // Earth: eccentricity, semi-major axis (AU), perihelion, mean longitude, mean
  // and true anomaly, heliocentric longitude (not reduced), Sun-Earth distance (AU).
  double eE = 0, aE = 0, perihelionE = 0, LE = 0, ME = 0, nuE = 0, lE = 0, R = 0;
  double lambda = 0, beta = 0;    // geocentric ecliptic longitude and latitude
  double alpha = 0, delta = 0;    // right ascension 0..360, declination
  double Delta = 0;               // Earth-Jupiter distance, AU
  double alpha0 = 0, delta0 = 0;  // Jupiter's north pole
  double W = 0, WPrime = 0;       // System II prime meridian, then light-time corrected
  double sinDE = 0, cosDE = 0;    // planetocentric declination of the Earth
  double p = 0, q = 0, xi = 0;
  double omega = 0;               // central meridian before the reduction
  double centralMeridian = 0, degreesToTransit = 0, spotAngle = 0;
};

// Every step for Julian day jd and spot longitude L (System II degrees).
CentralMeridianSteps EvaluateCentralMeridian(double jd, double L);

// The final reduction of the central meridian: one subtraction of 360 above
// 360, then one addition below 0 (exactly 360 stays 360).
double ReduceCentralMeridian(double omega);

// atan(y / x) in radians, with the limits for x = 0: +-pi/2 by the sign of y,
// and 0 for 0 / 0.
double AtanOfQuotient(double y, double x);

// Step 13's right ascension in degrees, 0..360, from y = cos eps sin lambda -
// sin eps tan beta and x = cos lambda: atan(y / x), then 180 more when y and x
// differ in sign and 180 more when y < 0. Where y or x is 0 it takes the limit
// that both sides agree on (x = 0: 90 or 270; y = 0, x < 0: 180; 0 / 0: 0).
double RightAscensionOf(double y, double x);

// Step 12, the geocentric latitude in degrees (psi in radians, distances in AU).
// With Jupiter exactly in conjunction or opposition the quotient is 0 / 0; the
// latitude then takes its limit atan(r' tan psi / (r' - R cos(l' - lE))).
double GeocentricLatitude(double rPrime, double psi, double lambda, double lPrime, double R,
                          double lE);
