// quorvale-cli calendar as a user runs it, its file read back by a second,
// independent iCalendar reader (python3-icalendar, tests/cli/ical_read.py):
// one event per observable transit (and moon event), the same UIDs on every
// run, times in UTC, alarms from the option or the reminder settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "time/calendar_date.h"

namespace {

using Json = nlohmann::json;

// New York's zone by the US rule, the spot's measurement of 2026 with its
// drift, reminders 15 minutes before each observable transit.
std::string NewYorkSettings(int remindTransits = 1, int remindMoonEvents = 0, int minutes = 15) {
  // The zone, DST and GRS keys fix the zone and the spot. The three arguments fill
  // RemindBeforeTransit, RemindMoonEvents and RemindMinutes, which the alarm test varies.
  return "[Quorvale]\nTimeZoneSelection=5\nDaylightSavingsTime=1\nDST_RB_Manual=0\nDST_RB_US=1\n"
         "GRSLongitude=91\nGRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\nRemindBeforeTransit=" +
         std::to_string(remindTransits) + "\nRemindMoonEvents=" + std::to_string(remindMoonEvents) +
         "\nRemindMinutes=" + std::to_string(minutes) + "\n";
}

// The site as LAT,LON; a negative longitude is west, as the expected location text of the events
// shows.
const std::vector<std::string> kNewYork{"--site", "40.71,-74.01"};

// Appends b to a copy of a; the argument lists below are built with it.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Minutes since 1970 of "2026-12-12T11:17:00Z", and back.
long long MinuteOfUtc(const std::string& utc) {
  // Reads fixed positions: year 0..3, month 5..6, day 8..9, hour 11..12, minute 14..15. Seconds
  // are ignored, so a time half a minute in falls to its minute. Day number d at 11:17 gives
  // d*1440 + 677.
  const CalendarDate civil{std::stoi(utc.substr(0, 4)), std::stoi(utc.substr(5, 2)), std::stoi(utc.substr(8, 2))};
  return DayNumber(civil) * 1440 + std::stoi(utc.substr(11, 2)) * 60 + std::stoi(utc.substr(14, 2));
}

// 677 minutes into a day is 40620 seconds: 40620/3600 is 11 and 40620/60%60 is 17, printed as
// T11:17:00Z after the date.
std::string UtcOfMinute(long long minute) {
  const auto [date, second] = SplitCalendarSeconds(minute * 60);
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:00Z", second / 3600, second / 60 % 60);
  return FormatCalendarDate(date) + text;
}

// The UTC minute of a listed day's transit i.
std::string UtcOfTransit(const Json& day, std::size_t i) {
  // The day's listed minutes are shifted by zoneOffsetHours, taken as rounded whole minutes. A sum
  // past the day's end carries into the next date through SplitCalendarSeconds.
  const std::string date = day["date"];
  const CalendarDate civil{std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))};
  return UtcOfMinute(DayNumber(civil) * 1440 + day["minutes"][i].get<long long>() +
                     std::llround(day["zoneOffsetHours"].get<double>() * 60));
}

// Each test has a temporary folder for its settings, calendars and reader input; runs use the New
// York zone unless told otherwise.
class CalendarCommandTest : public ::testing::Test {
 protected:
  // Writes the settings text into the folder and returns its path for --settings.
  std::string Settings(const std::string& text) {
    const std::string path = folder_.Path("settings.ini");
    WriteFileBytes(path, text);
    return path;
  }

  CliRun Run(const std::vector<std::string>& args, const std::string& zone = "America/New_York") {
    return RunCli(args, folder_.Path(), zone);
  }

  // A failed run is recorded and its output is still parsed; output that is not JSON then throws,
  // which ends the test.
  Json RunJson(const std::vector<std::string>& args) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out);
  }

  // Runs the calendar into a file and reads it with the second reader.
  Json Calendar(const std::vector<std::string>& args, const std::string& name = "quorvale.ics") {
    // Each calendar is written to its own named file in the folder so that a test can keep several
    // side by side.
    const std::string path = folder_.Path(name);
    const CliRun run = Run(Joined(Joined({"calendar"}, args), {"--output", path}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");  // everything went into the file
    return Read(path);
  }

  // Reads the reader's whole output, stderr included, before pclose. A nonzero exit adds a failure
  // and returns an empty event list, so the caller's checks find no events to compare.
  static Json Read(const std::string& path) {
    const std::string command = "/usr/bin/python3 " QUORVALE_ICAL_READER " '" + path + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return Json();
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) {
      ADD_FAILURE() << "the second reader refused the calendar (python3-icalendar installed? scripts/setup.sh test): "
                    << text;
      return Json::object({{"events", Json::array()}});
    }
    return Json::parse(text);
  }

  TempFolder folder_;
};

