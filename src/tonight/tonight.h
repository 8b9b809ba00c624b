// Tonight at the site: the model of one night for the Tonight view and
// `quorvale-cli tonight`. A night runs from the local noon before to the
// local noon after, so it is never cut at midnight; the night of a date D is
// the one that begins at noon on D. It holds the night's times and observing
// windows (sky/night.h), the Great Red Spot's transits inside it each with
// its viewing window (sky/viewing_window.h), and the moons' events inside it
// with their sky. The view at an instant is eyepiece.h's.
//
// Instants are Julian days in Universal Time. Local clock times come from
// LocalSecondsOf (observing_night.h), in the zone the settings give.
#pragma once

#include <optional>
#include <vector>

#include "observing/moon_events_night.h"
#include "observing/observing_site.h"
#include "sky/night.h"
#include "sky/observability.h"
#include "time/calendar_date.h"

struct TonightTransit {
  double ut = 0;   // the transit of the central meridian, Julian day UT
  TransitSky sky;  // altitudes at the instant; observable and `seen`, its viewing window's good part
};

struct Tonight {
  CalendarDate date;               // the local date the night begins on
  ObservingSite site;              // the site in use; without one the sky is unknown
  ObservingLimits limits;          // from the settings
  SkyNight sky;                    // sky.span: local noon on `date` to local noon the day after;
                                   // times and windows empty without a site
  double midnightUt = 0;           // the local midnight inside the span, Julian day UT
  std::vector<TonightTransit> transits;  // inside sky.span, in time order
  std::vector<ObservedEvent> events;     // the moons' events inside sky.span, in time order
};

// The local noon that begins the night of `date`, Julian day UT, in the zone
// the settings give.
double LocalNoonUt(CalendarDate date);

// The night under way at the instant ut, or this evening's: the date whose
// local noon is the last one at or before ut.
CalendarDate TonightDateAt(double ut);

// The night of `date` with the settings and the site in use.
Tonight BuildTonight(CalendarDate date);

// The instant to show when none is asked for: nowUt when it lies inside the
// night; else the middle of the longest observing window; else local
// midnight (midnightUt).
double DefaultViewInstant(const Tonight& night, double nowUt);
