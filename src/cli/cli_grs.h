// quorvale-cli grs: the spot's longitude in use and where it comes from; with
// --table, the three settings lines fitted to a table of measured longitudes.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

int RunGrs(const CliRequest& request, std::ostream& out, std::ostream& err);
