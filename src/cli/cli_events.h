// quorvale-cli events: the Galilean moons' events (transits, shadows,
// occultations, eclipses) over local days, with each event's sky at the
// site, optionally merged with the Great Red Spot's transits.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "observing/moon_events_night.h"

int RunEvents(const CliRequest& request, std::ostream& out, std::ostream& err);

// One moon event as the list shows it: its JSON object ({ "utc", "local",
// "moon", "event", "visible", "jupiterAltitude", "sunAltitude", "observable" })
// and its line of text ("2026-12-13 21:14  Io transit begins (Jupiter 38°, ...)").
nlohmann::ordered_json MoonEventJson(const ObservedEvent& event);
std::string MoonEventText(const ObservedEvent& event);
