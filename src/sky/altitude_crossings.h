// When Jupiter or the Sun passes a given altitude at a site, inside a span of
// at most a few days: the search under the night's times, the observing
// windows and the transits' viewing windows.
//
// Method: a body's altitude rises from its lower culmination (hour angle 180
// degrees) to its upper one (hour angle 0) and falls from there, the body's
// slow motion among the stars aside. The span is cut at its culminations, and
// on each piece an altitude is passed at most once, where its sign changes:
// found by regula falsi (Illinois variant) to about a second. Nothing is
// allocated.
#pragma once

#include <array>

#include "sky/observability.h"
#include "sky/site.h"
#include "sky/time_span.h"

enum class SkyBody { kJupiter, kSun };

// The longest span searched; a longer one is searched this far.
constexpr double kLongestCrossingSpanDays = 3;

// The geometric altitude of the body's centre (degrees) at Julian day ut (UT),
// from the interpolated positions of sky_positions.h.
double BodyAltitude(SkyBody body, const Site& site, double ut);

// Hour angle of the body at the site, degrees 0..360 (0: on the meridian, south
// of the zenith in the north, north of it in the south; 180: the lower
// culmination).
double BodyHourAngle(SkyBody body, const Site& site, double ut);

struct AltitudeCrossing {
  double ut = 0;        // Julian day, UT
  bool rising = false;  // the altitude becomes at least the given one; false: drops below it
};

struct AltitudeCrossings {
  std::array<AltitudeCrossing, 16> at{};
  int count = 0;
  bool startsAbove = false;  // at the span's start the altitude is at least the given one
};

// Where the body's geometric altitude passes `altitude` (degrees) inside span,
// in time order.
AltitudeCrossings FindAltitudeCrossings(SkyBody body, const Site& site, double altitude,
                                        const TimeSpan& span);

// Julian day of the body's first upper culmination (hour angle 0) inside span;
// none is given as a value below span.fromUt.
double FirstUpperCulmination(SkyBody body, const Site& site, const TimeSpan& span);

// The geometric altitude at which Jupiter's apparent altitude (altitudes.h:
// lifted by refraction) is `apparentAltitude`, degrees.
double GeometricForApparent(double apparentAltitude);

// The parts of a span in which the observing rule holds (Jupiter's apparent
// altitude at least limits.MinJupiterAltitude, the Sun's at most
// limits.MaxSunAltitude), in time order; a part reaching an end of the span
// is cut there.
struct ObservingSpans {
  std::array<TimeSpan, 16> at{};
  int count = 0;
};
ObservingSpans FindObservingSpans(const Site& site, const ObservingLimits& limits, const TimeSpan& span);

// The same from each body's crossings of its limit over the span (Jupiter's
// of MinJupiterAltitude, the Sun's of MaxSunAltitude), however found.
ObservingSpans ObservingSpansFrom(const AltitudeCrossings& jupiter, const AltitudeCrossings& sun, const TimeSpan& span);
