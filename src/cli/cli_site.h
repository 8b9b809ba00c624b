// quorvale-cli site: the observer's site in use and where it comes from.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

int RunSite(const CliRequest& request, std::ostream& out, std::ostream& err);
