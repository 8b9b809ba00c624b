/*
 * Turns the arguments after the program's name into a CliRequest or a one-line error. The first
 * argument picks the command. Each later one is looked up in kOptions, whose bitmask says which
 * commands accept it, and is checked for repeats. If it takes a value, it is handed with that
 * value to TakeValue, which validates and stores it. Checks that span options (icon needs --png;
 * --grs-measured and --grs-drift need --grs) run only after every argument is read. The shape
 * checks and digit readers also serve ParseCalendarMoment, and UsageText holds the help text.
 */
#include "cli/cli_options.h"

#include <array>
#include <cstdio>

#include "ephemeris/grs_longitude.h"
#include "text/cp1252.h"
#include "text/number_text.h"

namespace {

// Each command's position in the enumeration becomes one bit, so an option's set of commands fits
// in one unsigned; Status, the third enumerator, gives 1u << 2 = 4.
constexpr unsigned Bit(CliCommand command) { return 1u << static_cast<unsigned>(command); }
constexpr unsigned kStatus = Bit(CliCommand::Status);
constexpr unsigned kTransits = Bit(CliCommand::Transits);
constexpr unsigned kIcon = Bit(CliCommand::Icon);
constexpr unsigned kGrs = Bit(CliCommand::Grs);
constexpr unsigned kSite = Bit(CliCommand::Site);
constexpr unsigned kEvents = Bit(CliCommand::Events);
constexpr unsigned kTonight = Bit(CliCommand::Tonight);
constexpr unsigned kCalendar = Bit(CliCommand::Calendar);

// One row of the option table: whether the option consumes a value and which commands allow it.
struct OptionRule {
  const char* name;
  bool takesValue;
  unsigned commands;  // the commands that accept it, as Bit(command)s
};

// The array size must equal the number of rows listed. A row with takesValue true needs a branch
// in TakeValue, and one with false needs a line in the flag branch of ParseCommandLine, or the
// option is accepted and then has no effect.
constexpr std::array<OptionRule, 20> kOptions = {{
    {"--at", true, kStatus | kIcon | kGrs | kTonight},
    {"--settings", true, kStatus | kTransits | kIcon | kGrs | kSite | kEvents | kTonight | kCalendar},
    {"--site", true, kStatus | kTransits | kEvents | kTonight | kCalendar},
    {"--observable", false, kTransits | kEvents},
    {"--with-grs", false, kEvents},
    {"--grs", true, kStatus | kTransits | kIcon | kTonight | kCalendar},
    {"--grs-measured", true, kStatus | kTransits | kIcon | kTonight | kCalendar},
    {"--grs-drift", true, kStatus | kTransits | kIcon | kTonight | kCalendar},
    {"--json", false, kStatus | kTransits | kEvents | kTonight},
    {"--date", true, kTonight},
    {"--orientation", true, kTonight},
    {"--from", true, kTransits | kEvents | kCalendar},
    {"--days", true, kTransits | kEvents | kCalendar},
    {"--events", false, kCalendar},
    {"--alarm", true, kCalendar},
    {"--output", true, kCalendar},
    {"--png", true, kIcon},
    {"--restored", false, kIcon},
    {"--scale", true, kIcon},
    {"--table", true, kGrs},
}};

// True when the command's bit is set: --png with Icon gives kIcon & Bit(Icon), which is nonzero,
// and with Status gives zero.
bool Accepts(const OptionRule& option, CliCommand command) { return (option.commands & Bit(command)) != 0; }

// The command's word as the user types it, used only in error messages; Version maps to its flag
// spelling, and the return after the switch covers a value outside the enumerators.
const char* CommandName(CliCommand command) {
  switch (command) {
    case CliCommand::Status: return "status";
    case CliCommand::Transits: return "transits";
    case CliCommand::Icon: return "icon";
    case CliCommand::Grs: return "grs";
    case CliCommand::Site: return "site";
    case CliCommand::Events: return "events";
    case CliCommand::Autostart: return "autostart";
    case CliCommand::Tonight: return "tonight";
    case CliCommand::Calendar: return "calendar";
    case CliCommand::Version: return "--version";
    case CliCommand::Help: return "help";
  }
  return "help";
}

// An argument as it may appear inside a one-line message: quoted, control
// characters shown as '?', and a very long one cut short.
std::string Quoted(std::string_view text) {
  // Only the first 80 bytes are shown, so a 200-byte path prints as 80 bytes followed by "...".
  constexpr std::size_t kMaxShown = 80;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Casting to unsigned char first keeps bytes of 0x80 and above, as in UTF-8 text, unchanged;
    // compared as a signed char they would be negative and fall under 0x20.
    out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  if (text.size() > kMaxShown) out += "...";
  return out + "\"";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a run of decimal digits; -1 when it holds anything else.
int DigitsValue(std::string_view text) {
  // At most nine digits, so the value never exceeds 999999999 and cannot overflow int;
  // "0000000001" is refused for its ten digits even though its value is small.
  if (text.empty() || text.size() > 9) return -1;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A whole number within lowest..highest, written as plain decimal digits.
std::optional<int> WholeNumberIn(std::string_view text, int lowest, int highest) {
  // One leading '+' is dropped. A '-' stays and makes DigitsValue return -1, which every caller's
  // lowest bound of 0 or 1 rejects, so "+12" gives 12 and "-3" gives nothing.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const int value = DigitsValue(text);
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// "DDDD-DD-DD" with digits where the D are; the fields are not checked.
bool HasDateShape(std::string_view text) {
  // Only the layout is checked, so "2024-13-45" passes here and is left for ParseCalendarDate to
  // refuse.
  if (text.size() != 10) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : !IsDigit(text[i])) return false;
  }
  return true;
}

// "DDDD-DD-DD DD:DD:DD" or "DDDD-DD-DD DD:DD" (or with a 'T' between date
// and time).
bool HasMomentShape(std::string_view text) {
  // 16 characters is the form without seconds and 19 the form with them. For "2024-03-05T21:30"
  // the loop below runs over positions 11 to 15 and checks only the colon at 13.
  if ((text.size() != 19 && text.size() != 16) || !HasDateShape(text.substr(0, 10))) return false;
  if (text[10] != ' ' && text[10] != 'T') return false;
  for (std::size_t i = 11; i < text.size(); ++i) {
    // Positions 13 and 16 are the two colons of HH:MM:SS, counted from the start of the whole
    // text.
    const bool colon = i == 13 || i == 16;
    if (colon ? text[i] != ':' : !IsDigit(text[i])) return false;
  }
  return true;
}

constexpr const char* kMomentExpected =
    "expected an existing local date and time \"YYYY-MM-DD HH:MM\" or \"YYYY-MM-DD HH:MM:SS\" (24-hour clock)";
constexpr const char* kDateExpected = "expected an existing date \"YYYY-MM-DD\"";

// Reads one option's value into the request; an error message when it is not
// what the option expects.
std::string TakeValue(const std::string& name, const std::string& value, CliRequest& request) {
  // Every message starts with the option and its quoted value, e.g. --days "0": followed by what
  // was expected.
  const std::string shown = name + " " + Quoted(value) + ": ";
  if (name == "--at") {
    // The shape check comes first, so a mistyped value gets the format hint alone. A well-shaped
    // value naming no real moment, such as "2023-02-29 10:00", fails in ParseCalendarMoment and is
    // reported as "no such date or time".
    if (!HasMomentShape(value)) return shown + kMomentExpected;
    request.at = ParseCalendarMoment(value);
    if (!request.at) return shown + "no such date or time; " + kMomentExpected;
  } else if (name == "--from") {
    if (!HasDateShape(value)) return shown + kDateExpected;
    request.from = ParseCalendarDate(value);
    if (!request.from) return shown + "no such date; " + kDateExpected;
  } else if (name == "--date") {
    if (!HasDateShape(value)) return shown + kDateExpected;
    request.date = ParseCalendarDate(value);
    if (!request.date) return shown + "no such date; " + kDateExpected;
  } else if (name == "--orientation") {
    request.orientation = ReadViewOrientation(value);
    if (!request.orientation) return shown + "expected north-up, south-up or mirrored";
  } else if (name == "--days") {
    // The range is 1..kMaxTransitDays, while the message writes its upper bound as the text 3660.
    const auto days = WholeNumberIn(value, 1, kMaxTransitDays);
    if (!days) return shown + "expected a whole number of days from 1 to 3660";
    request.days = *days;
  } else if (name == "--grs") {
    // Whole degrees only, so both "360" and "12.5" are refused.
    const auto degrees = WholeNumberIn(value, 0, 359);
    if (!degrees) {
      return shown + "expected the spot's System II longitude in whole degrees from 0 to 359";
    }
    // Setting longitude is what the pairing check at the end of ParseCommandLine looks for.
    request.grs.longitude = *degrees;
  } else if (name == "--grs-measured") {
    if (!HasDateShape(value)) return shown + kDateExpected;
    // Checked like --from; whether --grs was also given is decided only after all arguments are
    // read.
    request.grs.measuredOn = ParseCalendarDate(value);
    if (!request.grs.measuredOn) return shown + "no such date; " + kDateExpected;
  } else if (name == "--grs-drift") {
    // The bounds are inclusive. A negative drift such as "-1.5" can arrive as a separate argument
    // because ParseCommandLine refuses a following argument as a value only when it begins with
    // "--".
    const std::optional<double> drift = ParseDecimalText(value);
    if (!drift || *drift < -kMaxGrsDriftPerMonth || *drift > kMaxGrsDriftPerMonth) {
      return shown + "expected the spot's drift in degrees per month from -10 to 10, e.g. 1.75";
    }
    request.grs.driftPerMonth = *drift;
  } else if (name == "--site") {
    // The site reader works on CP1252 text, so the argument is converted from UTF-8 going in and
    // its error message converted back to UTF-8 coming out.
    const SiteReading reading = ReadSiteText(Utf8ToCp1252(value));
    if (!reading.ok) return shown + Cp1252ToUtf8(reading.error);
    request.site = reading.site;
  } else if (name == "--table") {
    // File-name options refuse only an empty name, as from "--table="; nothing else about the name
    // is checked here.
    if (value.empty()) return shown + "expected the name of a file of measured longitudes";
    request.tableFile = value;
  } else if (name == "--scale") {
    const auto scale = WholeNumberIn(value, 1, kMaxPngScale);
    if (!scale) return shown + "expected a whole number from 1 to 64";
    request.scale = *scale;
  } else if (name == "--settings") {
    if (value.empty()) return shown + "expected the name of a settings file";
    request.settingsFile = value;
  } else if (name == "--png") {
    if (value.empty()) return shown + "expected the name of the PNG file to write";
    request.pngFile = value;
  } else if (name == "--alarm") {
    // 0 is accepted, so the lower bound differs from --days and --scale.
    const auto minutes = WholeNumberIn(value, 0, kMaxAlarmMinutes);
    if (!minutes) return shown + "expected the minutes ahead of each event, a whole number from 0 to 1440";
    request.alarmMinutes = *minutes;
  } else if (name == "--output") {
    if (value.empty()) return shown + "expected the name of the calendar file to write";
    request.outputFile = value;
  }
  // Names without a branch fall through as success. ParseCommandLine calls this only for rows that
  // take a value, and each of those has a branch above.
  return {};
}

// Used only when a value-taking option is given without a value; --settings has no line of its own
// and gets the final "a file name".
std::string ValueHint(const std::string& name) {
  if (name == "--at") return "a local date and time \"YYYY-MM-DD HH:MM\" (or HH:MM:SS)";
  if (name == "--from" || name == "--date") return "a date \"YYYY-MM-DD\"";
  if (name == "--orientation") return "north-up, south-up or mirrored";
  if (name == "--days") return "a number of days from 1 to 3660";
  if (name == "--grs") return "a longitude in whole degrees from 0 to 359";
  if (name == "--grs-measured") return "the date of that longitude \"YYYY-MM-DD\"";
  if (name == "--grs-drift") return "degrees per month from -10 to 10";
  if (name == "--table") return "a file of measured longitudes";
  if (name == "--site") return "the site as latitude,longitude in decimal degrees, e.g. 40.71,-74.01";
  if (name == "--scale") return "a whole number from 1 to 64";
  if (name == "--png") return "the name of the PNG file to write";
  if (name == "--alarm") return "the minutes ahead of each event, 0 to 1440";
  if (name == "--output") return "the name of the calendar file to write";
  return "a file name";
}

// A failure carries no request; the success paths return a request with an empty error.
CliParseResult Failure(std::string message) { return {std::nullopt, std::move(message)}; }

constexpr const char* kCommandsExpected =
    "expected status, transits, events, tonight, calendar, icon, grs, site, autostart or help (see quorvale-cli "
    "--help)";

// "autostart on|off|status": one word, nothing after it.
CliParseResult ParseAutostart(const std::vector<std::string>& args) {
  CliRequest request;
  request.command = CliCommand::Autostart;
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    request.command = CliCommand::Help;
    return {request, {}};
  }
  if (args.size() < 2) return Failure("autostart needs one of on, off or status");
  if (args[1] == "on") {
    request.autostart = AutostartAction::On;
  } else if (args[1] == "off") {
    request.autostart = AutostartAction::Off;
  } else if (args[1] == "status") {
    request.autostart = AutostartAction::Status;
  } else {
    return Failure("autostart " + Quoted(args[1]) + ": expected on, off or status");
  }
  if (args.size() > 2) {
    return Failure("unexpected argument " + Quoted(args[2]) + " for autostart " + args[1]);
  }
  return {request, {}};
}

}  // namespace

