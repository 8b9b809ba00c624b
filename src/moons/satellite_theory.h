// Accurate positions of the four Galilean moons, for timing their events.
//
// Method: J.H. Lieske's theory E5 of the Galilean satellites (Astronomy and
// Astrophysics Supplement 129, 205-217, 1998) as given by J. Meeus,
// Astronomical Algorithms, 2nd ed. (1998), chapter 44, "higher accuracy",
// with Jupiter's place from jupiter_sight.h. The icon's drawing uses the
// simpler moon_positions.h; this model is for the events only.
//
// Coordinates are rectangular, in Jupiter's equatorial radii, centred on
// Jupiter and turned so that y points to Jupiter's north pole as projected on
// the sky:
//   x  along Jupiter's equator, positive towards the west of the sky,
//   y  towards Jupiter's north, in the sky,
//   z  along the line of sight, positive away from the viewer (z < 0: the moon
//      is in front of Jupiter).
// x and y include perspective: they are the moon's offset in units of the
// apparent equatorial radius of Jupiter's disk as seen from that viewer.
#pragma once

#include "moons/jupiter_sight.h"

constexpr int kMoonCount = 4;  // moons are numbered 1 Io, 2 Europa, 3 Ganymede, 4 Callisto

struct SatellitePosition {
  double x = 0, y = 0, z = 0;  // Jupiter equatorial radii, as above
};

// One observed moment. fromEarth is what an observer on the Earth sees (light
// time and the moons' differential light time included). fromSun is the same
// instant of the moons' motion (the one whose light reaches the Earth at that
// moment) projected as seen from the Sun: where the shadows fall.
//
// shadowFromEarth is the point where the moon's shadow falls on Jupiter's
// globe, as seen from the Earth: x, y on the disk, z negative on the
// hemisphere that faces the Earth and positive on the far one (the shadow is
// then hidden behind the limb). It is meaningful while the moon is in front
// of Jupiter as seen from the Sun; while the shadow misses the globe it is the
// point of the Sun's limb of the globe nearest the shadow's line.
struct SatelliteGeometry {
  SatellitePosition fromEarth[kMoonCount];
  SatellitePosition fromSun[kMoonCount];
  SatellitePosition shadowFromEarth[kMoonCount];
};

// The views of one moon, as above.
struct MoonViews {
  SatellitePosition fromEarth, fromSun, shadowFromEarth;
};

// The four moons at Universal-Time Julian day jdUT.
SatelliteGeometry ComputeSatelliteGeometry(double jdUT);

// The four moons at Julian Ephemeris Day jde (TT), with Jupiter's sight for
// that moment given.
SatelliteGeometry SatelliteGeometryAt(double jde, const JupiterSight& sight);

// One moon (1..4) at jde: the event search evaluates only the moon it follows.
MoonViews MoonViewsAt(int moon, double jde, const JupiterSight& sight);

// How Jupiter's globe is turned toward the Earth at one observed moment, in
// the theory's own frame of Jupiter's equator (so that the moons' x and y turn
// onto the sky with it):
//   poleAngle      the position angle of Jupiter's north pole: from the
//                  celestial north (mean equator of date, obliquity by Meeus
//                  equation 22.2) toward the east, radians -pi..pi;
//   earthLatitude  the Earth's planetocentric latitude on Jupiter, radians
//                  (positive: Jupiter's north pole tipped toward the Earth).
// A moon's offset toward the sky's east is -x cos P + y sin P, toward the
// celestial north x sin P + y cos P.
struct GlobeOrientation {
  double poleAngle = 0;
  double earthLatitude = 0;
};
GlobeOrientation GlobeOrientationAt(double jde, const JupiterSight& sight);

// The semi-axes of Jupiter's disk in the theory's unit of length (the
// equatorial radius 71398 km of the theory E5): the IAU radii at the 1-bar
// level, 71492 km equatorial and 66854 km polar (Archinal et al., Report of
// the IAU Working Group on Cartographic Coordinates and Rotational Elements:
// 2015). Meeus's y factor 1.071374 stands for a polar radius of 66641 km;
// with it Callisto's passages near the poles come out a few minutes shorter
// than the published ones. The pole's tilt to the sky, never above 4 degrees,
// changes the polar semi-axis by less than 0.04 % and is left out.
constexpr double kDiskEquatorialRadius = 71492.0 / 71398.0;
constexpr double kDiskPolarRadius = 66854.0 / 71398.0;
