// quorvale-cli as a user runs it: in a folder of their own, in a time zone,
// with a settings file that must come out of every run untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "platform/files/single_instance.h"
#include "support/time_zone_guard.h"
#include "time/calendar_date.h"

namespace {

using Json = nlohmann::json;
using Table = std::array<int, 4>;

// Eastern time, daylight saving by the US rule: what a user in New York has.
constexpr const char* kUsEastern =
    "[Quorvale]\nTimeZoneSelection=5\nDaylightSavingsTime=1\nDST_RB_Manual=0\nDST_RB_US=1\n"
    "DST_RB_UK=0\nDST_RB_Europe=0\nGRSLongitude=35\n";
// This differs from kUsEastern only in DaylightSavingsTime=0.
constexpr const char* kEasternNoSummerTime =
    "[Quorvale]\nTimeZoneSelection=5\nDaylightSavingsTime=0\nDST_RB_Manual=0\nDST_RB_US=1\n"
    "DST_RB_UK=0\nDST_RB_Europe=0\nGRSLongitude=35\n";
// Central European time by the Europe rule, the spot at longitude 50.
constexpr const char* kCentralEuropeGrs50 =
    "[Quorvale]\nTimeZoneSelection=13\nDaylightSavingsTime=1\nDST_RB_Manual=0\nDST_RB_US=0\n"
    "DST_RB_UK=0\nDST_RB_Europe=1\nGRSLongitude=50\n";

// Consecutive transits are 24 x 360 / 870.26101 hours apart.
constexpr double kMinutesBetweenTransits = 24.0 * 60.0 * 360.0 / 870.26101;

// This holds what WriteSettings recorded of a file, its path, its exact bytes and its modification
// time to the nanosecond, for TearDown to compare against.
struct FileState {
  std::string path, bytes;
  timespec modified{};
};

// Each test gets its own TempFolder as the program's working folder. Every file placed there must
// go through WriteSettings, because TearDown requires the folder to hold exactly the recorded
// files, unchanged.
class CliTest : public ::testing::Test {
 public:
  // Writes a settings file into the run's folder, dated in the past so that
  // any rewrite would show in its time as well as in its bytes.
  std::string WriteSettings(const std::string& text, const std::string& name = "settings.ini") {
    const std::string path = folder_.Path(name);
    WriteFileBytes(path, text);
    const utimbuf past{978307200, 978307200};  // 2001-01-01
    // utime sets both the access and the modification time to the past value.
    utime(path.c_str(), &past);
    struct stat info {};
    // The time is read back from the filesystem, so the recorded value is what it stores, not the
    // value asked for.
    stat(path.c_str(), &info);
    // A name written twice would be recorded twice while the folder holds one file, so TearDown's
    // entry count would fail. Each name is used once per test.
    files_.push_back({path, text, info.st_mtim});
    return path;
  }

  // This runs after every test body, including those where the program was expected to fail.
  void TearDown() override {
    for (const FileState& file : files_) {
      struct stat info {};
      // A recorded file that vanished stops the check here, since its bytes and time cannot be
      // read.
      ASSERT_EQ(stat(file.path.c_str(), &info), 0) << file.path;
      EXPECT_EQ(ReadFileBytes(file.path), file.bytes) << file.path;
      // Both halves of the timestamp are compared, so even a rewrite of identical bytes within the
      // same second shows.
      EXPECT_EQ(info.st_mtim.tv_sec, file.modified.tv_sec) << file.path;
      EXPECT_EQ(info.st_mtim.tv_nsec, file.modified.tv_nsec) << file.path;
    }
    // Nothing appeared beside them: no settings file, no lock, no temporary.
    EXPECT_EQ(folder_.Entries().size(), files_.size());
  }

  // The test's folder is the working folder, so commands without --settings find a QUORVALE.INI
  // written there. New York is the default zone.
  CliRun Run(const std::vector<std::string>& args, const std::string& zone = "America/New_York") {
    return RunCli(args, folder_.Path(), zone);
  }

  // This is for runs that must succeed silently: a non-zero status or anything on stderr fails the
  // test before the output is parsed.
  Json RunJson(const std::vector<std::string>& args, const std::string& zone = "America/New_York") {
    const CliRun run = Run(args, zone);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);  // throws, failing the test, on anything but valid JSON
  }

  // This is public so that CheckedTransits, a free function, can ask the fixture for a day's
  // status.
  Json StatusAt(const std::string& moment, const std::string& settings,
                const std::string& zone = "America/New_York") {
    return RunJson({"status", "--at", moment, "--settings", settings, "--json"}, zone);
  }

  TempFolder folder_;
  std::vector<FileState> files_;
};

// The slots of a table that hold transits.
std::vector<int> Transits(const Json& table) {
  std::vector<int> minutes;
  for (const Json& slot : table) {
    // The four slots are filled with the day's transits and then -1, so the first negative ends
    // the list. {418, 1014, -1, -1} gives {418, 1014}.
    if (slot.get<int>() < 0) break;
    minutes.push_back(slot.get<int>());
  }
  return minutes;
}

// Minutes of the day become the two-digit form the program prints: 1014 is 16:54 and 418 is 06:58.
std::string HhMm(int minutes) {
  // 24 bytes cover the two fields and their terminator.
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// ---- status ----

struct WorkedDay {
  const char* name;
  const char* zone;
  const char* settings;
  const char* at;
  std::vector<std::string> extra;
  // This is the hours added to local time to reach Universal Time: 4 for New York in summer, 5 in
  // winter, and -2 for Berlin in summer.
  double zoneOffsetHours;
  // An empty table, angle or line, or a phase of 0, leaves that value unchecked for the row.
  std::optional<Table> table;
  std::optional<double> spotAngle;
  int spotPhase;  // 0: not checked
  const char* transitLine;  // nullptr: not checked
};

TEST_F(CliTest, StatusReproducesTheWorkedDays) {
  // The first row's table slots 418 and 1014 are the 06:58 and 16:54 of its TransitLine. The
  // second row's RBNormal=0 keeps the table but turns the phase from 16 to 2. The third row's
  // transits 191, 787 and 1382 are about 595.7 minutes apart, the value of
  // kMinutesBetweenTransits.
  const WorkedDay days[] = {
      {"summer 1994, zone 4", "America/New_York", kUsEastern, "1994-07-16 16:00:00", {}, 4,
       Table{418, 1014, -1, -1}, 327.25, 16, "Local Transit times: 06:58, 16:54"},
      {"summer 1994, reverse rotation", "America/New_York",
       "[Quorvale]\nTimeZoneSelection=5\nRBNormal=0\n", "1994-07-16 16:00:00", {}, 4,
       Table{418, 1014, -1, -1}, 327.25, 2, nullptr},
      {"new year 2000, zone 5", "America/New_York", kEasternNoSummerTime, "2000-01-01 12:00:00",
       {}, 5, Table{191, 787, 1382, -1}, std::nullopt, 0,
       "Local Transit times: 03:11, 13:07, 23:02"},
      // The spot 15 degrees further on: the meridian passes it 15 degrees later.
      {"--grs 50 overrides the file", "America/New_York", kUsEastern, "1994-07-16 16:00:00",
       {"--grs", "50"}, 4, std::nullopt, 327.25 - 15, 0, nullptr},
      // 22:00 in Berlin in summer time is 20:00 UT, as 16:00 in New York.
      {"Berlin, spot at 50 from the file", "Europe/Berlin", kCentralEuropeGrs50,
       "1994-07-16 22:00:00", {}, -2, std::nullopt, 327.25 - 15, 0, nullptr},
  };
  for (const WorkedDay& day : days) {
    SCOPED_TRACE(day.name);
    // Each row's settings file is named after the row, so TearDown sees one distinct file per row.
    std::vector<std::string> args{"status", "--at", day.at, "--settings",
                                  WriteSettings(day.settings, std::string(day.name) + ".ini"),
                                  "--json"};
    // The extra arguments go after --json, as the order of options does not matter to the parser.
    args.insert(args.end(), day.extra.begin(), day.extra.end());
    const Json status = RunJson(args, day.zone);
    // Exact equality holds because every offset in these rows is a whole number of hours.
    EXPECT_EQ(status["zoneOffsetHours"].get<double>(), day.zoneOffsetHours);
    if (day.table) {
      EXPECT_EQ(status["TransitTable"].get<Table>(), *day.table);
    }
    if (day.spotAngle) {
      EXPECT_NEAR(status["SpotAngle"].get<double>(), *day.spotAngle, 1e-4);
    }
    if (day.spotPhase != 0) {
      EXPECT_EQ(status["SpotPhase"].get<int>(), day.spotPhase);
    }
    if (day.transitLine != nullptr) {
      EXPECT_EQ(status["TransitLine"].get<std::string>(), day.transitLine);
    }
  }
}

// 16:00 in New York in summer and 22:00 in Berlin in summer are both 20:00 UT, so the planet's
// values must agree to 1e-9 whatever the zone and settings file.
TEST_F(CliTest, StatusAtOneInstantIsTheSameInEveryZone) {
  const Json newYork = StatusAt("1994-07-16 16:00:00", WriteSettings(kUsEastern));
  const Json berlin = StatusAt("1994-07-16 22:00:00", WriteSettings(kCentralEuropeGrs50, "cet.ini"),
                               "Europe/Berlin");
  EXPECT_NEAR(berlin["CentralMeridian"].get<double>(), newYork["CentralMeridian"].get<double>(),
              1e-9);
  // The four moons' orbit angles depend only on the instant, so each must also match.
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(berlin["Moons"][k]["OrbitAngle"].get<double>(),
                newYork["Moons"][k]["OrbitAngle"].get<double>(), 1e-9);
  }
  // New York's 16:54 transit (EDT) is 20:54 UT; the spot at 50 crosses about
  // 24.8 minutes later, 21:18 to 21:20 UT, which is 23:18 to 23:20 in Berlin.
  const std::vector<int> transits = Transits(berlin["TransitTable"]);
  // Transits drops the -1 fillers, so back() is the last real transit of Berlin's day.
  ASSERT_FALSE(transits.empty());
  EXPECT_GE(transits.back(), 23 * 60 + 17);
  // The 24.8 minutes are 15 / 870.26101 days, the time the rotation takes to carry the spot 15
  // degrees further.
  EXPECT_LE(transits.back(), 23 * 60 + 20);
}

