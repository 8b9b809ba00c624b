// How high Jupiter and the Sun stand above an observer's horizon, in degrees.
//
// Source: libnova's horizontal coordinates from the hour angle and its mean
// sidereal time (Meeus, Astronomical Algorithms, chapters 12 and 13), and its
// refraction formula (Bennett's, Meeus chapter 16). Positions are geocentric:
// the parallax at a site (Sun 0.0024 degrees, Jupiter less) is left out.
//
// - Jupiter's altitude is apparent: where the observer sees the planet, lifted
//   by refraction in a standard atmosphere (1010 hPa, 10 degrees C), about
//   0.06 degrees at 15 degrees high and 0.5 at the horizon. Below the horizon
//   the lift of 1 degree below it shrinks linearly to none at the nadir, so
//   the altitude stays continuous and within -90..90.
// - The Sun's altitude is geometric, its centre without refraction, as
//   twilight is reckoned (civil twilight ends at -6 degrees).
#pragma once

#include "sky/site.h"
#include "sky/sky_positions.h"

struct SkyAltitudes {
  double jupiterAltitude = 0;  // degrees, apparent
  double sunAltitude = 0;      // degrees, geometric
};

// Both altitudes at Julian day jdUt, from the interpolated positions of
// SkyPositionsAt.
SkyAltitudes AltitudesAt(const Site& site, double jdUt);

// Both altitudes from positions the caller already has.
SkyAltitudes AltitudesFrom(const SkyPositions& positions, const Site& site, double jdUt);

// Geometric altitude of a position seen from the site when the mean sidereal
// time at Greenwich is greenwichSiderealHours.
double GeometricAltitude(const EquatorialPosition& position, const Site& site,
                         double greenwichSiderealHours);

// Degrees that refraction lifts a body whose geometric altitude is given (the
// rule of the header above).
double RefractionLift(double geometricAltitude);