// Each event must hold the field as a string; get throws otherwise.
std::vector<std::string> Field(const Json& calendar, const char* name) {
  std::vector<std::string> values;
  for (const Json& event : calendar["events"]) values.push_back(event[name].get<std::string>());
  return values;
}

// Sorting a copy puts equal values next to each other, so one adjacent pair reveals any duplicate.
bool AllDifferent(std::vector<std::string> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) == values.end();
}

// The transit list with --observable and --json, over the same days, settings and site, is the
// reference. Each listed transit gives one expected event start and, keyed by that start, its end,
// sky text and transit time.
TEST_F(CalendarCommandTest, OneEventPerObservableTransitWithTheSameUidsOnEveryRun) {
  const std::string settings = Settings(NewYorkSettings());
  const std::vector<std::string> days = Joined({"--from", "2026-12-12", "--days", "30", "--settings", settings}, kNewYork);
  const Json listed = RunJson(Joined({"transits", "--observable", "--json"}, days));
  // Each transit from the first whole minute of its viewing window's
  // observable part to the end of its last minute; the altitudes are those
  // at the transit.
  std::vector<std::string> expected;
  std::map<std::string, std::string> endOf, skyOf, transitOf;  // by start
  for (const Json& day : listed) {
    for (std::size_t i = 0; i < day["minutes"].size(); ++i) {
      const Json& sky = day["sky"][i];
      const std::string from = sky["seenFrom"], until = sky["seenUntil"];
      // The start is seenFrom cut down to its whole minute.
      const std::string start = UtcOfMinute(MinuteOfUtc(from));
      expected.push_back(start);
      // The end is rounded up: a seenUntil of 04:10:30 gives 04:11, while 04:10:00 stays 04:10.
      endOf[start] = UtcOfMinute(MinuteOfUtc(until) + (until.substr(17, 2) == "00" ? 0 : 1));
      transitOf[start] = UtcOfTransit(day, i);
      // The altitudes are rounded to whole degrees. Adding 0.0 turns a rounded negative zero into
      // zero, so a Sun at -0.3 prints 0 and not -0.
      char text[96];
      std::snprintf(text, sizeof text, "Jupiter %.0f\xC2\xB0 high, Sun %.0f\xC2\xB0",
                    std::round(sky["jupiterAltitude"].get<double>()) + 0.0, std::round(sky["sunAltitude"].get<double>()) + 0.0);
      skyOf[start] = text;
    }
  }
  // At least 20 transits in 30 days, so the checks below cannot pass on an almost empty list.
  ASSERT_GE(expected.size(), 20u);

  const Json first = Calendar(days, "first.ics");
  EXPECT_EQ(first["version"], "2.0");
  EXPECT_EQ(first["prodid"], "-//Quorvale//quorvale-cli 3.7//EN");
  // The same starts in the same order as the list: one event per observable transit, none extra.
  EXPECT_EQ(Field(first, "start"), expected);
  EXPECT_TRUE(AllDifferent(Field(first, "uid")));
  for (const Json& event : first["events"]) {
    const std::string start = event["start"];
    SCOPED_TRACE(start);
    EXPECT_EQ(event["end"], endOf[start]);
    EXPECT_EQ(event["uid"].get<std::string>().rfind("grs-transit-", 0), 0u);
    EXPECT_EQ(event["summary"].get<std::string>().rfind("Great Red Spot transit (Jupiter ", 0), 0u);
    const std::string description = event["description"];
    EXPECT_NE(description.find(skyOf[start]), std::string::npos) << description;
    EXPECT_NE(description.find(" (" + transitOf[start].substr(11, 5) + " UTC)"), std::string::npos) << description;
    EXPECT_NE(description.find("Well placed and observable "), std::string::npos) << description;
    EXPECT_EQ(event["location"], "40.71\xC2\xB0N 74.01\xC2\xB0W");
    EXPECT_EQ(event["geo"], Json::array({40.71, -74.01}));
    EXPECT_TRUE(event["transparent"].get<bool>());
    // Alarms are offsets in seconds from the start: 15 minutes before is -15 * 60 = -900.
    EXPECT_EQ(event["alarms"], Json::array({-15 * 60}));
  }

  // A second run gives the same events under the same UIDs; only the stamp
  // of the run may differ.
  Json second = Calendar(days, "second.ics");
  // stamp is erased from a copy of the first calendar too, so every other field must match
  // exactly.
  Json again = first;
  for (Json* calendar : {&second, &again}) {
    for (Json& event : (*calendar)["events"]) event.erase("stamp");
  }
  EXPECT_EQ(second, again);
}