TEST_F(CliTest, StatusJsonHasExactlyItsKeys) {
  const Json status = StatusAt("1994-07-16 16:00:00", WriteSettings(kUsEastern));
  // items() yields keys in the order nlohmann::json stores them, so the list is compared with the
  // expected names sorted.
  std::vector<std::string> keys;
  for (const auto& item : status.items()) keys.push_back(item.key());
  const std::vector<std::string> expected{
      "zoneOffsetHours", "CentralMeridian", "SpotAngle",    "DegreesToTransit", "TransitTable",
      "ClockLine",       "MeridianLine",    "TransitLine",  "MoonText",         "WindowTitle",
      "GRSLongitudeInUse", "GRSMeasuredOn", "GRSDriftPerMonth", "GrsLine",     "GrsAgeLine",
      "Site",            "TransitSky",      "NextObservableTransit", "NextMoonEvent",
      "SpotPhase",       "SpotIconName",    "Moons"};
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(keys, sortedExpected);  // nlohmann::json reads objects in key order

  // The table always has four slots, unused ones included, as Transits expects.
  ASSERT_EQ(status["TransitTable"].size(), 4u);
  // At this moment the first worked day has SpotPhase 16, and its icon name carries the same
  // number.
  EXPECT_EQ(status["SpotIconName"], "SPOT16");
  // At 16:00 the next transit is the 16:54 one, 54 minutes away.
  EXPECT_EQ(status["WindowTitle"], "Next Transit in 54 minutes");
  ASSERT_EQ(status["Moons"].size(), 4u);
  const char* names[4] = {"Io", "Europa", "Ganymede", "Callisto"};
  for (std::size_t k = 0; k < 4; ++k) {
    const Json& moon = status["Moons"][k];
    std::vector<std::string> moonKeys;
    for (const auto& item : moon.items()) moonKeys.push_back(item.key());
    // The keys are listed in stored order, where capitals sort before the lower-case "name".
    EXPECT_EQ(moonKeys, (std::vector<std::string>{"Column", "OrbitAngle", "RowOffset", "name"}));
    EXPECT_EQ(moon["name"], names[k]);
    EXPECT_GE(moon["OrbitAngle"].get<double>(), 0);
    EXPECT_LT(moon["OrbitAngle"].get<double>(), 360);
    EXPECT_TRUE(moon["Column"].is_number_integer());
    EXPECT_TRUE(moon["RowOffset"].is_number_integer());
  }
}

TEST_F(CliTest, StatusJsonKeepsItsKeysInOrder) {
  // Parsing would lose the order in which keys were written, so this test searches the raw text
  // instead.
  const CliRun run =
      Run({"status", "--at", "1994-07-16 16:00:00", "--settings", WriteSettings(kUsEastern), "--json"});
  // Only these keys' relative order is checked; the site and sky keys are not in the list.
  const char* order[] = {"\"zoneOffsetHours\"", "\"CentralMeridian\"", "\"SpotAngle\"",
                         "\"DegreesToTransit\"", "\"TransitTable\"", "\"ClockLine\"",
                         "\"MeridianLine\"", "\"TransitLine\"", "\"MoonText\"", "\"WindowTitle\"",
                         "\"GRSLongitudeInUse\"", "\"GRSMeasuredOn\"", "\"GRSDriftPerMonth\"",
                         "\"GrsLine\"", "\"GrsAgeLine\"", "\"SpotPhase\"", "\"SpotIconName\"", "\"Moons\""};
  // Starting at 0 also requires the first key to sit past the opening brace.
  std::size_t last = 0;
  for (const char* key : order) {
    const std::size_t at = run.out.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // A position after the previous key shows that this key was written later.
    EXPECT_GT(at, last) << key;
    last = at;
  }
}

TEST_F(CliTest, StatusJsonCarriesFullPrecisionAndUtf8Texts) {
  const CliRun run =
      Run({"status", "--at", "1994-07-16 16:00:00", "--settings", WriteSettings(kUsEastern), "--json"});
  ASSERT_EQ(run.status, 0);
  const Json status = Json::parse(run.out);
  // The degree sign arrives as UTF-8 and the line ends as JSON escapes.
  EXPECT_EQ(status["MeridianLine"].get<std::string>().substr(0, 22), "Current Meridian....: ");
  const std::string meridian = status["MeridianLine"];
  // The last four bytes are the two-byte UTF-8 degree sign, then a carriage return and a line
  // feed.
  EXPECT_EQ(meridian.substr(meridian.size() - 4), "\xC2\xB0\r\n");
  // In the raw JSON the line ends must appear as the escapes \r\n right after the degree sign,
  // just before the closing quote.
  EXPECT_NE(run.out.find("\xC2\xB0\\r\\n\""), std::string::npos);
  // No raw carriage return may appear anywhere in the output.
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  for (std::size_t i = 0; i < run.out.size(); ++i) {
    // A 0xB0 byte standing alone would be the degree sign in a single-byte encoding. Each one must
    // be the second byte of C2 B0.
    if (run.out[i] == '\xB0') {
      EXPECT_EQ(run.out[i - 1], '\xC2') << "a lone 0xB0 byte at " << i;
    }
  }
  // The line shows six decimals of the value the JSON holds in full.
  char sixDecimals[32];
  std::snprintf(sixDecimals, sizeof sixDecimals, "%.6f", status["SpotAngle"].get<double>());
  // The line is the label, SpotAngle printed with "%.6f", the degree sign and the line ends, so
  // the line and the number come from the same value.
  EXPECT_EQ(meridian, std::string("Current Meridian....: ") + sixDecimals + "\xC2\xB0\r\n");
  // 13 is the length of the quoted key, the colon and the space that precede the number.
  const std::size_t at = run.out.find("\"SpotAngle\": ") + 13;
  const std::string number = run.out.substr(at, run.out.find_first_of(",\n", at) - at);
  // Fifteen or more characters, such as 327.25 followed by nine more digits, show more than the
  // line's six decimals.
  EXPECT_GE(number.size(), 15u) << number;
}

