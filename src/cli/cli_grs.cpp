#include "cli/cli_grs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_start.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/grs_table.h"
#include "platform/files/clock.h"
#include "settings/grs_measurement.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "text/number_text.h"

namespace {

// A table of measurements is a small text file; anything larger is not one.
constexpr off_t kLargestTable = 4 * 1024 * 1024;

// Reads the table without following it into a device or a pipe that would
// block; a message when it cannot be had.
std::string ReadTable(const std::string& path, std::string& text) {
  const std::string named = "--table \"" + path + "\": ";
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return named + "cannot be opened (" + std::strerror(errno) + ")";
  struct stat info {};
  std::string problem;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = named + "is not a regular file; expected a text file of measurements";
  } else if (info.st_size > kLargestTable) {
    problem = named + "is larger than 4 MiB; expected a text file of measurements";
  } else {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t got = read(fd, text.data() + done, text.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    text.resize(done);
  }
  close(fd);
  return problem;
}

int FitTable(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string text;
  if (const std::string problem = ReadTable(path, text); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  const GrsTableFit fit = FitGrsTable(text);
  for (const GrsTableProblem& problem : fit.problems) {
    err << path << ":" << problem.line << ": " << problem.message << "\n";
  }
  if (!fit.problems.empty()) return kExitBadInput;
  if (!fit.fitted) {
    err << path << ": " << fit.failure << "\n";
    return kExitBadInput;
  }
  out << "GRSLongitude=" << fit.longitude << "\n"
      << "GRSMeasuredOn=" << FormatCalendarDate(fit.latest) << "\n"
      << "GRSDriftPerMonth=" << FormatGrsDrift(fit.driftPerMonth) << "\n";
  err << "fitted to " << fit.measurementsUsed << " measurements from " << FormatCalendarDate(fit.firstUsed)
      << " to " << FormatCalendarDate(fit.latest) << "\n";
  return kExitDone;
}

// A longitude of the settings as whole degrees of one turn, and what the
// file holds when that is something else (a hand-edited value).
std::string WholeDegrees(std::int32_t longitude) {
  const std::string reduced = FormatFixed(std::fmod(std::round(ReduceLongitude(longitude)), 360.0), 0);
  return reduced == FormatInteger(longitude) ? reduced : reduced + " (written " + FormatInteger(longitude) + ")";
}

// Where the settings in use come from, in words.
std::string Source(bool fileExists) {
  return fileExists ? "from " + SettingsPath : "shipped with Quorvale: there is no settings file " + SettingsPath;
}

}  // namespace

int RunGrs(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (!request.tableFile.empty()) return FitTable(request.tableFile, out, err);

  std::string problem = UseSettingsFile(request.settingsFile);
  if (problem.empty()) problem = request.at ? StopClockAt(*request.at) : std::string();
  if (!problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  if (!request.at) StopClockNow();
  const bool fileExists = SettingsFileExists();
  LoadSettings();
  const CalendarDate today = ClockDate();
  out << "GRS longitude in use on " << FormatCalendarDate(today) << ": "
      << FormatFixed(GrsLongitudeOn(today), 1) << " degrees System II\n";
  const std::optional<CalendarDate> measuredOn = GrsMeasurementDate();
  if (!measuredOn) {
    out << "a fixed " << WholeDegrees(Settings.GRSLongitude) << " degrees without a date of measurement ("
        << Source(fileExists) << "); give GRSMeasuredOn and GRSDriftPerMonth to follow the spot's drift\n";
    return kExitDone;
  }
  const std::string drift = FormatGrsDrift(Settings.GRSDriftPerMonth);
  out << WholeDegrees(Settings.GRSLongitude) << " degrees measured on " << FormatCalendarDate(*measuredOn) << ", drifting "
      << (drift[0] == '-' ? "" : "+") << drift << " degrees a month (" << Source(fileExists) << ")\n";
  FixedText<80> age;
  WriteGrsAgeLine(today, age);
  if (!age.Empty()) out << ReaderLine(age.View()) << "\n";
  return kExitDone;
}
