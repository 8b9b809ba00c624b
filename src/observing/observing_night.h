// The observer's night: which of the day's transits can be seen from the
// site (Jupiter high enough, the Sun low enough), the next observable transit
// up to 60 days ahead, and the status page's lines about them. Brought up to
// date by the refresh: the day's part when the day's table is built, the next
// observable transit when the one known has passed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "observing/observing_site.h"
#include "sky/observability.h"
#include "sky/transit_search.h"
#include "text/fixed_text.h"
#include "text/status_line_text.h"
#include "time/calendar_date.h"

struct ObservingNightRecord {
  ObservingSite site;
  ObservingLimits limits;
  std::array<TransitSky, 3> todaysSky{};  // parallel to the day's TransitTable
  int todaysCount = 0;
  bool searched = false;                  // the next observable transit was looked for
  std::optional<ObservedTransit> next;    // none: no observable transit within 60 days
  double nextLocalSeconds = 0;            // its local clock time, seconds since 1970 as if UTC
};
extern ObservingNightRecord ObservingNight;

// Status lines (Windows-1252), empty when there is nothing to say:
extern StatusLineText SiteLine;            // "Site: near New York, from your time zone (40.71°N 74.01°W)"
extern StatusLineText SkyLine;             // "Transits seen: 06:17 (Jupiter 38°, dark), 16:13 (-12°, light)"
extern StatusLineText NextObservableLine;  // "Next observable transit: Sun Dec 13 22:00, seen 21:10–22:50"

// The day's part anew (site, limits, the sky of each of the day's
// transits) and the next observable transit searched again. `nowUt` is the
// refresh's moment (Julian day, Universal Time).
void RebuildObservingNight(double nowUt);

// Searches again once the next observable transit's viewing window has
// passed; writes the status lines.
void AdvanceObservingNight(double nowUt);

// The transit instants (Julian days, UT) of the local day that begins at
// localMidnightUt, by the program's own model of the spot.
DayTransits ProgramTransitsOfDay(double localMidnightUt);

// The local clock time (hours west offset) of a UT instant, in the zone the
// settings give: broken down as if UTC.
std::int64_t LocalSecondsOf(double ut);

// Whole minutes (rounded up) from nowUt until the next observable transit's
// viewing window opens (its observable part, TransitSky::seen), or 0 while it
// is open: what the title's observable countdown shows. A window already
// passed counts as 1. Needs ObservingNight.next.
double MinutesToNextObservable(double nowUt);

// "seen 22:41\x9622:50" (Windows-1252, an en dash between): the local clock
// times of a transit's viewing window's observable part; "seen 22:41" when
// both fall in one minute.
FixedText<24> SeenText(const TimeSpan& seen);

// Forgets everything (program start; tests).
void ResetObservingNight();

// Whether the refresh looks ahead: for the next observable transit and for
// the moons' events (on by default). A list of many days' transits switches
// it off: each day's sky is all it needs.
void SetObservableSearch(bool enabled);
bool ObservableSearchEnabled();