TEST_F(CliTest, StatusTextIsThePageLinesAndTheTitle) {
  const std::string settings = WriteSettings(kUsEastern);
  const CliRun run = Run({"status", "--at", "1994-07-16 16:00:00", "--settings", settings});
  ASSERT_EQ(run.status, 0) << run.err;
  // The text output ends lines with "\n" only, unlike the JSON texts, which carry "\r\n".
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  const std::vector<std::string> lines = SplitLines(run.out);
  // Ten lines come in this order: clock, meridian, transit times, moons, GRS, site, sky, next
  // observable transit, next moon event and icon title.
  ASSERT_EQ(lines.size(), 10u) << run.out;
  EXPECT_EQ(lines[0], "Sat Jul 16 16:00:00 1994");
  // rfind(..., 0) == 0 tests for a prefix, since the full angle's digits are checked elsewhere.
  EXPECT_EQ(lines[1].rfind("Current Meridian....: 327.2", 0), 0u) << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "\xC2\xB0");
  EXPECT_EQ(lines[2], "Local Transit times: 06:58, 16:54");
  EXPECT_EQ(lines[4], "GRS longitude 35\xC2\xB0 (fixed)");
  // The site from the computer's zone, what it sees of the day's two transits, the next it can see.
  EXPECT_EQ(lines[5], "Site: near New York, from your time zone (40.71\xC2\xB0N 74.01\xC2\xB0W)");
  EXPECT_EQ(lines[6].rfind("Transits seen: 06:58 (Jupiter ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7].rfind("Next observable transit: ", 0), 0u) << lines[7];
  EXPECT_EQ(lines[8].rfind("Next: ", 0), 0u) << lines[8];  // the moons' next observable event
  EXPECT_EQ(lines[9], "Icon title: Next Transit in 54 minutes");

  // The same texts as the JSON of the same moment, line ends removed.
  const Json status = StatusAt("1994-07-16 16:00:00", settings);
  // The JSON texts end in "\n" or "\r\n", and those endings are stripped before comparing with the
  // split lines.
  auto withoutEnds = [](std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  };
  EXPECT_EQ(lines[0], withoutEnds(status["ClockLine"]));
  EXPECT_EQ(lines[1], withoutEnds(status["MeridianLine"]));
  EXPECT_EQ(lines[2], withoutEnds(status["TransitLine"]));
  EXPECT_EQ(lines[3], withoutEnds(status["MoonText"]));
  EXPECT_EQ(lines[3].rfind("Io: ", 0), 0u);
}

// A day of three transits: the sky line is too long for the page, so it
// goes on in the next line, indented, broken after a word, as on the page.
TEST_F(CliTest, StatusContinuesALongLineAfterAWord) {
  // Without --settings there is no file in the folder, and --site gives the place that the sky
  // line is computed for.
  const CliRun run = Run({"status", "--at", "2027-03-14 12:00", "--site", "40.71,-74.01"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  const auto sky = std::find_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("Transits seen: ", 0) == 0; });
  ASSERT_NE(sky, lines.end()) << run.out;
  ASSERT_NE(sky + 1, lines.end());
  // The first line, a space and the continuation without its two-space indent must make up the
  // whole sentence. This shows the break fell at a space, with nothing lost.
  EXPECT_EQ(*sky + " " + (sky + 1)->substr(2),
            "Transits seen: 03:09 (Jupiter 30\xC2\xB0, dark), 13:05 (-25\xC2\xB0, light), 23:01 (66\xC2\xB0, dark)");
  EXPECT_EQ((sky + 1)->rfind("  ", 0), 0u);
  // The continuation is indented by exactly two spaces.
  EXPECT_NE((sky + 1)->at(2), ' ');
  // The space at the break is dropped, not left at the end of the first line.
  EXPECT_NE(sky->back(), ' ');
  for (const std::string& line : lines) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts
    // characters: "°" counts once, not twice.
    const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 80) << line;
  }
}

// 2040 lies past the range of a signed 32-bit time_t, so this shows the dates and the rule hold
// there.
TEST_F(CliTest, StatusAfter2038) {
  // The US rule of 2040: summer time from 11 March to 4 November.
  const Json status = StatusAt("2040-06-01 12:00:00", WriteSettings(kUsEastern));
  // The clock line shows the weekday of the date: 2040-06-01 is a Friday, as WeekdayOf also has
  // it.
  EXPECT_EQ(status["ClockLine"], "Fri Jun 01 12:00:00 2040\n");
  EXPECT_EQ(status["zoneOffsetHours"].get<double>(), 4);
  const std::vector<int> transits = Transits(status["TransitTable"]);
  ASSERT_GE(transits.size(), 2u);
  // With transits about 595.7 minutes apart, a 1440-minute day holds two or three of them.
  ASSERT_LE(transits.size(), 3u);
  for (std::size_t i = 1; i < transits.size(); ++i) {
    EXPECT_NEAR(transits[i] - transits[i - 1], kMinutesBetweenTransits, 1.0);
  }
}

TEST_F(CliTest, StatusReadsQuorvaleIniOfTheCurrentFolder) {
  // Without a file: a first run's defaults, the shipped measurement drifting
  // back to 141.59 degrees in July 1994, and no file is made.
  const Json defaults = RunJson({"status", "--at", "1994-07-16 16:00:00", "--json"});
  // 11643 days are 382.5 months of 30.4375 days. At 1.75 degrees a month that is 669.4 degrees
  // back from 91, which is -578.4, and two added turns of 720 bring it to 141.59.
  const double drifted = 91 + 1.75 * (-11643) / (365.25 / 12) + 720;  // 11643 days before 2026-06-01
  EXPECT_NEAR(defaults["GRSLongitudeInUse"].get<double>(), drifted, 0.005);
  // The worked days give 327.25 for a spot at 35, so a spot at the drifted longitude sits (drifted
  // - 35) degrees earlier.
  EXPECT_NEAR(defaults["SpotAngle"].get<double>(), 327.25 + 35 - drifted, 1e-4);
  // A run with no settings file must not create one.
  EXPECT_TRUE(folder_.Entries().empty());

  // A file named QUORVALE.INI in the working folder is read without --settings. Its longitude 50
  // gives 327.25 - 15.
  WriteSettings("[Quorvale]\nGRSLongitude=50\n", "QUORVALE.INI");
  const Json fromFile = RunJson({"status", "--at", "1994-07-16 16:00:00", "--json"});
  // The file gives only the longitude, and the angle shows it is used as written.
  EXPECT_NEAR(fromFile["SpotAngle"].get<double>(), 312.25, 1e-4);
}

TEST_F(CliTest, AGrsGivenForTheRunFollowsItsDriftOrStaysFixed) {
  const std::string settings = WriteSettings(kUsEastern);
  // The measurement date and drift given with --grs replace the file's values for this run only.
  const Json drifting = RunJson({"status", "--at", "2026-12-12 21:00:00", "--settings", settings, "--grs", "91",
                                 "--grs-measured", "2026-06-01", "--grs-drift", "1.75", "--json"});
  // From 2026-06-01 to 2026-12-12 is 194 days, so 194 / 30.4375 months at 1.75 degrees is 11.15
  // degrees past 91, shown rounded as 102.
  EXPECT_NEAR(drifting["GRSLongitudeInUse"].get<double>(), 91 + 1.75 * 194 / (365.25 / 12), 0.005);
  EXPECT_EQ(drifting["GRSMeasuredOn"], "2026-06-01");
  EXPECT_EQ(drifting["GRSDriftPerMonth"].get<double>(), 1.75);
  EXPECT_EQ(drifting["GrsLine"], "GRS longitude 102\xC2\xB0 (91\xC2\xB0 on 2026-06-01, +1.75\xC2\xB0/month)");
  // --grs alone makes the longitude fixed: no measurement date, zero drift, the value used as
  // given.
  const Json fixed = RunJson({"status", "--at", "2026-12-12 21:00:00", "--settings", settings, "--grs", "91", "--json"});
  EXPECT_EQ(fixed["GRSLongitudeInUse"].get<double>(), 91);
  EXPECT_TRUE(fixed["GRSMeasuredOn"].is_null());
  EXPECT_EQ(fixed["GRSDriftPerMonth"].get<double>(), 0);
  // The spot 11.15 degrees further on crosses 11.15 / 870.26 days (18.5 minutes) later.
  const std::vector<int> early = Transits(fixed["TransitTable"]);
  const std::vector<int> late = Transits(drifting["TransitTable"]);
  ASSERT_EQ(early.size(), late.size());
  // 11.15 / 870.26 of a day is 18.45 minutes, and one minute's tolerance covers the rounding to
  // whole minutes.
  for (std::size_t i = 0; i < early.size(); ++i) EXPECT_NEAR(late[i] - early[i], 18.5, 1.0) << i;
}

