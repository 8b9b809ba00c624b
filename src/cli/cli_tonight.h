// quorvale-cli tonight: the night at the site (its times, the observing
// windows), the Great Red Spot's transits with their viewing windows, the
// moons' events, and the eyepiece view at one instant, as text or as one
// JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "tonight/eyepiece.h"
#include "tonight/tonight.h"
#include "tonight/view_orientation.h"

int RunTonight(const CliRequest& request, std::ostream& out, std::ostream& err);

// The night and the view as text for a reader (UTF-8), and as the JSON object
// of `tonight --json`: { "date", "site", "sunset", "sunrise", "dusk", "dawn",
// "jupiterRise", "jupiterCulmination", "jupiterSet", "observingWindow",
// "transits", "events", "view" }, every instant "YYYY-MM-DDTHH:MM:SSZ" or null.
std::string TonightText(const Tonight& night, const EyepieceView& view, ViewOrientation orientation);
nlohmann::ordered_json TonightJson(const Tonight& night, const EyepieceView& view, ViewOrientation orientation);