// With no --from or --days, the calendar must hold as many events as the 30-day observable list.
// The two plain transits runs read today's date from the first ten characters of their output.
TEST_F(CalendarCommandTest, AsManyEventsAsTransitsObservableFromToday) {
  // The defaults: today, 30 days. The date is taken before and after, so a
  // run across midnight only skips the comparison.
  const std::string before = Run({"transits", "--days", "1"}).out.substr(0, 10);
  const CliRun calendar = Run(Joined({"calendar"}, kNewYork));
  const CliRun transits = Run(Joined({"transits", "--observable", "--days", "30", "--json"}, kNewYork));
  const std::string after = Run({"transits", "--days", "1"}).out.substr(0, 10);
  ASSERT_EQ(calendar.status, 0) << calendar.err;
  ASSERT_EQ(transits.status, 0) << transits.err;
  std::size_t listed = 0;
  for (const Json& day : Json::parse(transits.out)) listed += day["times"].size();
  std::size_t events = 0;
  // Events are counted in the raw text by their CRLF-ended BEGIN lines, without the second reader.
  for (std::size_t at = calendar.out.find("BEGIN:VEVENT\r\n"); at != std::string::npos;
       at = calendar.out.find("BEGIN:VEVENT\r\n", at + 1)) {
    ++events;
  }
  if (before == after) {
    EXPECT_EQ(events, listed);
  }
  // Checked even across midnight: the default range must hold at least one transit.
  EXPECT_GT(events, 0u);
}

// --events adds one event per observable moon event. The count is the transit-only calendar plus
// the events list, each moon event starts at its listed minute, and all starts are in order.
TEST_F(CalendarCommandTest, WithEventsOneMoreEventPerObservableMoonEvent) {
  const std::string settings = Settings(NewYorkSettings());
  const std::vector<std::string> days = Joined({"--from", "2026-12-12", "--days", "10", "--settings", settings}, kNewYork);
  const Json moonEvents = RunJson(Joined({"events", "--observable", "--json"}, days));
  const Json transitsOnly = Calendar(days, "transits.ics");
  const Json calendar = Calendar(Joined(days, {"--events"}));
  ASSERT_GE(moonEvents.size(), 5u);
  EXPECT_EQ(calendar["events"].size(), transitsOnly["events"].size() + moonEvents.size());
  EXPECT_TRUE(AllDifferent(Field(calendar, "uid")));
  const std::vector<std::string> starts = Field(calendar, "start");
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
  std::set<std::string> moonStarts;
  for (const Json& event : calendar["events"]) {
    // Every UID not beginning with grs- belongs to a moon event.
    if (event["uid"].get<std::string>().rfind("grs-", 0) != 0) moonStarts.insert(event["start"].get<std::string>());
  }
  for (const Json& e : moonEvents) {
    // The minute the list shows, its seconds left off.
    const std::string utc = e["utc"].get<std::string>().substr(0, 17) + "00Z";
    EXPECT_EQ(moonStarts.count(utc), 1u) << e.dump();
  }
  for (const Json& event : calendar["events"]) {
    const std::string uid = event["uid"];
    if (uid.rfind("grs-", 0) == 0) continue;
    SCOPED_TRACE(uid);
    // "io-shadow-begins-20261215T1021Z@quorvale": the moon, the event, its minute.
    const std::string start = event["start"];
    // The compact minute is rebuilt from the start by dropping its dashes, colons and seconds.
    const std::string minute = start.substr(0, 4) + start.substr(5, 2) + start.substr(8, 2) + "T" +
                               start.substr(11, 2) + start.substr(14, 2) + "Z@quorvale";
    EXPECT_EQ(uid.substr(uid.size() - minute.size()), minute);
    EXPECT_NE(event["description"].get<std::string>().find(" high, Sun "), std::string::npos);
    EXPECT_EQ(event["alarms"], Json::array());  // the settings remind of transits only
  }
}

