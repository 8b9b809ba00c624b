#include "sky/viewing_window.h"

#include <algorithm>
#include <cmath>

#include "sky/altitude_crossings.h"

namespace {

constexpr double kMinutesPerDay = 1440;
// No body's altitude changes faster than the sky turns at the site's
// latitude: dh/dt = -w cos(latitude) sin(azimuth), w = 360.99 degrees a day,
// 0.2507 degrees a minute. The bodies' own motion in declination adds under
// 0.02 degrees within the window (the Sun's 0.4 degrees a day at most).
// Refraction's part of Jupiter's apparent altitude changes by at most its
// size near the horizon, 0.6 degrees.
constexpr double kMostDegreesPerMinute = 0.26;
constexpr double kDeclinationSlack = 0.02;
constexpr double kRefractionSlack = 0.6;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The most an altitude changes in a minute at the latitude. The last
// latitude's is kept: a list asks for one site again and again.
double MostDegreesPerMinuteAt(double latitude) {
  static double lastLatitude = std::nan(""), lastRate = 0;
  if (!(latitude == lastLatitude)) {
    lastRate = kMostDegreesPerMinute * std::fabs(std::cos(latitude * kRadiansPerDegree));
    lastLatitude = latitude;
  }
  return lastRate;
}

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
  const double reach = MostDegreesPerMinuteAt(site.latitude) * halfMinutes + kDeclinationSlack + kRefractionSlack;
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
