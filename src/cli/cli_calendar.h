// quorvale-cli calendar: the spot's observable transits over local days (and
// the moons' observable events, with --events) as an iCalendar file for a
// calendar program: one event each (a transit lasting the part of its viewing
// window the site can see, a moon event its minute), with the altitudes in
// its description, times in UTC, an alarm ahead of it, and a UID that names
// the same transit or event on every run, so that importing a newer file
// updates the events instead of doubling them.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

int RunCalendar(const CliRequest& request, std::ostream& out, std::ostream& err);