// One settings row and optional extra arguments, with the alarms expected on transits and on moon
// events as offsets in seconds.
struct AlarmRow {
  const char* name;
  int remindTransits, remindMoonEvents, minutes;
  std::vector<std::string> args;
  Json transitAlarms, moonEventAlarms;
};

// --alarm gives both kinds the same alarm and overrides the settings. Without it, a kind gets
// RemindMinutes only when its Remind key is 1. 90 minutes gives -5400 and 20 minutes gives -1200.
TEST_F(CalendarCommandTest, AlarmsFollowTheOptionElseTheReminderSettings) {
  const AlarmRow rows[] = {
      {"TheSettingsDefault", 1, 0, 15, {}, Json::array({-900}), Json::array()},
      {"RemindersOfBoth", 1, 1, 20, {}, Json::array({-1200}), Json::array({-1200})},
      {"NoReminders", 0, 0, 15, {}, Json::array(), Json::array()},
      {"MoonEventsOnly", 0, 1, 5, {}, Json::array(), Json::array({-300})},
      {"OptionOverSettings", 0, 0, 15, {"--alarm", "90"}, Json::array({-5400}), Json::array({-5400})},
      {"AtTheStart", 1, 1, 15, {"--alarm=0"}, Json::array({0}), Json::array({0})},
  };
  for (const AlarmRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string settings = Settings(NewYorkSettings(row.remindTransits, row.remindMoonEvents, row.minutes));
    // Two days with --events, so that both kinds occur; the last two checks make sure of it.
    const Json calendar = Calendar(
        Joined(Joined({"--from", "2026-12-14", "--days", "2", "--events", "--settings", settings}, kNewYork), row.args));
    int transits = 0, moonEvents = 0;
    for (const Json& event : calendar["events"]) {
      const bool transit = event["uid"].get<std::string>().rfind("grs-", 0) == 0;
      (transit ? transits : moonEvents) += 1;
      EXPECT_EQ(event["alarms"], transit ? row.transitAlarms : row.moonEventAlarms) << event["uid"];
    }
    EXPECT_GT(transits, 0);
    EXPECT_GT(moonEvents, 0);
  }
}

// The same days computed with the spot at 100 and then at 103 degrees. A transit must keep its UID
// while its start moves later.
TEST_F(CalendarCommandTest, ACorrectedSpotLongitudeMovesTheTransitsUnderTheirUids) {
  const std::string settings = Settings(NewYorkSettings());
  const std::vector<std::string> days = Joined({"--from", "2026-12-12", "--days", "10", "--settings", settings}, kNewYork);
  const Json before = Calendar(Joined(days, {"--grs", "100"}), "before.ics");
  const Json after = Calendar(Joined(days, {"--grs", "103"}), "after.ics");
  std::map<std::string, std::string> startOf;
  for (const Json& event : before["events"]) startOf[event["uid"]] = event["start"];
  std::size_t common = 0, moved = 0;
  for (const Json& event : after["events"]) {
    const auto it = startOf.find(event["uid"]);
    if (it == startOf.end()) continue;
    ++common;
    // Three degrees further east: the same transit, about 5.5 minutes later;
    // its viewing window with it, unless dusk or Jupiter's rise opens it.
    const long long later = MinuteOfUtc(event["start"]) - MinuteOfUtc(it->second);
    EXPECT_GE(later, 0) << event["uid"];
    EXPECT_LE(later, 7) << event["uid"];
    // A move of 4 minutes or more counts as following the transit; at least half of the shared
    // events must do so.
    moved += later >= 4 ? 1 : 0;
  }
  EXPECT_GE(2 * moved, common);
  // Only a transit at the edge of the night may come or go.
  EXPECT_GE(common + 2, before["events"].size());
  EXPECT_GE(common + 2, after["events"].size());
  EXPECT_GE(common, 8u);
}