TEST_F(CliTest, AnOldMeasurementIsSaidToBeOld) {
  // Appending keys to kUsEastern gives a dated measurement with a drift instead of a fixed
  // longitude.
  const std::string settings = WriteSettings(std::string(kUsEastern) + "GRSMeasuredOn=2024-01-15\nGRSDriftPerMonth=1.5\n");
  const CliRun run = Run({"status", "--at", "2026-12-12 21:00:00", "--settings", settings});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  // The age warning adds an eleventh line to the usual ten.
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ(lines[4].rfind("GRS longitude ", 0), 0u) << lines[4];
  // From 2024-01-15, 34 whole months end on 2026-11-15, and the 35th would end on 2026-12-15,
  // after the moment.
  EXPECT_EQ(lines[5], "measured 34 months ago: check a current value");
  const CliRun grs = Run({"grs", "--at", "2026-12-12 21:00:00", "--settings", settings});
  // The grs command prints the same warning.
  EXPECT_NE(grs.out.find("measured 34 months ago: check a current value"), std::string::npos) << grs.out;
}

TEST_F(CliTest, AHandEditedExtremeLongitudeShowsWithinOneTurn) {
  // The file's value is read to nine characters, -21474800, and used as 280 (-21474800 + 59653 turns).
  std::string text = kUsEastern;
  // 15 is the length of "GRSLongitude=35", so only that entry's value changes.
  text.replace(text.find("GRSLongitude=35"), 15, "GRSLongitude=-214748001");
  const std::string settings = WriteSettings(text, "extreme.ini");
  const Json status = StatusAt("2026-12-12 21:00:00", settings);
  EXPECT_EQ(status["GRSLongitudeInUse"].get<double>(), 280);
  const double angle = status["SpotAngle"].get<double>();
  // The angle stays within one turn even with the written value millions of degrees away.
  EXPECT_GE(angle, 0);
  EXPECT_LE(angle, 360);
  EXPECT_EQ(status["GrsLine"], "GRS longitude 280\xC2\xB0 (fixed)");
  EXPECT_EQ(Transits(status["TransitTable"]).size() >= 2, true);
  // Without --at, grs still reports how the written value was brought into range.
  const CliRun grs = Run({"grs", "--settings", settings});
  EXPECT_NE(grs.out.find("a fixed 280 (written -21474800) degrees"), std::string::npos) << grs.out;
}

TEST_F(CliTest, GrsTellsTheLongitudeInUseAndWhereItComesFrom) {
  // With no settings file, the shipped measurement applies.
  const CliRun shipped = Run({"grs", "--at", "2026-12-12 21:00:00"});
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  // 91 degrees on 2026-06-01 drifting 1.75 degrees a month gives 102.2 on 2026-12-12.
  EXPECT_EQ(SplitLines(shipped.out)[0], "GRS longitude in use on 2026-12-12: 102.2 degrees System II");
  EXPECT_EQ(SplitLines(shipped.out)[1].rfind("91 degrees measured on 2026-06-01, drifting +1.75 degrees a month "
                                             "(shipped with Quorvale: there is no settings file ", 0),
            0u)
      << shipped.out;
  // A settings file with a longitude but no measurement date gives a fixed longitude.
  const CliRun old = Run({"grs", "--at", "2026-12-12 21:00:00", "--settings", WriteSettings(kUsEastern)});
  ASSERT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(SplitLines(old.out)[0], "GRS longitude in use on 2026-12-12: 35.0 degrees System II");
  EXPECT_EQ(SplitLines(old.out)[1].rfind("a fixed 35 degrees without a date of measurement", 0), 0u) << old.out;
  // grs writes nothing into the folder; TearDown checks the same again.
  EXPECT_TRUE(folder_.Entries().size() == files_.size());  // nothing written
}

