// Runs the built quorvale-cli as a user would: in a given folder, with a
// given time zone (and, for a test run by the superuser, as another user; and
// with more environment variables set, an empty value unsetting one),
// capturing what it prints and its exit status.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/temp_folder.h"

struct CliRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
  long maxResidentKb = 0;  // the most memory it held (getrusage's ru_maxrss)
};

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& folder,
                     const std::string& zone = "America/New_York",
                     std::optional<uid_t> user = std::nullopt,
                     const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  TempFolder capture;  // apart from folder, so that the run's folder stays as it was
  const std::string outPath = capture.Path("out");
  const std::string errPath = capture.Path("err");
  std::vector<std::string> argv{QUORVALE_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());

  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (user && (setgid(*user) != 0 || setuid(*user) != 0)) _exit(126);
    setenv("TZ", zone.c_str(), 1);
    for (const auto& [name, value] : environment) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> raw;
    for (std::string& arg : argv) raw.push_back(arg.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  CliRun run;
  int wstatus = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &wstatus, 0, &usage) == child && WIFEXITED(wstatus)) {
    run.status = WEXITSTATUS(wstatus);
  }
  run.maxResidentKb = usage.ru_maxrss;
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  return run;
}

// The lines of a text, without their "\n".
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
