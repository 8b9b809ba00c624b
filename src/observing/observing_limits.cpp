/*
 * Builds the observing limits from the settings: both altitudes as they stand, and the spot window
 * clamped to its range.
 */
#include "observing/observing_limits.h"

#include <algorithm>

#include "settings/settings.h"

ObservingLimits ObservingLimitsInUse() {
  const SettingsRecord& s = Settings;
  return ObservingLimits{static_cast<double>(s.MinJupiterAltitude), static_cast<double>(s.MaxSunAltitude),
                         std::clamp(static_cast<double>(s.SpotWindowMinutes), 0.0, kMaxSpotWindowMinutes)};
}