TEST_F(CliTest, GrsFitsATableIntoTheThreeSettingsLines) {
  // Whole-line "#" comments, a trailing comment and a trailing word are all tolerated. Each
  // measurement is year, month, day and degrees.
  const std::string table = WriteSettings(
      "# The spot, measured\n2026 02 01 84.0\n2026 04 02 87.5 # spring\n2026 06 01 91.0\n"
      "2026 07 31 94.5\n2026 09 29 98.0 last\n", "grs.txt");
  const CliRun run = Run({"grs", "--table", table});
  EXPECT_EQ(run.status, 0) << run.err;
  // 3.5 degrees every 60 days: 1.7755 degrees a month.
  EXPECT_EQ(run.out, "GRSLongitude=98\nGRSMeasuredOn=2026-09-29\nGRSDriftPerMonth=1.78\n");
  // The summary goes to stderr, so stdout holds only lines that can be pasted into a settings
  // file.
  EXPECT_EQ(run.err, "quorvale-cli: fitted to 5 measurements from 2026-02-01 to 2026-09-29\n");

  const std::string bad = WriteSettings("2026 02 01 84.0\n2026 02 30 85\nspot 87\n2026 06 01 91.0\n", "bad.txt");
  const CliRun refused = Run({"grs", "--table", bad});
  // Status 2 is the status for bad input, as in the bad-input test.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  const std::vector<std::string> lines = SplitLines(refused.err);
  // Both bad lines are reported, not just the first.
  ASSERT_EQ(lines.size(), 2u) << refused.err;
  EXPECT_EQ(lines[0].rfind("quorvale-cli: " + bad + ":2: no such date", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("quorvale-cli: " + bad + ":3: ", 0), 0u) << lines[1];
}

TEST_F(CliTest, RunsBesideARunningProgram) {
  // This test process plays the running program and holds its lock.
  TempFolder runtime;
  // The value in place before the test is saved, so the test process's environment can be put
  // back.
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  // The child made by RunCli inherits this environment, so it looks for the lock in the same fresh
  // folder.
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  // The lock is held by this test process while the program runs.
  ASSERT_TRUE(AcquireSingleInstanceLock());
  const CliRun run = Run({"status", "--at", "1994-07-16 16:00:00", "--settings", WriteSettings(kUsEastern)});
  // The lock and the variable are released and restored before any check can end the test.
  ReleaseSingleInstanceLock();
  if (previous) {
    setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  EXPECT_EQ(run.status, 0) << run.err;
  // A status run while the lock is held still prints its ten lines.
  EXPECT_EQ(SplitLines(run.out).size(), 10u);
}


// ---- transits ----

struct ListedDay {
  std::string date;
  // This is the day's hours from local time to Universal Time, as in WorkedDay.
  double zoneOffsetHours;
  std::vector<int> minutes;
};

// The listed days, each checked against the program's own table for that
// day (a status at its local noon) and against its "times".
std::vector<ListedDay> CheckedTransits(CliTest& test, const Json& list,
                                       const std::string& settings) {
  std::vector<ListedDay> days;
  // Each listed day is compared with a status at its own local noon, so list and status must agree
  // on that day's table.
  for (const Json& entry : list) {
    const std::string date = entry["date"];
    SCOPED_TRACE(date);
    const Json status = test.StatusAt(date + " 12:00:00", settings);
    const std::vector<int> minutes = entry["minutes"].get<std::vector<int>>();
    EXPECT_EQ(minutes, Transits(status["TransitTable"]));
    std::vector<std::string> times;
    for (int minute : minutes) times.push_back(HhMm(minute));
    // The "times" strings must be the minutes rendered by HhMm, one for one.
    EXPECT_EQ(entry["times"].get<std::vector<std::string>>(), times);
    days.push_back({date, status["zoneOffsetHours"].get<double>(), minutes});
  }
  return days;
}

// In Universal Time the transits follow one another at the rotation's pace,
// across midnights and across a change of the zone offset alike.
void ExpectSteadyInUniversalTime(const std::vector<ListedDay>& days) {
  // NaN marks that no transit has been seen yet, so the first transit is not compared.
  double previous = NAN;
  for (std::size_t i = 0; i < days.size(); ++i) {
    for (int minute : days[i].minutes) {
      // Day i starts i × 1440 minutes after the first day's midnight, so the days must be
      // consecutive. Adding the day's offset turns local minutes into Universal Time, which
      // removes jumps at offset changes.
      const double ut = static_cast<double>(i) * 1440 + minute + days[i].zoneOffsetHours * 60;
      if (!std::isnan(previous)) {
        // Two minutes' tolerance allows each of two times to be rounded to the minute.
        EXPECT_NEAR(ut - previous, kMinutesBetweenTransits, 2.0) << days[i].date << " " << minute;
      }
      previous = ut;
    }
  }
}

using CliTransitsTest = CliTest;

// 30 and 31 July then 1 and 2 August check that the list rolls over the month end.
TEST_F(CliTransitsTest, ListAcrossAMonthEnd) {
  const std::string settings = WriteSettings(kUsEastern);
  const Json list = RunJson(
      {"transits", "--from", "1994-07-30", "--days", "4", "--settings", settings, "--json"});
  ASSERT_EQ(list.size(), 4u);
  std::vector<std::string> dates;
  for (const Json& entry : list) {
    std::vector<std::string> keys;
    for (const auto& item : entry.items()) keys.push_back(item.key());
    // The keys are listed in the stored order of nlohmann::json.
    EXPECT_EQ(keys, (std::vector<std::string>{"date", "grsLongitude", "minutes", "sky", "times", "zoneOffsetHours"}));
    dates.push_back(entry["date"]);
  }
  EXPECT_EQ(dates, (std::vector<std::string>{"1994-07-30", "1994-07-31", "1994-08-01", "1994-08-02"}));
  const std::vector<ListedDay> days =
      CheckedTransits(*this, list, settings);
  ExpectSteadyInUniversalTime(days);
}

// The first four April days of 1994 straddle the US change to summer time.
TEST_F(CliTransitsTest, ListAcrossTheChangeToSummerTime1994) {
  const std::string settings = WriteSettings(kUsEastern);
  const Json list = RunJson(
      {"transits", "--from", "1994-04-01", "--days", "4", "--settings", settings, "--json"});
  ASSERT_EQ(list.size(), 4u);
  const std::vector<ListedDay> days =
      CheckedTransits(*this, list, settings);
  // The US rule's summer time begins on Sunday 3 April (day 93), for the whole day.
  ASSERT_EQ(days.size(), 4u);
  // 2 April is still standard time, offset 5; 3 April is summer time, offset 4, from its start.
  EXPECT_EQ(days[1].zoneOffsetHours, 5);
  EXPECT_EQ(days[2].zoneOffsetHours, 4);
  ExpectSteadyInUniversalTime(days);

  const CliRun text =
      Run({"transits", "--from", "1994-04-01", "--days", "4", "--settings", settings});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = SplitLines(text.out);
  ASSERT_EQ(lines.size(), 4u) << text.out;
  // The text line begins with the date, a three-letter weekday and the offset, then two spaces.
  EXPECT_EQ(lines[1].rfind("1994-04-02 Sat UTC-5  ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("1994-04-03 Sun UTC-4  ", 0), 0u) << lines[2];
  // The same times as the JSON, each followed by its sky from the zone's site.
  std::string joined;
  // The JSON times for 3 April are joined the way the text line lists them.
  for (const Json& time : list[2]["times"]) joined += (joined.empty() ? "" : ", ") + time.get<std::string>();
  std::string withoutSky;
  for (std::size_t at = 0; at < lines[2].size(); ++at) {
    // " (Jupiter " is 10 characters. Each such segment is dropped through its closing parenthesis,
    // and the loop's increment then steps past the ')'.
    if (lines[2][at] == ' ' && lines[2].compare(at, 10, " (Jupiter ") == 0) {
      at = lines[2].find(')', at);
    } else {
      withoutSky += lines[2][at];
    }
  }
  EXPECT_EQ(withoutSky, "1994-04-03 Sun UTC-4  " + joined);
}

TEST_F(CliTransitsTest, EachDayDecidesItsZoneAsAStartThatDayWould) {
  // Every year follows its own rule: the US law changed between 2006 (first
  // Sunday of April) and 2007 (second Sunday of March, 11 March 2007).
  const std::string settings = WriteSettings(kUsEastern);
  // Each case gives a start date and the offsets its four listed days must show.
  struct Case {
    const char* from;
    std::vector<std::string> offsets;
  } cases[] = {{"2007-03-10", {"UTC-5", "UTC-4", "UTC-4", "UTC-4"}},
               {"2006-03-10", {"UTC-5", "UTC-5", "UTC-5", "UTC-5"}},
               {"1997-12-30", {"UTC-5", "UTC-5", "UTC-5", "UTC-5"}},
               {"2040-11-03", {"UTC-4", "UTC-4", "UTC-5", "UTC-5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const CliRun run = Run({"transits", "--from", c.from, "--days", "4", "--settings", settings});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    // 15 skips the date, the space, the weekday and the following space, and five characters cover
    // "UTC-5" or "UTC-4".
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].substr(15, 5), c.offsets[i]) << lines[i];
  }
}

// The spot's transits computed independently (tests/reference/grs_transits,
// from Astronomy Engine's positions), against what a first run's settings give
// in New York and in India.
TEST_F(CliTransitsTest, AFirstRunsSettingsGiveTheTrueLocalTransitTimes) {
  // QUORVALE_GRS_REFERENCE names the JSON file of reference transits.
  std::ifstream file(QUORVALE_GRS_REFERENCE);
  ASSERT_TRUE(file) << QUORVALE_GRS_REFERENCE;
  const Json reference = Json::parse(file);
  int compared = 0;
  for (const Json& day : reference["days"]) {
    const std::string zone = day["zone"];
    const std::string date = day["date"];
    SCOPED_TRACE(zone + " " + date);
    // No --settings is given and the folder holds no file, so these are a first run's defaults, in
    // the reference day's zone.
    const Json list = RunJson({"transits", "--from", date, "--days", "1", "--json"}, zone);
    ASSERT_EQ(list.size(), 1u);
    // Both computations must agree on the longitude used for the spot, within 0.01 degree.
    EXPECT_NEAR(list[0]["grsLongitude"].get<double>(), day["grsLongitude"].get<double>(), 0.01);
    const std::vector<int> ours = list[0]["minutes"].get<std::vector<int>>();
    // The same number of transits must fall in the local day before their times are compared.
    ASSERT_EQ(ours.size(), day["times"].size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const std::string hhmm = day["times"][i];
      // The reference times are "HH:MM", with hours at 0 and minutes at 3.
      const int minutes = std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
      EXPECT_LE(std::abs(ours[i] - minutes), 3) << HhMm(ours[i]) << " against " << hhmm;
      ++compared;
    }
  }
  // This guards against a reference file that is short or read as empty.
  EXPECT_GE(compared, 35);
}

// The altitudes of every transit over 30 days, for New York and Sydney,
// against an independent computation (tests/reference/sky, Astronomy Engine,
// hour by hour), read between its hours by cubic interpolation.
struct SkyReference {
  // There are three parallel columns, one row per hour: Julian day, Jupiter's altitude and the
  // Sun's altitude.
  std::vector<double> jd, jupiter, sun;
  // The value of `column` at jd by the four nearest hours (Lagrange).
  double At(const std::vector<double>& column, double at) const {
    // upper_bound needs jd ascending; after is the index of the first hour past the asked time.
    const auto after = static_cast<std::size_t>(std::upper_bound(jd.begin(), jd.end(), at) - jd.begin());
    // The window is the four rows jd[first] to jd[first + 3], which puts the asked time between
    // the middle two. With 720 rows, a time between jd[9] and jd[10] gives after = 10 and rows 8
    // to 11. Near the ends the clamp slides the window inward, and a table needs at least four
    // rows.
    const std::size_t first = std::clamp<std::size_t>(after, 2, jd.size() - 2) - 2;
    double value = 0;
    for (std::size_t i = first; i < first + 4; ++i) {
      double weight = 1;
      for (std::size_t j = first; j < first + 4; ++j) {
        // This is the Lagrange basis weight, 1 at jd[i] and 0 at the other three rows.
        if (j != i) weight *= (at - jd[j]) / (jd[i] - jd[j]);
      }
      value += weight * column[i];
    }
    return value;
  }
};

// Only lines that start with the site's name and a comma are read. A missing file gives empty
// columns, which the caller's size check catches.
SkyReference ReadSkyReference(const std::string& site) {
  std::ifstream file(QUORVALE_SKY_REFERENCE);
  SkyReference reference;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(site + ",", 0) != 0) continue;
    std::vector<std::string> fields;
    // Splitting on commas keeps empty fields. The last field runs to the end of the line, because
    // substr with npos takes the rest.
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t comma = line.find(',', at);
      fields.push_back(line.substr(at, comma - at));
      at = comma == std::string::npos ? comma : comma + 1;
    }
    // Fields 4, 5 and 6 are the Julian day, Jupiter's altitude and the Sun's altitude.
    reference.jd.push_back(std::stod(fields[4]));
    reference.jupiter.push_back(std::stod(fields[5]));
    reference.sun.push_back(std::stod(fields[6]));
  }
  return reference;
}

TEST_F(CliTransitsTest, EveryTransitsAltitudesAgreeWithAnIndependentComputation) {
  struct Place {
    const char* name;
    const char* zone;
    const char* site;
  } const places[] = {{"NewYork", "America/New_York", "40.71,-74.01"},
                      {"Sydney", "Australia/Sydney", "-33.87,151.21"}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const SkyReference reference = ReadSkyReference(place.name);
    // 720 rows are 30 days of hourly values, matching the 30-day list below.
    ASSERT_EQ(reference.jd.size(), 720u);
    const Json list = RunJson({"transits", "--from", "2026-12-12", "--days", "30", "--site", place.site, "--json"},
                              place.zone);
    int compared = 0, flagsCompared = 0;
    for (const Json& day : list) {
      const int year = std::stoi(day["date"].get<std::string>().substr(0, 4));
      const int month = std::stoi(day["date"].get<std::string>().substr(5, 2));
      const int date = std::stoi(day["date"].get<std::string>().substr(8, 2));
      // DayNumber differences count the days since the list's first date.
      const auto sinceStart = static_cast<double>(DayNumber({year, month, date}) - DayNumber({2026, 12, 12}));
      const double midnight = 2461386.5 + sinceStart;  // 2026-12-12 0h UT is JD 2461386.5
      ASSERT_EQ(day["sky"].size(), day["minutes"].size());
      for (std::size_t i = 0; i < day["minutes"].size(); ++i) {
        // Local minutes plus the offset give minutes of Universal Time, and dividing by 1440 turns
        // them into a fraction of a Julian day.
        const double ut = midnight + (day["minutes"][i].get<int>() + day["zoneOffsetHours"].get<double>() * 60) / 1440;
        // Transits outside the second to the second-last hour are skipped, so the interpolation
        // never reaches past the table.
        if (ut < reference.jd[1] || ut > reference.jd[reference.jd.size() - 2]) continue;
        const Json& sky = day["sky"][i];
        const double jupiter = reference.At(reference.jupiter, ut);
        const double sun = reference.At(reference.sun, ut);
        EXPECT_NEAR(sky["jupiterAltitude"].get<double>(), jupiter, 0.5) << day["date"] << " " << day["times"][i];
        EXPECT_NEAR(sky["sunAltitude"].get<double>(), sun, 0.5) << day["date"] << " " << day["times"][i];
        ++compared;
        // Observable at its instant, a transit is observable; it may be so
        // without, when its viewing window reaches into the observing window.
        if (std::fabs(jupiter - 15) > 1 && std::fabs(sun + 6) > 1 && jupiter >= 15 && sun <= -6) {
          EXPECT_TRUE(sky["observable"].get<bool>()) << day["date"] << " " << day["times"][i];
          ++flagsCompared;
        }
      }
    }
    // Both sites must yield enough transits, and enough clear cases, for the agreement to mean
    // something.
    EXPECT_GE(compared, 70);
    EXPECT_GE(flagsCompared, 10);
  }
}

TEST_F(CliTransitsTest, ObservableListsOnlyWhatTheSiteCanSee) {
  const Json all = RunJson({"transits", "--from", "2026-12-12", "--days", "7", "--site", "40.71,-74.01", "--json"});
  const Json seen =
      RunJson({"transits", "--from", "2026-12-12", "--days", "7", "--site", "40.71,-74.01", "--observable", "--json"});
  std::vector<std::string> expected, listed;
  for (const Json& day : all) {
    for (std::size_t i = 0; i < day["times"].size(); ++i) {
      if (day["sky"][i]["observable"]) expected.push_back(day["date"].get<std::string>() + " " + day["times"][i].get<std::string>());
    }
  }
  for (const Json& day : seen) {
    // Days with nothing observable are left out of the filtered list, not listed empty.
    ASSERT_FALSE(day["times"].empty()) << day["date"];
    for (std::size_t i = 0; i < day["times"].size(); ++i) {
      EXPECT_TRUE(day["sky"][i]["observable"].get<bool>());
      listed.push_back(day["date"].get<std::string>() + " " + day["times"][i].get<std::string>());
    }
  }
  EXPECT_EQ(listed, expected);
  EXPECT_GE(listed.size(), 3u);
  // Without a site there is nothing to decide.
  const CliRun noSite = Run({"transits", "--observable"}, "UTC");
  EXPECT_EQ(noSite.status, 2);
  EXPECT_NE(noSite.err.find("transits --observable needs a site"), std::string::npos) << noSite.err;
}

// ---- events ----

// Seconds since 1970 of "2026-12-01T03:39:28.857Z" (or without the fraction).
double SecondsOfUtc(const std::string& text) {
  // The fields sit at fixed offsets: year at 0, month at 5, day at 8, hour at 11, minute at 14,
  // second at 17.
  const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  // The length minus 18 takes the seconds and any fraction while dropping the final "Z". "28.857Z"
  // gives 28.857, and "28Z" gives 28.
  return static_cast<double>(DayNumber(date)) * 86400 + std::stoi(text.substr(11, 2)) * 3600 +
         std::stoi(text.substr(14, 2)) * 60 + std::stod(text.substr(17, text.size() - 18));
}

// Every event of two months against an independent computation of the same
// events (tests/reference/moon_events: Astronomy Engine's moons, geometry of
// its own), one to one. Io and Europa agree within 2 minutes; for Ganymede
// and Callisto that reference's shortened series sits some 800 km along the
// orbit from the theory used here, which published predictions side with
// (tests/moons), so those two get 2.5 minutes.
TEST_F(CliTest, EventsMatchAnIndependentComputationOneToOne) {
  std::ifstream file(QUORVALE_EVENTS_REFERENCE);
  ASSERT_TRUE(file) << QUORVALE_EVENTS_REFERENCE;
  // matched keeps one reference event from pairing with two events of ours.
  struct Reference {
    double seconds;
    std::string moon, event;
    bool visible, matched = false;
  };
  std::vector<Reference> reference;
  const Json document = Json::parse(file);
  for (const Json& e : document["events"]) {
    reference.push_back({SecondsOfUtc(e["utc"]), e["moon"], e["event"], e["visible"].get<bool>()});
  }
  // The UTC zone makes the local and universal days coincide for the 62 days.
  const Json ours = RunJson({"events", "--from", "2026-12-01", "--days", "62", "--json"}, "UTC");
  EXPECT_EQ(ours.size(), reference.size());
  for (const Json& e : ours) {
    const double seconds = SecondsOfUtc(e["utc"]);
    Reference* nearest = nullptr;
    for (Reference& r : reference) {
      // Only unmatched reference events of the same moon and kind are candidates, and the nearest
      // in time is taken.
      if (r.matched || r.moon != e["moon"] || r.event != e["event"]) continue;
      if (!nearest || std::fabs(r.seconds - seconds) < std::fabs(nearest->seconds - seconds)) nearest = &r;
    }
    ASSERT_NE(nearest, nullptr) << "extra: " << e.dump();
    const bool inner = e["moon"] == "Io" || e["moon"] == "Europa";
    // The limits are 120 seconds for Io and Europa and 150 for Ganymede and Callisto.
    EXPECT_LE(std::fabs(nearest->seconds - seconds), (inner ? 2.0 : 2.5) * 60) << e.dump();
    EXPECT_EQ(e["visible"].get<bool>(), nearest->visible) << e.dump();
    nearest->matched = true;
  }
  // With equal counts and every event of ours paired, no reference event may be left over.
  for (const Reference& r : reference) EXPECT_TRUE(r.matched) << "missing: " << r.moon << " " << r.event;
}

TEST_F(CliTest, EventsMergeTheSpotsTransitsAndFlagWhatCannotBeSeen) {
  // --with-grs merges the spot's transits into the moons' events, as events named "grs-transit".
  const Json merged = RunJson({"events", "--from", "2026-12-12", "--days", "3", "--with-grs", "--json"});
  const Json transits = RunJson({"transits", "--from", "2026-12-12", "--days", "3", "--json"});
  std::vector<std::string> grs, expected;
  std::string previous;
  int invisible = 0;
  for (const Json& e : merged) {
    // The utc strings have a fixed width, so comparing the text compares the times.
    EXPECT_GE(e["utc"].get<std::string>(), previous) << "time order";
    previous = e["utc"];
    if (e["event"] == "grs-transit") {
      EXPECT_TRUE(e["moon"].is_null());
      // Each merged transit's "local" text must read "date time", the form built below from the
      // transits list.
      grs.push_back(e["local"]);
    }
    if (!e["visible"].get<bool>()) {
      ++invisible;
      EXPECT_FALSE(e["observable"].get<bool>()) << e.dump();
      // Only events behind the planet or in its shadow can be invisible, and those are never
      // observable.
      EXPECT_TRUE(e["event"] == "occultation-begins" || e["event"] == "occultation-ends" ||
                  e["event"] == "eclipse-begins" || e["event"] == "eclipse-ends") << e.dump();
    }
  }
  for (const Json& day : transits) {
    for (const Json& time : day["times"]) expected.push_back(day["date"].get<std::string>() + " " + time.get<std::string>());
  }
  EXPECT_EQ(grs, expected);
  EXPECT_GE(invisible, 1);  // Io vanishes into the shadow behind the disk every other day here

  const Json seen = RunJson({"events", "--from", "2026-12-12", "--days", "3", "--with-grs", "--observable", "--json"});
  std::size_t observable = 0;
  // The filtered list's size must equal the count of observable events in the merged list.
  for (const Json& e : merged) observable += e["observable"].get<bool>() ? 1 : 0;
  EXPECT_EQ(seen.size(), observable);
  for (const Json& e : seen) EXPECT_TRUE(e["observable"].get<bool>() && e["visible"].get<bool>());
  const CliRun noSite = Run({"events", "--observable"}, "UTC");
  EXPECT_EQ(noSite.status, 2);
  EXPECT_NE(noSite.err.find("events --observable needs a site"), std::string::npos) << noSite.err;
}

TEST_F(CliTest, SiteTellsTheSiteInUseAndWhereItComesFrom) {
  const CliRun zone = Run({"site"});
  ASSERT_EQ(zone.status, 0) << zone.err;
  EXPECT_EQ(SplitLines(zone.out)[0], "Site: near New York, from your time zone (40.71\xC2\xB0N 74.01\xC2\xB0W)");
  EXPECT_EQ(SplitLines(zone.out)[2].rfind("from the computer's time zone America/New_York", 0), 0u) << zone.out;
  const std::string settings =
      WriteSettings("[Quorvale]\nSiteLatitude=-33.87\nSiteLongitude=151.21\nSiteName=Sydney Observatory\n");
  const CliRun file = Run({"site", "--settings", settings});
  // Latitude -33.87 shows as 33.87°S and longitude 151.21 as 151.21°E. The string is split so that
  // the "\xB0" escape does not swallow the "E".
  EXPECT_EQ(SplitLines(file.out)[0], "Site: Sydney Observatory (33.87\xC2\xB0S 151.21\xC2\xB0" "E)");
  EXPECT_EQ(SplitLines(file.out)[2], "from the settings file " + settings);
  // The UTC zone has no place to derive a site from.
  const CliRun none = Run({"site"}, "UTC");
  EXPECT_EQ(none.out.rfind("No site: ", 0), 0u) << none.out;
}

TEST_F(CliTransitsTest, TheComputersZoneGivesHalfHoursAndTheSameInstantsEverywhere) {
  const Json newYork = RunJson({"transits", "--from", "2026-12-12", "--days", "2", "--json"}, "America/New_York");
  const Json india = RunJson({"transits", "--from", "2026-12-12", "--days", "2", "--json"}, "Asia/Kolkata");
  EXPECT_EQ(newYork[0]["zoneOffsetHours"].get<double>(), 5);
  // India's offset is -5.5, a half hour, since local time there is ahead of Universal Time.
  EXPECT_EQ(india[0]["zoneOffsetHours"].get<double>(), -5.5);
  // 18:13 in New York on the 12th is 04:43 on the 13th in India: 10 h 30 min later.
  const int evening = newYork[0]["minutes"].back().get<int>();
  bool found = false;
  for (const Json& minute : india[1]["minutes"]) {
    // The two offsets differ by 10.5 hours, 630 minutes, so New York's last transit falls on
    // India's next day. 18:13 is 1093, and 1093 + 630 - 1440 = 283, or 04:43.
    found |= std::abs(minute.get<int>() - (evening + 630 - 1440)) <= 1;
  }
  EXPECT_TRUE(found) << newYork.dump() << india.dump();
  const CliRun text = Run({"transits", "--from", "2026-12-12", "--days", "1"}, "Asia/Kolkata");
  // The half-hour offset prints as UTC+5:30, and the day's first transit here starts with 0,
  // before 10:00.
  EXPECT_EQ(text.out.substr(0, 26), "2026-12-12 Sat UTC+5:30  0") << text.out;
}

// The computer's date in New York as the program would read it.
std::string NewYorkDate() {
  // The date is read in the scope of TimeZoneGuard for America/New_York, the zone the run gets.
  TimeZoneGuard zone("America/New_York");
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &today);
  return date;
}

