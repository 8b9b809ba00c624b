// The command line and the calendar arithmetic of quorvale-cli, alone.
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each case pairs a text with whether ParseCalendarDate must accept it. The leap-day rows follow
// the Gregorian rule: 2024 is divisible by 4, 2000 by 400, 1900 is a century not divisible by 400,
// and 2023 is not divisible by 4. The last row shows that only the exact YYYY-MM-DD form is taken:
// two-digit month and day, a four-digit year above zero, dashes and nothing after.
TEST(CliCalendar, DatesThatExistAndDatesThatDoNot) {
  struct Case {
    const char* text;
    bool exists;
  } cases[] = {
      {"2024-02-29", true},  {"2023-02-29", false}, {"2000-02-29", true}, {"1900-02-29", false},
      {"1994-04-31", false}, {"1994-12-31", true},  {"1994-13-01", false}, {"0000-01-01", false},
      {"1994-7-16", false},  {"94-07-16", false},   {"1994/07/16", false}, {"1994-07-16 ", false},
  };
  for (const Case& c : cases) {
    // Only whether a date comes back is compared; streaming the text names the failing case.
    EXPECT_EQ(ParseCalendarDate(c.text).has_value(), c.exists) << c.text;
  }
}

// Dates and times may be joined by one space or a "T", and seconds may be left out. Hours run 0 to
// 23, and minutes and seconds 0 to 59.
TEST(CliCalendar, MomentsTakeA24HourClock) {
  const auto moment = ParseCalendarMoment("1994-07-16 16:00:05");
  ASSERT_TRUE(moment);
  // The brace form is the date, then hour, minute and second, so 16:00:05 must land as 16, 0, 5.
  EXPECT_EQ(*moment, (CalendarMoment{{1994, 7, 16}, 16, 0, 5}));
  EXPECT_TRUE(ParseCalendarMoment("1994-07-16T23:59:59"));
  // Without seconds: on the minute.
  EXPECT_EQ(ParseCalendarMoment("1994-07-16 16:05"), (CalendarMoment{{1994, 7, 16}, 16, 5, 0}));
  EXPECT_EQ(ParseCalendarMoment("1994-07-16T00:00"), (CalendarMoment{{1994, 7, 16}, 0, 0, 0}));
  // Each wrong text breaks one rule. There is an hour or minute out of range, a field of one
  // digit, a colon with nothing after it, a doubled space, or 30 February, with or without
  // seconds.
  for (const char* wrong : {"1994-07-16 24:00:00", "1994-07-16 12:60:00", "1994-07-16 12:00:60",
                            "1994-07-16 12:0", "1994-07-16 12", "1994-07-16 12:00:", "1994-07-16 24:00",
                            "1994-07-16 12:60", "1994-07-16  12:00:00", "1994-02-30 12:00:00",
                            "1994-02-30 12:00"}) {
    EXPECT_FALSE(ParseCalendarMoment(wrong)) << wrong;
  }
}

// In the 3659-day case the ten years 2030 to 2039 hold 3652 days, with 2032 and 2036 leap.
// 2040-01-01 plus the remaining 7 days gives 2040-01-08. 2100 is a century not divisible by 400,
// so its 28 February is followed by 1 March.
TEST(CliCalendar, AddingDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate from;
    long long days;
    CalendarDate to;
  } cases[] = {
      {{1994, 7, 31}, 1, {1994, 8, 1}},    {{1994, 12, 31}, 1, {1995, 1, 1}},
      {{2024, 2, 28}, 1, {2024, 2, 29}},   {{2100, 2, 28}, 1, {2100, 3, 1}},
      {{2030, 1, 1}, 3659, {2040, 1, 8}},  {{1994, 3, 1}, -1, {1994, 2, 28}},
      {{1969, 12, 31}, 1, {1970, 1, 1}},
  };
  for (const Case& c : cases) {
    // FormatCalendarDate renders the starting date so a failure names the case.
    EXPECT_EQ(AddDays(c.from, c.days), c.to) << FormatCalendarDate(c.from) << " + " << c.days;
  }
}

// Weekdays count from 0 for Sunday to 6 for Saturday, including dates before 1970.
TEST(CliCalendar, Weekdays) {
  EXPECT_EQ(WeekdayOf({1994, 7, 16}), 6);  // a Saturday
  EXPECT_EQ(WeekdayOf({1970, 1, 1}), 4);   // a Thursday
  EXPECT_EQ(WeekdayOf({1969, 12, 28}), 0); // a Sunday
  EXPECT_EQ(WeekdayOf({2040, 6, 1}), 5);   // a Friday
}

