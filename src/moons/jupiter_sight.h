// Where Jupiter stands for one observed moment, as the moons' theory needs it:
// its direction and distance from the Earth, light time included, and from the
// Sun at the instant whose light reaches the Earth at that moment.
//
// Heliocentric positions of the Earth and Jupiter come from libnova's VSOP87
// (which gives them on the ecliptic of J2000.0) precessed to the ecliptic and
// mean equinox of date; the geocentric step and the light time follow
// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 44.
#pragma once

#include <vector>

struct JupiterSight {
  double lightTimeDays = 0;    // Earth-Jupiter light time, days
  double geoLongitude = 0;     // lambda0, radians: Jupiter seen from the Earth
  double geoLatitude = 0;      // beta0, radians
  double geoDistanceAu = 0;    // Delta, AU
  double helioLongitude = 0;   // l, radians: Jupiter seen from the Sun, light time earlier
  double helioLatitude = 0;    // b, radians
  double helioDistanceAu = 0;  // r, AU
};

// Jupiter for the Julian Ephemeris Day jde (TT), from VSOP87 directly.
JupiterSight ComputeJupiterSight(double jde);

// Heliocentric rectangular position in AU, ecliptic and mean equinox of date.
struct EclipticVector {
  double x = 0, y = 0, z = 0;
};

// The same sights for many moments of one span, from the Earth's and
// Jupiter's positions tabulated every eight days and interpolated (four-point
// Lagrange). The Earth's monthly swing about the Earth-Moon barycentre is what
// the nodes follow worst: the line of sight turns by up to 3e-6 rad (0.7"),
// which moves Callisto, 26 radii out, by 6 km, under a second of its motion;
// the light time is off by under 10 ms. Built once per search, the table
// spares VSOP87 (some 50 microseconds a call) at every step.
class JupiterSightTable {
 public:
  // Covers jdeFrom..jdeTo (TT); outside it the nearest end's nodes extrapolate.
  JupiterSightTable(double jdeFrom, double jdeTo);
  JupiterSight At(double jde) const;

 private:
  EclipticVector Interpolate(const std::vector<EclipticVector>& nodes, double jde) const;
  double firstNode_;
  std::vector<EclipticVector> earth_, jupiter_;
};
