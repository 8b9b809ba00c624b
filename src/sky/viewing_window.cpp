#include "sky/viewing_window.h"

#include <algorithm>
#include <cmath>

#include "sky/altitude_crossings.h"

namespace {

constexpr double kMinutesPerDay = 1440;
// No body's altitude changes faster than the sky turns: 360.99 degrees a day
// is 0.2507 degrees a minute. Refraction's part of Jupiter's apparent
// altitude changes by at most its size near the horizon, 0.6 degrees.
constexpr double kMostDegreesPerMinute = 0.26;
constexpr double kRefractionSlack = 0.6;

}  // namespace

std::optional<TimeSpan> TransitViewingWindow(const Site& site, const ObservingLimits& limits, double transitUt,
                                             const SkyAltitudes& atTransit) {
  if (!std::isfinite(transitUt)) return std::nullopt;
  const double minutes = std::isnan(limits.SpotWindowMinutes) ? 0 : limits.SpotWindowMinutes;
  const double halfMinutes = std::clamp(minutes, 0.0, kMaxSpotWindowMinutes);
  if (halfMinutes == 0) {
    // The rule at the instant, as the altitudes there give it.
    if (!IsObservable(atTransit.jupiterAltitude, atTransit.sunAltitude, limits.MinJupiterAltitude,
                      limits.MaxSunAltitude)) {
      return std::nullopt;
    }
    return TimeSpan{transitUt, transitUt};
  }
  // Too far from either limit to reach it within the window: the day's
  // transits, and those with Jupiter far below the horizon, cost one look.
  const double reach = kMostDegreesPerMinute * halfMinutes + kRefractionSlack;
  if (atTransit.sunAltitude > limits.MaxSunAltitude + reach ||
      atTransit.jupiterAltitude < limits.MinJupiterAltitude - reach) {
    return std::nullopt;
  }
  const double halfDays = halfMinutes / kMinutesPerDay;
  // Too far inside both limits to leave them within the window: the whole
  // window is observable, as the search would find it.
  if (atTransit.sunAltitude < limits.MaxSunAltitude - reach &&
      atTransit.jupiterAltitude > limits.MinJupiterAltitude + reach) {
    return TimeSpan{transitUt - halfDays, transitUt + halfDays};
  }
  // A body too far from its limit to reach it within the window crosses it
  // nowhere there, as its search would find: only the other one is searched.
  const TimeSpan window{transitUt - halfDays, transitUt + halfDays};
  const bool sunStaysDown = atTransit.sunAltitude < limits.MaxSunAltitude - reach;
  const bool jupiterStaysUp = atTransit.jupiterAltitude > limits.MinJupiterAltitude + reach;
  AltitudeCrossings jupiter, sun;
  jupiter.startsAbove = true;
  if (!jupiterStaysUp) {
    jupiter = FindAltitudeCrossings(SkyBody::kJupiter, site, GeometricForApparent(limits.MinJupiterAltitude), window);
  }
  if (!sunStaysDown) sun = FindAltitudeCrossings(SkyBody::kSun, site, limits.MaxSunAltitude, window);
  const ObservingSpans spans = ObservingSpansFrom(jupiter, sun, window);
  std::optional<TimeSpan> longest;
  for (int i = 0; i < spans.count; ++i) {
    const TimeSpan& span = spans.at[static_cast<std::size_t>(i)];
    if (!longest || span.Days() > longest->Days()) longest = span;
  }
  return longest;
}

std::optional<TimeSpan> TransitViewingWindow(const Site& site, const ObservingLimits& limits, double transitUt) {
  if (!std::isfinite(transitUt)) return std::nullopt;
  return TransitViewingWindow(site, limits, transitUt, AltitudesAt(site, transitUt));
}
