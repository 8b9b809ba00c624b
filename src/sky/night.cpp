/*
 * Fills one night from three crossing searches over the same span: the Sun at the sunset altitude,
 * the Sun at MaxSunAltitude, and Jupiter at its horizon altitude. Each time is the first crossing
 * of its direction, so a sunrise can come before the sunset when the span starts in darkness. The
 * culmination is kept only inside the span and above the horizon, and the windows come from a
 * search of their own.
 */
#include "sky/night.h"

#include "sky/altitude_crossings.h"

namespace {

// The first crossing of the given direction, if any.
std::optional<double> First(const AltitudeCrossings& crossings, bool rising) {
  // The crossings are in time order, so the first match in the scan is the earliest moment of that
  // direction.
  for (int i = 0; i < crossings.count; ++i) {
    const AltitudeCrossing& c = crossings.at[static_cast<std::size_t>(i)];
    if (c.rising == rising) return c.ut;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TimeSpan> FindObservingWindows(const Site& site, const ObservingLimits& limits,
                                           const TimeSpan& span) {
  const ObservingSpans spans = FindObservingSpans(site, limits, span);
  // Only the first count entries of the fixed array are filled; they are copied into the vector in
  // order.
  return {spans.at.begin(), spans.at.begin() + spans.count};
}

SkyNight ComputeSkyNight(const Site& site, const ObservingLimits& limits, const TimeSpan& span) {
  SkyNight night;
  night.span = span;
  const AltitudeCrossings sunHorizon = FindAltitudeCrossings(SkyBody::kSun, site, kSunsetAltitude, span);
  const AltitudeCrossings sunLimit = FindAltitudeCrossings(SkyBody::kSun, site, limits.MaxSunAltitude, span);
  const AltitudeCrossings jupiterHorizon =
      FindAltitudeCrossings(SkyBody::kJupiter, site, kJupiterHorizonAltitude, span);
  night.times.sunset = First(sunHorizon, false);
  night.times.sunrise = First(sunHorizon, true);
  night.times.dusk = First(sunLimit, false);
  night.times.dawn = First(sunLimit, true);
  night.times.jupiterRise = First(jupiterHorizon, true);
  night.times.jupiterSet = First(jupiterHorizon, false);
  // When the span holds no upper culmination, the value comes back below span.fromUt, so the
  // Contains test leaves the time absent.
  const double culmination = FirstUpperCulmination(SkyBody::kJupiter, site, span);
  if (span.Contains(culmination) &&
      BodyAltitude(SkyBody::kJupiter, site, culmination) >= kJupiterHorizonAltitude) {
    night.times.jupiterCulmination = culmination;
  }
  night.observingWindows = FindObservingWindows(site, limits, span);
  return night;
}
