// quorvale-cli events: the Galilean moons' events (transits, shadows,
// occultations, eclipses) over local days, with each event's sky at the
// site, optionally merged with the Great Red Spot's transits.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

int RunEvents(const CliRequest& request, std::ostream& out, std::ostream& err);