TEST_F(CliTransitsTest, DefaultsToSevenDaysFromToday) {
  const std::string settings = WriteSettings(kUsEastern);
  // The dates before and after the run: either is today when it crosses midnight.
  const std::string before = NewYorkDate();
  const CliRun run = Run({"transits", "--settings", settings});
  const std::string after = NewYorkDate();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  // Without --from and --days, the list covers seven days.
  ASSERT_EQ(lines.size(), 7u);
  const std::string first = lines[0].substr(0, 10);
  EXPECT_TRUE(first == before || first == after) << first << " is neither " << before << " nor " << after;
}

TEST_F(CliTransitsTest, TheLongestListHasEveryDay) {
  // 3660, the largest --days accepted, lists every day.
  const CliRun run = Run(
      {"transits", "--from", "2030-01-01", "--days", "3660", "--settings", WriteSettings(kUsEastern)});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 3660u);
  EXPECT_EQ(lines.front().substr(0, 10), "2030-01-01");
  // 2030-01-01 plus 3659 days is 2040-01-08, as in the AddDays test.
  EXPECT_EQ(lines.back().substr(0, 10), "2040-01-08");  // 3659 days later, leap days included
}

// ---- bad input and help ----

struct BadInput {
  const char* name;
  std::vector<std::string> args;
  // Only a part of the message is matched, so the wording around it may change.
  const char* message;  // a part of the one-line message
};

