#include "sky/viewing_window.h"

#include <algorithm>
#include <cmath>

#include "sky/altitude_crossings.h"
#include "sky/altitudes.h"

namespace {

constexpr double kMinutesPerDay = 1440;

}  // namespace

std::optional<TimeSpan> TransitViewingWindow(const Site& site, const ObservingLimits& limits,
                                             double transitUt) {
  if (!std::isfinite(transitUt)) return std::nullopt;
  const double minutes = std::isnan(limits.SpotWindowMinutes) ? 0 : limits.SpotWindowMinutes;
  const double halfDays = std::clamp(minutes, 0.0, kMaxSpotWindowMinutes) / kMinutesPerDay;
  if (halfDays == 0) {
    // The rule at the instant, as the altitudes there give it.
    const SkyAltitudes sky = AltitudesAt(site, transitUt);
    if (!IsObservable(sky.jupiterAltitude, sky.sunAltitude, limits.MinJupiterAltitude, limits.MaxSunAltitude)) {
      return std::nullopt;
    }
    return TimeSpan{transitUt, transitUt};
  }
  const ObservingSpans spans = FindObservingSpans(site, limits, {transitUt - halfDays, transitUt + halfDays});
  std::optional<TimeSpan> longest;
  for (int i = 0; i < spans.count; ++i) {
    const TimeSpan& span = spans.at[static_cast<std::size_t>(i)];
    if (!longest || span.Days() > longest->Days()) longest = span;
  }
  return longest;
}