// The shape check guarantees digits at the hour, minute and second places, so DigitsValue cannot
// return -1 here and only the upper bounds need testing; "2024-03-05 24:00" fails on hour 24.
std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text) {
  if (!HasMomentShape(text)) return std::nullopt;
  const auto date = ParseCalendarDate(text.substr(0, 10));
  if (!date) return std::nullopt;
  const int second = text.size() == 19 ? DigitsValue(text.substr(17, 2)) : 0;  // "HH:MM" is on the minute
  const CalendarMoment moment{*date, DigitsValue(text.substr(11, 2)), DigitsValue(text.substr(14, 2)), second};
  if (moment.hour > 23 || moment.minute > 59 || moment.second > 59) return std::nullopt;
  return moment;
}

// The time follows the date after a space, with two-digit fields, so hour 9, minute 5 and second 0
// append " 09:05:00".
std::string FormatCalendarMoment(const CalendarMoment& moment) {
  char text[32];
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", moment.hour, moment.minute, moment.second);
  return FormatCalendarDate(moment.date) + text;
}

// The request starts with command Help, so "help", "--help" and "-h" return it unchanged, and
// nothing after them is examined. --version, by contrast, refuses anything after it.
CliParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CliRequest request;
  if (args.empty()) {
    return Failure(std::string("no command given; ") + kCommandsExpected);
  }
  const std::string& first = args[0];
  if (first == "help" || first == "--help" || first == "-h") return {request, {}};
  if (first == "--version") {
    if (args.size() > 1) return Failure("--version takes nothing after it");
    request.command = CliCommand::Version;
    return {request, {}};
  }
  // autostart takes one action word instead of options, so it bypasses the option loop below.
  if (first == "autostart") return ParseAutostart(args);
  if (first == "status") {
    request.command = CliCommand::Status;
  } else if (first == "transits") {
    request.command = CliCommand::Transits;
  } else if (first == "icon") {
    request.command = CliCommand::Icon;
  } else if (first == "grs") {
    request.command = CliCommand::Grs;
  } else if (first == "site") {
    request.command = CliCommand::Site;
  } else if (first == "events") {
    request.command = CliCommand::Events;
    // events and calendar set their own default day count before the options are read, so a later
    // --days replaces it; the other commands keep the 7 from CliRequest.
    request.days = 1;
  } else if (first == "tonight") {
    request.command = CliCommand::Tonight;
  } else if (first == "calendar") {
    request.command = CliCommand::Calendar;
    request.days = 30;
  } else {
    return Failure("unknown command " + Quoted(first) + "; " + kCommandsExpected);
  }
  const std::string command = CommandName(request.command);

  // Names already read, used to refuse a repeat: "--days 3 --days=4" fails on the second, because
  // both split to the name --days.
  std::vector<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // --help anywhere after the command turns the request into Help at once. Arguments before it
    // have already been checked, so "--days 0 --help" still fails on --days; arguments after it
    // are never read.
    if (arg == "--help" || arg == "-h") {
      request.command = CliCommand::Help;
      return {request, {}};
    }
    // "--name=value" or "--name value".
    const std::size_t equals = arg.find('=');
    // With no '=', find returns npos and substr takes the whole argument as the name.
    const std::string name = arg.substr(0, equals);
    const OptionRule* option = nullptr;
    // Linear search over the table; the names are distinct, so at most one row matches.
    for (const OptionRule& candidate : kOptions) {
      if (name == candidate.name) option = &candidate;
    }
    // An unknown name and a known option the command does not accept get the same message. It says
    // "unknown option" when the argument starts with '-' and "unexpected argument" otherwise, as
    // for a stray "foo".
    if (option == nullptr || !Accepts(*option, request.command)) {
      const bool looksLikeOption = arg.size() > 1 && arg[0] == '-';
      return Failure((looksLikeOption ? "unknown option " : "unexpected argument ") +
                     Quoted(arg) + " for " + command + " (see quorvale-cli --help)");
    }
    for (const std::string& earlier : seen) {
      if (earlier == name) return Failure(name + " given twice for " + command);
    }
    seen.push_back(name);

    if (!option->takesValue) {
      // Any '=' part is refused, even an empty one as in "--json=".
      if (equals != std::string::npos) return Failure(name + " takes no value");
      if (name == "--json") request.json = true;
      if (name == "--restored") request.restored = true;
      if (name == "--observable") request.observableOnly = true;
      if (name == "--with-grs") request.withGrs = true;
      if (name == "--events") request.withEvents = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      return Failure(name + " needs a value: " + ValueHint(name));
    }
    std::string problem = TakeValue(name, value, request);
    if (!problem.empty()) return Failure(std::move(problem));
  }
  // Checks across options come only after every argument is read, since --png may appear anywhere
  // on the line.
  if (request.command == CliCommand::Icon && request.pngFile.empty()) {
    return Failure("icon needs --png FILE: the name of the PNG file to write");
  }
  // Either dated setting without --grs is refused. The optionals are tested for presence, not
  // value, so "--grs-drift 0" counts as given; when both are present, the message names
  // --grs-measured.
  if ((request.grs.measuredOn || request.grs.driftPerMonth) && !request.grs.longitude) {
    return Failure(std::string(request.grs.measuredOn ? "--grs-measured" : "--grs-drift") +
                   " goes with --grs DEGREES, the longitude measured on that day");
  }
  return {request, {}};
}

