// A transit's viewing window: the Great Red Spot is well placed for
// SpotWindowMinutes either side of its transit of the central meridian, so a
// transit is worth a look when some part of [transit - W, transit + W] lies
// inside an observing window (night.h). That part is the time to look.
//
// A transit at 22:00 with Jupiter rising through 15 degrees at 22:41 and a
// window of 50 minutes is observable, seen 22:41 to 22:50. With a window of 0
// minutes the rule is the observing rule at the transit's instant.
#pragma once

#include <optional>

#include "sky/altitudes.h"
#include "sky/observability.h"
#include "sky/site.h"
#include "sky/time_span.h"

// The part of the transit's viewing window inside the observing windows
// (Julian days, UT); none when no part is. Should that part fall apart in two
// (Jupiter dipping under the limit and back within the window, close to a
// pole), the longer piece is given. transitUt: Julian day, UT.
std::optional<TimeSpan> TransitViewingWindow(const Site& site, const ObservingLimits& limits,
                                             double transitUt);

// The same with the altitudes at the transit already at hand (AltitudesAt).
std::optional<TimeSpan> TransitViewingWindow(const Site& site, const ObservingLimits& limits, double transitUt,
                                             const SkyAltitudes& atTransit);