TEST_F(CliTest, BadInputGetsAOneLineMessageAndStatus2) {
  // The skipped-hour case is 2026-03-08, the second Sunday of March, when US clocks jump from
  // 02:00 to 03:00, so 02:30 never shows on a New York clock. The settings-missing cases cover
  // every command that takes --settings, with both option forms.
  const BadInput cases[] = {
      {"no command", {}, "no command given"},
      {"unknown command", {"statuz"}, "unknown command \"statuz\""},
      {"unknown option", {"status", "--frobnicate"}, "unknown option \"--frobnicate\" for status"},
      {"option of another command", {"transits", "--at", "1994-07-16 16:00:00"},
       "unknown option \"--at\" for transits"},
      {"stray argument", {"status", "now"}, "unexpected argument \"now\" for status"},
      {"impossible date", {"status", "--at", "2026-02-30 12:00:00"},
       "--at \"2026-02-30 12:00:00\": no such date or time"},
      {"impossible hour", {"status", "--at", "2026-01-01 25:00:00"},
       "--at \"2026-01-01 25:00:00\": no such date or time"},
      {"malformed moment", {"status", "--at", "16.7.1994 16:00"},
       "--at \"16.7.1994 16:00\": expected an existing local date and time \"YYYY-MM-DD HH:MM\" or "
       "\"YYYY-MM-DD HH:MM:SS\""},
      {"minute of one digit", {"status", "--at", "1994-07-16 16:5"}, "--at \"1994-07-16 16:5\": expected"},
      {"impossible minute", {"icon", "--png", "x.png", "--at", "1994-07-16 16:60"},
       "--at \"1994-07-16 16:60\": no such date or time"},
      {"skipped local hour", {"status", "--at", "2026-03-08 02:30:00"},
       "this local time does not exist"},
      {"value missing", {"status", "--at"}, "--at needs a value"},
      {"impossible from", {"transits", "--from", "2023-02-29"}, "--from \"2023-02-29\": no such date"},
      {"days zero", {"transits", "--days", "0"}, "--days \"0\": expected a whole number of days from 1 to 3660"},
      {"days too many", {"transits", "--days", "3661"}, "--days \"3661\": expected"},
      {"days not a number", {"transits", "--days", "7x"}, "--days \"7x\": expected"},
      {"grs too large", {"status", "--grs", "360"}, "--grs \"360\": expected"},
      {"grs negative", {"transits", "--grs", "-1"}, "--grs \"-1\": expected"},
      {"measured without grs", {"status", "--grs-measured", "2026-06-01"},
       "--grs-measured goes with --grs DEGREES"},
      {"drift without grs", {"transits", "--grs-drift", "1.5"}, "--grs-drift goes with --grs DEGREES"},
      {"measured no such day", {"status", "--grs", "91", "--grs-measured", "2026-06-31"},
       "--grs-measured \"2026-06-31\": no such date"},
      {"drift too fast", {"status", "--grs", "91", "--grs-drift", "11"}, "--grs-drift \"11\": expected"},
      {"drift with a comma", {"status", "--grs", "91", "--grs-drift", "1,75"}, "--grs-drift \"1,75\": expected"},
      {"grs takes no grs", {"grs", "--grs", "91"}, "unknown option \"--grs\" for grs"},
      {"table is a folder", {"grs", "--table", "."}, "--table \".\": is not a regular file"},
      {"table missing", {"grs", "--table", "nothing.txt"}, "--table \"nothing.txt\": cannot be opened"},
      {"site of one number", {"status", "--site", "40.71"}, "--site \"40.71\": "},
      {"site beyond the pole", {"transits", "--site", "91,0"}, "The latitude 91 is out of range"},
      {"site with a decimal comma", {"status", "--site", "40,71;-74,01"}, "--site \"40,71;-74,01\": "},
      {"observable for status", {"status", "--observable"}, "unknown option \"--observable\" for status"},
      {"scale too large", {"icon", "--png", "x.png", "--scale", "65"}, "--scale \"65\": expected"},
      {"icon without png", {"icon"}, "icon needs --png FILE"},
      {"given twice", {"transits", "--days", "3", "--days", "4"}, "--days given twice"},
      {"settings is a folder", {"status", "--settings", "."}, "--settings \".\": is a folder"},
      // A file named on purpose must be there (the folder's own may be absent).
      {"status: settings missing", {"status", "--settings", "nothing.ini"},
       "--settings \"nothing.ini\": no such file; expected a readable settings file"},
      {"transits: settings missing", {"transits", "--settings=nothing.ini"}, "--settings \"nothing.ini\": no such file"},
      {"events: settings missing", {"events", "--settings", "nothing.ini"}, "--settings \"nothing.ini\": no such file"},
      {"icon: settings missing", {"icon", "--png", "x.png", "--settings", "nothing.ini"},
       "--settings \"nothing.ini\": no such file"},
      {"grs: settings missing", {"grs", "--settings", "nothing.ini"}, "--settings \"nothing.ini\": no such file"},
      {"site: settings missing", {"site", "--settings", "nothing.ini"}, "--settings \"nothing.ini\": no such file"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    // All refusals share one form: status 2, nothing on stdout, and one line on stderr starting
    // with the program's name.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quorvale-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The only newline must be the last byte.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

TEST_F(CliTest, AMomentWithoutSecondsIsOnTheMinute) {
  const std::string settings = WriteSettings(kUsEastern);
  for (const char* command : {"status", "grs"}) {
    SCOPED_TRACE(command);
    // Leaving out the seconds must produce the same output as ":00" for both commands.
    const CliRun minute = Run({command, "--at", "1994-07-16 16:00", "--settings", settings});
    const CliRun second = Run({command, "--at", "1994-07-16 16:00:00", "--settings", settings});
    EXPECT_EQ(minute.status, 0) << minute.err;
    EXPECT_EQ(minute.out, second.out);
    EXPECT_FALSE(minute.out.empty());
  }
  // With "T" as separator and no seconds, 16:05 becomes 16:05:00.
  EXPECT_EQ(SplitLines(Run({"status", "--at", "1994-07-16T16:05", "--settings", settings}).out)[0],
            "Sat Jul 16 16:05:00 1994");
}

// Around Jupiter's conjunction with the Sun (2026-07-29) nothing can be seen
// from New York for weeks: the lists say so, or are empty arrays.
TEST_F(CliTest, AnObservableListWithNothingInItSaysSo) {
  // These options go after the command word; only --days or --with-grs differ between cases.
  const std::vector<std::string> nearTheSun = {"--from", "2026-07-25", "--site", "40.71,-74.01", "--observable"};
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } const cases[] = {
      {{"transits", "--days", "7"}, "No observable transit in the 7 days from 2026-07-25.\n"},
      {{"transits", "--days", "1"}, "No observable transit on 2026-07-25.\n"},
      {{"events", "--days", "3"}, "No observable event in the 3 days from 2026-07-25.\n"},
      {{"events", "--with-grs"}, "No observable event on 2026-07-25.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, nearTheSun.begin(), nearTheSun.end());
    SCOPED_TRACE(args[0] + " " + args.back());
    const CliRun text = Run(args);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, c.said);
    args.push_back("--json");
    // The JSON form of an empty list is an empty array, not a message.
    EXPECT_EQ(RunJson(args), Json::array());
  }
}

TEST_F(CliTest, AnUnreadableSettingsFileIsRefused) {
  const std::string settings = WriteSettings(kUsEastern);
  // Mode 0 removes all permission bits while the file stays in place and keeps its modification
  // time.
  chmod(settings.c_str(), 0);
  // The superuser reads anything: the run then goes as an ordinary user.
  const std::optional<uid_t> user = geteuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;
  const CliRun run = RunCli({"transits", "--settings", settings}, folder_.Path(),
                            "America/New_York", user);
  // Permissions are restored before the checks, so TearDown can read the file back.
  chmod(settings.c_str(), 0644);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("--settings \"" + settings + "\": cannot be read"), std::string::npos)
      << run.err;
}

TEST_F(CliTest, HelpDescribesEveryCommandAndOption) {
  // The three ways of asking for help must each print the full text, with status 0 and nothing on
  // stderr.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                std::vector<std::string>{"help"},
                                                std::vector<std::string>{"status", "--help"}}) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // This includes options of other commands and the SpotWindowMinutes setting, so help from any
    // one form covers everything.
    for (const char* word : {"status", "transits", "events", "--with-grs", "icon", "grs", "site", "--site", "--observable",
                             "autostart on|off|status", "--version",
                             "--at", "--settings", "--grs", "--grs-measured", "--grs-drift", "--table",
                             "--json", "--from", "--days", "--png", "--restored", "--scale",
                             "tonight", "--date", "--orientation", "SpotWindowMinutes"}) {
      EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
  }
}

TEST_F(CliTest, VersionIsTheRelease) {
  const CliRun run = Run({"--version"});
  EXPECT_EQ(run.status, 0);
  // The whole output is the program's name, its release number and a newline.
  EXPECT_EQ(run.out, "quorvale-cli 3.7\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
