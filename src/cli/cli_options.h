// quorvale-cli's command line: the commands, their options, and the local
// dates and times they take. Pure functions, so that they can be tested
// without running anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/site.h"
#include "time/calendar_date.h"
#include "tonight/view_orientation.h"

enum class CliCommand { Help, Version, Status, Transits, Icon, Grs, Site, Events, Autostart, Tonight, Calendar };

// What `autostart` is asked to do with the desktop's autostart entry.
enum class AutostartAction { On, Off, Status };

// The spot's longitude given on the command line: --grs fixes it for the run;
// with --grs-measured (and --grs-drift) it follows the drift from that date.
struct GrsOverride {
  std::optional<std::int32_t> longitude;  // whole degrees 0..359
  std::optional<CalendarDate> measuredOn;
  std::optional<double> driftPerMonth;    // degrees per month, -10..10
};

// A local date and wall-clock time, as the user's clock shows it.
struct CalendarMoment {
  CalendarDate date;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const CalendarMoment&) const = default;
};

// The largest number of days one transit list may cover (about ten years).
constexpr int kMaxTransitDays = 3660;
constexpr int kMaxPngScale = 64;
// The longest alarm ahead of a calendar event, minutes (a day).
constexpr int kMaxAlarmMinutes = 1440;

struct CliRequest {
  CliCommand command = CliCommand::Help;
  std::optional<CalendarMoment> at;         // status, icon, tonight: the moment; now when absent
  std::optional<CalendarDate> from;         // transits, events, calendar: the first day; today when absent
  int days = 7;                             // transits (events 1, calendar 30): how many days, 1..kMaxTransitDays
  std::optional<std::string> settingsFile;  // QUORVALE.INI in the current folder when absent
  GrsOverride grs;                          // the spot's longitude for this run only
  bool json = false;
  std::string pngFile;                      // icon: where the picture goes
  bool restored = false;                    // icon: the status page instead of the icon
  int scale = 1;                            // icon: each pixel becomes scale x scale
  AutostartAction autostart = AutostartAction::Status;
  std::string tableFile;                    // grs: a table of measured longitudes to fit
  std::optional<Site> site;                 // status, transits: the observer's site for this run
  bool observableOnly = false;              // transits, events: only what the site can see
  bool withGrs = false;                     // events: the spot's transits among them
  std::optional<CalendarDate> date;         // tonight: the night that begins on this local date
  std::optional<ViewOrientation> orientation;  // tonight: the eyepiece's; the settings' when absent
  bool withEvents = false;                  // calendar: the moons' observable events too
  std::optional<int> alarmMinutes;          // calendar: the alarm ahead of each event; the reminder settings when absent
  std::string outputFile;                   // calendar: where it goes; standard output when empty
};

// What the command line asks for, or a one-line message naming the argument
// at fault and what it should be.
struct CliParseResult {
  std::optional<CliRequest> request;
  std::string error;
};

// args: the arguments after the program's name.
CliParseResult ParseCommandLine(const std::vector<std::string>& args);

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD HH:MM" (on the minute), a date that
// exists and a time of 00:00:00..23:59:59.
std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text);

// "1994-07-16 16:00:00".
std::string FormatCalendarMoment(const CalendarMoment& moment);

// What --help prints: every command and option.
std::string UsageText();
