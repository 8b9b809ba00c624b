// The astronomy the program takes from libnova (Debian libnova-dev): the
// places of Jupiter, the Sun and the Earth (VSOP87 (Bretagnon and Francou
// 1988), Meeus, Astronomical Algorithms (1998), chapter 25), precession
// (chapter 21), sidereal time (chapter 12), horizontal coordinates (chapter
// 13) and refraction (chapter 16), in plain types of our own. Angles are
// degrees, distances astronomical units, Julian days as libnova takes them.
//
// libnova is a module of its own (quorvale-nova.so): the program loads it
// when it first computes the sky and lets it go whenever it is at rest
// (ReleaseModulesAtRest), since its tables take half a megabyte of memory and
// the sky is computed once a day. This header is all the rest of the program
// sees of it. Without the module every value is NaN.
#pragma once

#include <string>

struct NovaEquatorial {
  double rightAscension = 0;  // degrees
  double declination = 0;     // degrees
};

struct NovaHeliocentric {
  double longitude = 0;     // degrees, ecliptic and equinox of J2000.0
  double latitude = 0;      // degrees
  double radiusVector = 0;  // astronomical units
};

// Geocentric places referred to J2000.0 (with light time; the Sun with aberration).
NovaEquatorial NovaJupiterEquatorial(double jd);
NovaEquatorial NovaSunEquatorial(double jd);
// A place carried by precession from the equinox of fromJd to that of toJd.
NovaEquatorial NovaPrecessed(const NovaEquatorial& position, double fromJd, double toJd);
NovaHeliocentric NovaEarthHeliocentric(double jd);
NovaHeliocentric NovaJupiterHeliocentric(double jd);

// Mean sidereal time at Greenwich, hours.
double NovaMeanSiderealTime(double jd);
// The altitude of a place seen from a site (longitude east positive) when
// the sidereal time at Greenwich is `siderealHours`.
double NovaAltitude(const NovaEquatorial& position, double longitude, double latitude, double siderealHours);
// Refraction at an apparent altitude, degrees, for a pressure (hPa) and a
// temperature (degrees C).
double NovaRefraction(double altitude, double pressureHectopascals, double temperatureCelsius);

// Why libnova is not at hand (its module could not be loaded); empty when it is.
std::string NovaProblem();
