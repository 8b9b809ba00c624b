// The observing rule's limits as the settings give them.
#pragma once

#include "sky/observability.h"

// MinJupiterAltitude, MaxSunAltitude and SpotWindowMinutes of the settings; a
// window outside 0..kMaxSpotWindowMinutes (a hand-edited file) is taken to
// the nearer end.
ObservingLimits ObservingLimitsInUse();
