// Running one parsed command of quorvale-cli.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;    // the PNG or the autostart entry could not be written
constexpr int kExitBadInput = 2;  // bad arguments, a settings file that cannot be read, a PNG target refused

// Runs the command; results go to out, one-line messages to err (without the
// program's name). Returns the exit status.
int RunCliRequest(const CliRequest& request, std::ostream& out, std::ostream& err);