// An option's value may follow "=" in the same argument or come as the next argument. The mixed
// list checks that both forms parse in one command line.
TEST(CliCommandLine, OptionsWithAValueTakeItInEitherForm) {
  const CliParseResult parsed = ParseCommandLine(
      {"transits", "--from=1994-07-30", "--days", "4", "--grs=50", "--settings", "a.ini", "--json"});
  ASSERT_TRUE(parsed.request) << parsed.error;
  const CliRequest& request = *parsed.request;
  EXPECT_EQ(request.command, CliCommand::Transits);
  EXPECT_EQ(request.from, (CalendarDate{1994, 7, 30}));
  EXPECT_EQ(request.days, 4);
  // The --grs value lands in the longitude of request.grs as a whole number of degrees.
  EXPECT_EQ(request.grs.longitude, 50);
  EXPECT_EQ(request.settingsFile, "a.ini");
  EXPECT_TRUE(request.json);
}

// Without --scale, --restored or --at, the request holds scale 1, no restored flag and no moment.
TEST(CliCommandLine, DefaultsAndLimits) {
  const CliParseResult plain = ParseCommandLine({"icon", "--png", "x.png"});
  ASSERT_TRUE(plain.request);
  EXPECT_EQ(plain.request->scale, 1);
  EXPECT_FALSE(plain.request->restored);
  EXPECT_FALSE(plain.request->at);

  // Each case records whether ParseCommandLine must accept its argument list. Days run from 1 to
  // 3660, and --grs takes whole degrees from 0 to 359. A --scale of 64 passes and 0 does not. A
  // flag such as --json takes no "=value", and a following "--json" is not taken as the value of
  // --settings. A day count too large for an int is refused rather than wrapped.
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  } cases[] = {
      {{"transits", "--days", "1"}, true},      {{"transits", "--days", "3660"}, true},
      {{"transits", "--days", "3661"}, false},  {{"transits", "--days", "-3"}, false},
      {{"status", "--grs", "0"}, true},         {{"status", "--grs", "359"}, true},
      {{"status", "--grs", "360"}, false},      {{"status", "--grs", "3.5"}, false},
      {{"icon", "--png", "x", "--scale", "64"}, true},
      {{"icon", "--png", "x", "--scale", "0"}, false},
      {{"status", "--json=yes"}, false},        {{"status", "--settings", "--json"}, false},
      {{"transits", "--days", "99999999999"}, false},
  };
  for (const Case& c : cases) {
    const CliParseResult parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.request.has_value(), c.accepted) << c.args[1] << " " << c.args.back();
    // A request and an error message never come together: accepted means an empty error, refused
    // means a non-empty one.
    EXPECT_EQ(parsed.error.empty(), c.accepted) << parsed.error;
  }
}

// Cases without an action keep the default Status, which is only compared for Autostart requests.
TEST(CliCommandLine, VersionAndAutostartTakeTheirWordsAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<CliCommand> command;  // nullopt: refused
    // The default lets the refused and non-autostart rows give three fields.
    AutostartAction action = AutostartAction::Status;
  } cases[] = {
      {"version", {"--version"}, CliCommand::Version},
      {"version with more", {"--version", "status"}, std::nullopt},
      {"autostart on", {"autostart", "on"}, CliCommand::Autostart, AutostartAction::On},
      {"autostart off", {"autostart", "off"}, CliCommand::Autostart, AutostartAction::Off},
      {"autostart status", {"autostart", "status"}, CliCommand::Autostart, AutostartAction::Status},
      {"autostart help", {"autostart", "--help"}, CliCommand::Help},
      {"autostart alone", {"autostart"}, std::nullopt},
      {"autostart maybe", {"autostart", "maybe"}, std::nullopt},
      {"autostart ON", {"autostart", "ON"}, std::nullopt},
      {"autostart on twice", {"autostart", "on", "on"}, std::nullopt},
      {"autostart with an option", {"autostart", "on", "--json"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliParseResult parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.request.has_value(), c.command.has_value()) << parsed.error;
    if (!c.command) {
      // A refusal must carry a message, and that message must be a single line without a newline.
      EXPECT_NE(parsed.error, "");
      EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
      continue;
    }
    EXPECT_EQ(parsed.request->command, *c.command);
    // Help and Version requests carry no action worth comparing, so only autostart cases check it.
    if (c.command == CliCommand::Autostart) {
      EXPECT_EQ(parsed.request->autostart, c.action);
    }
  }
}

}  // namespace
