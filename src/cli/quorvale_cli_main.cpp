// quorvale-cli: Quorvale's computations on the command line (status, transit
// lists, JSON, icon pictures), and whether Quorvale starts with the desktop.
// It shares the program's code and settings file but never its
// single-instance lock, so it runs beside a running Quorvale.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CliParseResult parsed = ParseCommandLine(args);
  if (!parsed.request) {
    std::cerr << "quorvale-cli: " << parsed.error << "\n";
    return kExitBadInput;
  }
  std::ostringstream messages;
  const int status = RunCliRequest(*parsed.request, std::cout, messages);
  // Every line of the messages is the program's own.
  std::istringstream lines(messages.str());
  for (std::string line; std::getline(lines, line);) std::cerr << "quorvale-cli: " << line << "\n";
  std::cout.flush();
  return std::cout.good() ? status : kExitFailed;
}