// The ranges and defaults in this text (1 to 3660 days, scale 1 to 64, alarm 0 to 1440, defaults
// of 7, 1 and 30 days) are written out, not taken from the constants or ParseCommandLine, so each
// must be edited along with them.
std::string UsageText() {
  return R"(quorvale-cli: Quorvale's computations on the command line.
Jupiter's Great Red Spot: when it crosses the central meridian today, where
it stands now, and where the Galilean moons are, as the Quorvale icon shows it.

Usage:
  quorvale-cli status [--at "YYYY-MM-DD HH:MM[:SS]"] [--settings FILE] [--site LAT,LON] [GRS] [--json]
      The lines of the status page (clock, spot angle, the day's transit
      times, the moons' orbit angles, the spot's longitude in use, the site,
      what it sees of the day's transits, its next observable transit) and
      the icon title, for the given local moment or now. --json prints one
      object with every computed value.

  quorvale-cli transits [--from YYYY-MM-DD] [--days N] [--settings FILE] [--site LAT,LON]
                        [--observable] [GRS] [--json]
      The local clock times of the spot's transits, one line per day, for N
      days (1 to 3660, default 7) from the given date (default today). Each
      day uses the time zone, daylight-saving decision and spot longitude of
      that day. With a site each transit shows Jupiter's and the Sun's
      altitude and whether it is observable: the spot is well placed within
      SpotWindowMinutes (50) of its transit, and the transit is observable
      when at some moment of that window Jupiter is high enough and the Sun
      low enough; it is listed with that part ("seen 22:41-22:50").
      --observable lists only those, or says there is none. --json prints an
      array of
      { "date", "zoneOffsetHours", "grsLongitude", "minutes", "times", "sky" },
      "sky" parallel to "times": { "jupiterAltitude", "sunAltitude",
      "observable", "seenFrom", "seenUntil" } (null without a site).

  quorvale-cli events [--from YYYY-MM-DD] [--days N] [--settings FILE] [--site LAT,LON]
                      [--observable] [--with-grs] [--json]
      The Galilean moons' events of N local days (1 to 3660, default 1) from
      the given date (default today): transits across Jupiter's disk, their
      shadows' transits, occultations behind the disk and eclipses in
      Jupiter's shadow, when each begins and ends, in time order; with a site
      each with Jupiter's and the Sun's altitude and whether it is observable.
      Events nobody can see (an occultation of a moon already eclipsed, an
      eclipse behind the disk) are marked so. --observable lists only the
      observable ones (or says there is none); --with-grs adds the Great Red
      Spot's transits. --json
      prints an array of { "utc", "local", "moon", "event", "visible",
      "jupiterAltitude", "sunAltitude", "observable" }, "event" one of
      transit-begins, transit-ends, shadow-begins, shadow-ends,
      occultation-begins, occultation-ends, eclipse-begins, eclipse-ends and
      grs-transit (which adds "seenFrom" and "seenUntil", as transits does).

  quorvale-cli tonight [--date YYYY-MM-DD] [--site LAT,LON] [--at "YYYY-MM-DD HH:MM[:SS]"]
                       [--orientation north-up|south-up|mirrored] [--settings FILE] [GRS] [--json]
      A night at the site, from local noon to the next local noon (the night
      that begins on --date; default the night under way, or this evening's):
      sunset, dusk, dawn and sunrise, Jupiter's rise, culmination and set
      ("none" when they do not happen that night), the observing windows, the
      spot's transits each with the part of its viewing window that is
      observable ("22:00  seen 22:41-22:50"), the moons' events, and the view
      in the eyepiece at --at (default now when it lies in the night, else the
      middle of the longest observing window, else midnight): the central
      meridian, and each moon's and the spot's offset from Jupiter's centre
      toward the sky's east and north in Jupiter radii, whether it is hidden
      behind the disk or in Jupiter's shadow, and the moons' shadows on the
      disk. --orientation says how the telescope turns the picture (default
      the setting ViewOrientation). --json prints one object { "date", "site",
      "sunset", "sunrise", "dusk", "dawn", "jupiterRise", "jupiterCulmination",
      "jupiterSet", "observingWindow", "transits", "events", "view" }, every
      instant "YYYY-MM-DDTHH:MM:SSZ" (UTC) or null. Needs a site.

  quorvale-cli calendar [--from YYYY-MM-DD] [--days N] [--settings FILE] [--site LAT,LON]
                        [--events] [--alarm MINUTES] [--output FILE] [GRS]
      An iCalendar file (RFC 5545) of the spot's observable transits over N
      local days (1 to 3660, default 30) from the given date (default today),
      for a calendar program: one event per transit, lasting the part of its
      viewing window the site can see (as transits shows it, "seen
      22:41-22:50"), and with --events one per observable event of the moons
      (its minute), each with
      Jupiter's and the Sun's altitude in its description, times in UTC, and
      an alarm MINUTES (0 to 1440) before it; without --alarm the reminder
      settings decide (RemindBeforeTransit, RemindMinutes, RemindMoonEvents).
      Each event keeps its UID from run to run, so importing a newer file
      updates the events instead of doubling them. Needs a site (--site, or
      the settings'). Written to FILE with --output, else printed.

  quorvale-cli icon --png FILE [--at "YYYY-MM-DD HH:MM[:SS]"] [--settings FILE] [GRS]
                    [--restored] [--scale N]
      Writes a PNG picture of the icon as the program paints it at that moment
      (with --restored: the status page). --scale N enlarges every pixel to
      N x N (1 to 64, default 1).

  quorvale-cli grs [--at "YYYY-MM-DD HH:MM[:SS]"] [--settings FILE]
      The spot's System II longitude in use today (or at --at) and where it
      comes from: the measured longitude, its date and its drift.

  quorvale-cli grs --table FILE
      Reads a table of measured longitudes (one a line: "YYYY MM DD longitude",
      anything after it a comment; '#' starts a comment; longitudes may run
      past 360), fits the drift over the two years before the latest
      measurement, and prints the three settings lines GRSLongitude,
      GRSMeasuredOn and GRSDriftPerMonth to put into QUORVALE.INI. Bad lines
      are reported with their numbers. The table is only read.

  quorvale-cli site [--settings FILE]
      The observer's site in use and where it comes from: the settings, or
      the principal place of the computer's time zone.

  quorvale-cli autostart on|off|status
      Whether Quorvale starts with the desktop: on writes the autostart entry
      ~/.config/autostart/quorvale.desktop (under $XDG_CONFIG_HOME when set),
      which starts Quorvale in its settings folder ~/.config/quorvale, as the
      desktop's menu does; off removes it; status tells. An entry of that name
      that Quorvale did not write is left alone.

  quorvale-cli help | --help
      This text.

  quorvale-cli --version
      The version of Quorvale.

Options:
  --at "YYYY-MM-DD HH:MM[:SS]"
                       local date and time, in the system's time zone (TZ);
                       without seconds, on the minute
  --date YYYY-MM-DD    tonight: the local date the night begins on
  --orientation O      tonight: north-up (the eye: east to the left), south-up
                       (a reflector: turned by 180 degrees) or mirrored (a star
                       diagonal: east to the right)
  --settings FILE      the settings file to read, which must exist; default
                       QUORVALE.INI in the current folder, whose absence gives
                       the default settings
  --site LAT,LON       the observer's site for this run only, decimal degrees
                       north and east positive (e.g. 40.71,-74.01)
  --json               machine-readable output (UTF-8 JSON)

GRS, the spot's longitude for this run only (instead of the settings'):
  --grs DEGREES        its System II longitude, 0 to 359; alone: fixed
  --grs-measured YYYY-MM-DD   the day that longitude was measured
  --grs-drift D        its drift in degrees per month, -10 to 10 (e.g. 1.75)

The time zone and daylight saving come from the settings, as in the program.
Nothing is written except the PNG of the icon command, the calendar's
--output file and the autostart entry; the settings file is only read, and a
running Quorvale is not disturbed.
Exit status: 0 done, 1 the PNG, the calendar file or the autostart entry could
not be written (or an autostart entry not written by Quorvale is in the way),
2 bad arguments or an unreadable settings file.
)";
}
