#include "sky/altitude_crossings.h"

#include <algorithm>
#include <cmath>

#include "nova/nova.h"
#include "numeric/root_between.h"
#include "numeric/within_turn.h"
#include "sky/altitudes.h"
#include "sky/sky_positions.h"

namespace {

constexpr double kSiderealDegreesPerDay = 360.98564736629;  // the Earth's turn against the stars
// The bodies' mean motion in right ascension, degrees per day: the hour angle
// grows by the sidereal turn less this. Jupiter's varies between about -0.15
// (retrograde) and 0.25; a piece's end off by minutes changes nothing.
constexpr double kSunRightAscensionPerDay = 0.9856;
constexpr double kJupiterRightAscensionPerDay = 0.083;
constexpr double kRootToleranceDays = 1.0 / 86400;  // a second
constexpr double kRootToleranceDegrees = 1e-6;     // far below a second's motion
constexpr int kCulminationSteps = 3;      // each leaves well under a second after the first
constexpr int kMostPieces = 24;           // three days hold at most 14 culminations of the Sun

double HourAngleRatePerDay(SkyBody body) {
  return kSiderealDegreesPerDay -
         (body == SkyBody::kSun ? kSunRightAscensionPerDay : kJupiterRightAscensionPerDay);
}

EquatorialPosition PositionOf(SkyBody body, double ut) {
  return body == SkyBody::kSun ? SkyTracks.sun.At(ut) : SkyTracks.jupiter.At(ut);
}

// a folded into -180..180 degrees.
double Folded(double a) {
  double d = WithinTurn(a);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

double Unfolded(double a) {
  const double d = WithinTurn(a);
  return d < 0 ? d + 360 : d;
}

bool AtLeast(double value) { return value >= 0; }

double HourAngleOf(const EquatorialPosition& p, const Site& site, double greenwichSiderealHours) {
  return Unfolded(greenwichSiderealHours * 15 + site.longitude - p.rightAscension);
}

}  // namespace

double BodyHourAngle(SkyBody body, const Site& site, double ut) {
  return HourAngleOf(PositionOf(body, ut), site, NovaMeanSiderealTime(ut));
}

double BodyAltitude(SkyBody body, const Site& site, double ut) {
  return GeometricAltitude(PositionOf(body, ut), site, NovaMeanSiderealTime(ut));
}

AltitudeCrossings FindAltitudeCrossings(SkyBody body, const Site& site, double altitude,
                                        const TimeSpan& span) {
  AltitudeCrossings result;
  const double start = span.fromUt;
  const double end = std::min(span.untilUt, start + kLongestCrossingSpanDays);
  auto f = [&](double ut) { return BodyAltitude(body, site, ut) - altitude; };
  // The start's position and sidereal time give both its altitude and its
  // hour angle.
  const EquatorialPosition atStart = PositionOf(body, start);
  const double siderealAtStart = NovaMeanSiderealTime(start);
  double previous = start;
  double fPrevious = GeometricAltitude(atStart, site, siderealAtStart) - altitude;
  result.startsAbove = AtLeast(fPrevious);
  if (!(end > start) || !std::isfinite(fPrevious)) return result;

  // The piece ends: the span's, and each culmination (hour angle a multiple
  // of 180 degrees) between them.
  const double rate = HourAngleRatePerDay(body);
  const double firstTurn = 180 - std::fmod(HourAngleOf(atStart, site, siderealAtStart), 180.0);
  for (int piece = 0; piece < kMostPieces; ++piece) {
    const double next = std::min(end, start + (firstTurn + 180.0 * piece) / rate);
    if (next <= previous) continue;
    const double fNext = f(next);
    if (AtLeast(fNext) != AtLeast(fPrevious) &&
        result.count < static_cast<int>(result.at.size())) {
      const double root = RootBetween(f, previous, fPrevious, next, fNext, kRootToleranceDays, kRootToleranceDegrees);
      result.at[static_cast<std::size_t>(result.count++)] = {root, AtLeast(fNext)};
    }
    previous = next;
    fPrevious = fNext;
    if (next >= end) break;
  }
  return result;
}

double FirstUpperCulmination(SkyBody body, const Site& site, const TimeSpan& span) {
  const double rate = HourAngleRatePerDay(body);
  const double hourAngle = BodyHourAngle(body, site, span.fromUt);
  double ut = span.fromUt + (hourAngle == 0 ? 0 : 360 - hourAngle) / rate;
  for (int step = 0; step < kCulminationSteps; ++step) {
    ut -= Folded(BodyHourAngle(body, site, ut)) / rate;
  }
  if (ut < span.fromUt && ut > span.fromUt - 0.5 / rate) ut += 360 / rate;  // a hair before the start
  return span.Contains(ut) ? ut : span.fromUt - 1;
}

double GeometricForApparent(double apparentAltitude) {
  // The lift changes far slower than the altitude, so the fixed point
  // g = apparent - lift(g) settles in a few steps. The last answer is kept:
  // one limit is asked for again and again.
  static double lastApparent = std::nan(""), lastGeometric = 0;
  if (apparentAltitude == lastApparent) return lastGeometric;
  double g = apparentAltitude;
  for (int step = 0; step < 40; ++step) {
    const double next = apparentAltitude - RefractionLift(g);
    if (std::fabs(next - g) < 1e-10) {
      g = next;
      break;
    }
    g = next;
  }
  lastApparent = apparentAltitude;
  lastGeometric = g;
  return g;
}

ObservingSpans FindObservingSpans(const Site& site, const ObservingLimits& limits, const TimeSpan& span) {
  const AltitudeCrossings jupiter = FindAltitudeCrossings(
      SkyBody::kJupiter, site, GeometricForApparent(limits.MinJupiterAltitude), span);
  const AltitudeCrossings sun = FindAltitudeCrossings(SkyBody::kSun, site, limits.MaxSunAltitude, span);
  return ObservingSpansFrom(jupiter, sun, span);
}

ObservingSpans ObservingSpansFrom(const AltitudeCrossings& jupiter, const AltitudeCrossings& sun, const TimeSpan& span) {
  ObservingSpans spans;
  auto add = [&spans](double from, double until) {
    if (spans.count < static_cast<int>(spans.at.size())) spans.at[static_cast<std::size_t>(spans.count++)] = {from, until};
  };
  // Walk through both bodies' crossings in time order: Jupiter's "rising"
  // opens its condition, the Sun's closes its own.
  bool jupiterHigh = jupiter.startsAbove;
  bool sunLow = !sun.startsAbove;
  bool open = jupiterHigh && sunLow;
  double openedAt = span.fromUt;
  int j = 0, s = 0;
  while (j < jupiter.count || s < sun.count) {
    const bool takeJupiter =
        s >= sun.count || (j < jupiter.count && jupiter.at[static_cast<std::size_t>(j)].ut <=
                                                    sun.at[static_cast<std::size_t>(s)].ut);
    const AltitudeCrossing& c =
        takeJupiter ? jupiter.at[static_cast<std::size_t>(j++)] : sun.at[static_cast<std::size_t>(s++)];
    if (takeJupiter) {
      jupiterHigh = c.rising;
    } else {
      sunLow = !c.rising;
    }
    const bool nowOpen = jupiterHigh && sunLow;
    if (nowOpen && !open) openedAt = c.ut;
    if (!nowOpen && open) add(openedAt, c.ut);
    open = nowOpen;
  }
  if (open) add(openedAt, std::max(openedAt, span.untilUt));
  return spans;
}