// Without --output the calendar goes to standard output, with the same events as the file. An
// --output naming the settings file, a folder, or a path in a missing folder is refused in one
// line, and the settings file stays as it was.
TEST_F(CalendarCommandTest, PrintedWithoutOutputAndNeverOverTheSettings) {
  const std::string settings = Settings(NewYorkSettings());
  const std::vector<std::string> days = Joined({"--from", "2026-12-12", "--days", "3", "--settings", settings}, kNewYork);
  const CliRun printed = Run(Joined({"calendar"}, days));
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err, "");
  EXPECT_EQ(printed.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  // The printed text goes through the same second reader as the files.
  WriteFileBytes(folder_.Path("printed.ics"), printed.out);
  EXPECT_EQ(Field(Read(folder_.Path("printed.ics")), "start"), Field(Calendar(days), "start"));

  struct Refused {
    const char* name;
    std::string output;
    int status;
    const char* message;
  };
  // The folder must exist to test refusing it. A path in a missing folder fails only when writing,
  // so it exits 1 rather than 2.
  mkdir(folder_.Path("folder").c_str(), 0700);
  const Refused refused[] = {
      {"the settings file", settings, 2, "is the settings file in use; expected another file for the calendar"},
      {"a folder", folder_.Path("folder"), 2, "is a folder; expected a new file"},
      {"a missing folder", folder_.Path("none/quorvale.ics"), 1, "--output \""},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    const CliRun run = Run(Joined({"calendar", "--days", "1", "--output", r.output, "--settings", settings}, kNewYork));
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    // The only newline is the last character, so the message is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  // Compared with the text written at the start, to show that no run rewrote the settings.
  EXPECT_EQ(ReadFileBytes(settings), NewYorkSettings());
}

TEST_F(CalendarCommandTest, NothingObservableIsAnEmptyCalendarAndSaidSo) {
  // Jupiter stands beside the Sun at the end of July 2026.
  const std::string settings = Settings(NewYorkSettings());
  const std::string path = folder_.Path("empty.ics");
  const CliRun run = Run(Joined({"calendar", "--from", "2026-07-27", "--days", "3", "--settings", settings, "--output",
                                 path},
                                kNewYork));
  // An empty calendar still succeeds: one note on stderr, and a file that parses with no events.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quorvale-cli: calendar: nothing observable from 2026-07-27 for 3 days; the calendar holds no events\n");
  EXPECT_EQ(Read(path)["events"], Json::array());
}

// A command line, the zone it runs in, and a part that its message must contain.
struct BadCalendar {
  const char* name;
  std::vector<std::string> args;
  const char* zone;
  const char* message;
};

// Each row must fail before doing anything: status 2, nothing on standard output, and one stderr
// line that begins with the program's prefix and contains the row's message.
TEST_F(CalendarCommandTest, BadInputGetsAOneLineMessageAndStatus2) {
  const BadCalendar cases[] = {
      {"alarm negative", {"calendar", "--alarm", "-1"}, "America/New_York", "--alarm \"-1\": expected"},
      {"alarm too long", {"calendar", "--alarm", "1441"}, "America/New_York",
       "--alarm \"1441\": expected the minutes ahead of each event, a whole number from 0 to 1440"},
      {"alarm not a number", {"calendar", "--alarm=soon"}, "America/New_York", "--alarm \"soon\": expected"},
      {"days zero", {"calendar", "--days", "0"}, "America/New_York", "--days \"0\": expected"},
      {"events with a value", {"calendar", "--events=yes"}, "America/New_York", "--events takes no value"},
      {"output empty", {"calendar", "--output="}, "America/New_York", "--output \"\": expected the name of the calendar file"},
      {"observable", {"calendar", "--observable"}, "America/New_York", "unknown option \"--observable\" for calendar"},
      {"json", {"calendar", "--json"}, "America/New_York", "unknown option \"--json\" for calendar"},
      {"a moment", {"calendar", "--at", "2026-12-12 20:00:00"}, "America/New_York", "unknown option \"--at\""},
      {"no site", {"calendar"}, "UTC", "calendar needs a site: give --site LAT,LON"},
  };
  for (const BadCalendar& c : cases) {
    SCOPED_TRACE(c.name);
    // No row gives --site. The rows with a bad option fail on that option, and the last row in UTC
    // shows the message for the missing site.
    const CliRun run = Run(c.args, c.zone);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quorvale-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

}  // namespace
