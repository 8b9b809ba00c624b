#include "cli/cli_grs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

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

// Hands the file's lines to the reader a piece at a time, so that memory
// stays small whatever the file holds; lines end in "\n", "\r\n" or "\r".
// A line longer than the reader takes is cut there and counted bad.
class TableLines {
 public:
  explicit TableLines(GrsTableReader& reader) : reader_(reader) {}

  void Take(std::string_view bytes) {
    for (const char c : bytes) {
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = c == '\r';
      if (c == '\n' || c == '\r') {
        EndLine();
      } else if (line_.size() < kGrsTableLongestLine) {
        line_ += c;
      } else {
        cut_ = true;
      }
    }
    started_ = started_ || !bytes.empty();
  }

  // The last line, when the text does not end with a line end (or is empty).
  void Finish() {
    if (!line_.empty() || cut_ || !started_) EndLine();
  }

 private:
  void EndLine() {
    reader_.AddLine(line_, cut_);
    line_.clear();
    cut_ = false;
  }

  GrsTableReader& reader_;
  std::string line_;
  bool cut_ = false;
  bool afterCr_ = false;
  bool started_ = false;
};

// Reads the table without following it into a device or a pipe that would
// block; a message when it cannot be had.
std::string ReadTable(const std::string& path, GrsTableReader& reader) {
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
    TableLines lines(reader);
    char buffer[64 * 1024];
    for (off_t left = info.st_size; left > 0;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      lines.Take(std::string_view(buffer, static_cast<std::size_t>(got)));
      left -= got;
    }
    lines.Finish();
  }
  close(fd);
  return problem;
}

int FitTable(const std::string& path, std::ostream& out, std::ostream& err) {
  GrsTableReader reader;
  if (const std::string problem = ReadTable(path, reader); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  const GrsTableFit fit = reader.Finish();
  for (const GrsTableProblem& problem : fit.problems) {
    err << path << ":" << problem.line << ": " << problem.message << "\n";
  }
  if (fit.moreProblems > 0) {
    err << path << ": " << fit.moreProblems << " more bad line" << (fit.moreProblems == 1 ? "" : "s")
        << " not shown\n";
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
  ReportRefusedSettings();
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
