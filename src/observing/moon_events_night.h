// The moons' events around now, as the observer sees them: the events of a
// week from half a day ago (computed once a day, and again when the clock
// jumps or the site or its rule changes), each with Jupiter's and the Sun's
// altitude at the site and whether it is observable; the next observable
// event; the phenomena in progress; and the status page's lines about them.
// Between rebuilds a refresh only moves on past the events that have
// happened: nothing is computed per tick.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "moons/moon_events.h"
#include "sky/observability.h"
#include "sky/site.h"
#include "time/calendar_date.h"
#include "text/fixed_text.h"
#include "text/status_line_text.h"

struct ObservedEvent {
  MoonEvent event;
  TransitSky sky;       // with a site; all zero without one
  bool skyKnown = false;
};

struct MoonEventsNightRecord {
  double fromUt = 0, toUt = 0;        // the span of `events` (Julian days, UT)
  std::vector<ObservedEvent> events;  // in time order
  std::size_t nextIndex = 0;          // the first event not yet past
  // What the events were searched for: the moment, its local date, the site
  // and the rule of an observable instant.
  double searchedUt = 0;
  CalendarDate searchedOn;
  std::optional<Site> site;
  double minJupiterAltitude = 0, maxSunAltitude = 0;
};
extern MoonEventsNightRecord MoonEventsNight;

// Status lines (Windows-1252), empty when there is nothing to say:
extern StatusLineText NextEventLine;  // "Next: Io shadow transit begins 21:14"
extern StatusLineText EventsNowLine;  // "Now: Io transit, Europa shadow transit"

// How far ahead the events are computed, days.
constexpr double kMoonEventsAheadDays = 7;

// Computes the span's events anew for the moment nowUt (Julian day, UT).
void RebuildMoonEventsNight(double nowUt);

// Moves on to nowUt; rewrites the lines only when an event has passed.
void AdvanceMoonEventsNight(double nowUt);

// The next event after nowUt that can be seen and, with a site, is
// observable; without a site, the next visible one. Nothing when none is known.
const ObservedEvent* NextObservableEvent(double nowUt);

// The events of `fromUt` <= jdUT < `toUt` with their sky at `site` (none:
// no sky) by `limits`, for lists.
std::vector<ObservedEvent> ObserveMoonEvents(double fromUt, double toUt, const std::optional<Site>& site,
                                             const ObservingLimits& limits);

void ResetMoonEventsNight();
