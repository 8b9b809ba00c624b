#include "cli/cli_start.h"

#include <ctime>

#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/observing_site.h"
#include "platform/files/clock.h"
#include "platform/files/file_io.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "shell/shell_state.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

std::string UseSettingsFile(const std::optional<std::string>& file) {
  if (file) {
    SettingsPath = *file;
  } else {
    BuildSettingsPath();
  }
  const std::string named =
      (file ? "--settings \"" : "settings file \"") + SettingsPath + "\": ";
  // The profile functions read an unreadable file as a missing one; the
  // user would then silently get the defaults instead of their settings. A
  // folder, a FIFO, a device or a file larger than 1 MiB is refused unread.
  std::string bytes;
  FileOutcome why;
  const FileReadResult read = ReadWholeFile(SettingsPath, bytes, &why);
  if (read == FileReadResult::Failed) {
    return named + DescribeFileProblem(why) + "; expected a readable settings file";
  }
  // A file named on purpose that is not there is a mistake (a typing error
  // would otherwise give the defaults without a word); the folder's own
  // QUORVALE.INI may be absent, as before a first run.
  if (read == FileReadResult::Missing && file) return named + "no such file; expected a readable settings file";
  return {};
}

std::string StopClockAt(const CalendarMoment& moment) {
  std::tm local{};
  local.tm_year = moment.date.year - 1900;
  local.tm_mon = moment.date.month - 1;
  local.tm_mday = moment.date.day;
  local.tm_hour = moment.hour;
  local.tm_min = moment.minute;
  local.tm_sec = moment.second;
  std::int64_t seconds = 0;
  const std::string shown = "--at \"" + FormatCalendarMoment(moment) + "\": ";
  if (!FromLocalTime(local, seconds)) {
    return shown + "cannot be represented in the system's time zone";
  }
  // A wall-clock time in the hour that a change to summer time skips comes
  // back from the zone rules as another time: refuse it rather than guess.
  const std::tm back = ToLocalTime(seconds);
  if (back.tm_year != local.tm_year || back.tm_mon != local.tm_mon ||
      back.tm_mday != local.tm_mday || back.tm_hour != local.tm_hour ||
      back.tm_min != local.tm_min || back.tm_sec != local.tm_sec) {
    return shown + "this local time does not exist in the system's time zone (TZ); "
                   "expected an existing local date and time";
  }
  UseVirtualClock(seconds);
  return {};
}

void StopClockNow() { UseVirtualClock(ReadCalendarTime()); }

CalendarDate ClockDate() {
  const std::tm local = ToLocalTime(ReadCalendarTime());
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void ApplyGrsOverride(const GrsOverride& grs) {
  if (!grs.longitude) return;
  Settings.GRSLongitude = *grs.longitude;
  Settings.GRSMeasuredOn.Assign(grs.measuredOn ? FormatCalendarDate(*grs.measuredOn) : std::string());
  Settings.GRSDriftPerMonth = grs.driftPerMonth.value_or(0.0);
}

void LoadSettingsForRun(const GrsOverride& grs, const std::optional<Site>& site) {
  LoadSettings();
  ApplyGrsOverride(grs);
  if (site) {
    UseSiteForRun(*site);
  } else {
    ForgetSiteForRun();
  }
}

void RefreshLikeStartUp() {
  ResetRefreshState();  // spot phase 1, no icon chosen yet
  SetMoonScale();
  MainWindow = kNoWindow;  // the title is computed, never shown
  ReadLocalClock();
  ResetTransitTable();
  Refresh();
}
