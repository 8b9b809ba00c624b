// quorvale-cli tonight as a user runs it: the night at New York and Sydney
// against an independent computation (tests/reference/tonight), the
// transits' viewing windows, the moons' events as `events` lists them, the
// view at a chosen moment in each orientation, and the messages for bad input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "time/calendar_date.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kMinuteSeconds = 60;
constexpr double kWindowSeconds = 50 * 60;  // SpotWindowMinutes by default

// Seconds since 1970 of "2026-12-13T21:28:59Z".
double SecondsOf(const std::string& utc) {
  // Fields are read at fixed offsets (year 0–3, month 5–6, day 8–9, hour 11–12, minute 14–15,
  // second 17–18), so the text must follow that layout exactly; nothing is validated. For
  // "2026-12-13T21:28:59Z" the time of day adds 21·3600 + 28·60 + 59 = 77339 seconds to the day's
  // start.
  const CalendarDate date{std::stoi(utc.substr(0, 4)), std::stoi(utc.substr(5, 2)), std::stoi(utc.substr(8, 2))};
  return static_cast<double>(DayNumber(date)) * 86400 + std::stoi(utc.substr(11, 2)) * 3600 +
         std::stoi(utc.substr(14, 2)) * 60 + std::stoi(utc.substr(17, 2));
}

// Checks only the shape of an instant: 20 characters with '-', 'T' and ':' in place and a trailing
// 'Z'. Digits are not checked, and any non-string (such as null) fails.
bool IsInstantText(const Json& value) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  return text.size() == 20 && text[4] == '-' && text[10] == 'T' && text[13] == ':' && text.back() == 'Z';
}

class CliTonightTest : public ::testing::Test {
 protected:
  // Every run uses the fixture's folder. The zone defaults to New York, so tests that give no zone
  // see Eastern clock times.
  CliRun Run(const std::vector<std::string>& args, const std::string& zone = "America/New_York") {
    return RunCli(args, folder_.Path(), zone);
  }
  // Failures here are EXPECTs, so the run still reaches the parse. Output that is not JSON then
  // throws from Json::parse, which also fails the test.
  Json RunJson(const std::vector<std::string>& args, const std::string& zone = "America/New_York") {
    const CliRun run = Run(args, zone);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);
  }
  // Each test gets its own folder. A settings file written into it, as in the orientation test, is
  // seen by every later run in that test.
  TempFolder folder_;
};

// Reads the reference file afresh on each call: once when the night rows are built and again in
// the view test.
Json Reference() {
  std::ifstream file(QUORVALE_TONIGHT_REFERENCE);
  return Json::parse(file);
}

// One reference night. PrintTo makes gtest print the row's name instead of dumping the whole JSON.
struct NightRow {
  std::string name;
  Json night;
  friend void PrintTo(const NightRow& r, std::ostream* os) { *os << r.name; }
};

// Runs when the suite is instantiated. Dashes in the site or date become underscores because gtest
// parameter names allow only letters, digits and underscores; a date "2026-12-13" becomes
// "2026_12_13".
std::vector<NightRow> Nights() {
  const Json reference = Reference();
  std::vector<NightRow> rows;
  for (const Json& n : reference.at("nights")) {
    std::string name = n.at("site").get<std::string>() + "_" + n.at("date").get<std::string>();
    for (char& c : name) c = c == '-' ? '_' : c;
    rows.push_back({name, n});
  }
  return rows;
}

class CliTonightNightTest : public CliTonightTest, public ::testing::WithParamInterface<NightRow> {};

// The night's times and windows agree with the reference within 2 minutes;
// each transit is observable exactly when its window meets the reference's
// observing windows, and is seen for that part of it.
TEST_P(CliTonightNightTest, AgreesWithAnIndependentComputation) {
  const Json& r = GetParam().night;
  // std::to_string prints six decimals, so the CLI receives a site such as "40.710000,…" rather
  // than the reference's shorter text.
  const std::string site = std::to_string(r.at("latitude").get<double>()) + "," +
                           std::to_string(r.at("longitude").get<double>());
  // Runs in the reference night's own zone, so the local date and noon-to-noon night match the
  // reference.
  const Json night = RunJson({"tonight", "--date", r.at("date"), "--site", site, "--json"}, r.at("zone"));
  EXPECT_EQ(night.at("date"), r.at("date"));
  for (const char* key : {"sunset", "sunrise", "dusk", "dawn", "jupiterRise", "jupiterCulmination", "jupiterSet"}) {
    // A key must be null in both or in neither, as on a night when Jupiter does not rise. This is
    // an ASSERT because SecondsOf on a null value would throw.
    ASSERT_EQ(night.at(key).is_null(), r.at(key).is_null()) << key;
    if (r.at(key).is_null()) continue;
    EXPECT_TRUE(IsInstantText(night.at(key))) << key;
    EXPECT_NEAR(SecondsOf(night.at(key)), SecondsOf(r.at(key)), 2 * kMinuteSeconds) << key;
  }
  const Json& windows = r.at("observingWindows");
  // Windows are compared pairwise in order, each end within two minutes.
  ASSERT_EQ(night.at("observingWindow").size(), windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_NEAR(SecondsOf(night["observingWindow"][i].at("from")), SecondsOf(windows[i].at("from")), 2 * kMinuteSeconds);
    EXPECT_NEAR(SecondsOf(night["observingWindow"][i].at("until")), SecondsOf(windows[i].at("until")), 2 * kMinuteSeconds);
  }
  // Every transit must fall in the reference's noon-to-noon span.
  const double noon = SecondsOf(r.at("noon")), nextNoon = SecondsOf(r.at("nextNoon"));
  // Requiring at least two transits keeps the loop below from passing with nothing to check.
  ASSERT_GE(night.at("transits").size(), 2u);
  for (const Json& transit : night.at("transits")) {
    const double t = SecondsOf(transit.at("utc"));
    EXPECT_GE(t, noon);
    EXPECT_LE(t, nextNoon);
    // The reference's windows cut to the transit's [t - 50 min, t + 50 min].
    std::optional<std::pair<double, double>> expected;
    // Each reference window is clipped to the transit's ±50 minutes, and the last overlapping
    // window wins. For a transit at 23:00 and a window of 22:56–06:41: from = max(22:56, 22:10) =
    // 22:56, until = min(06:41, 23:50) = 23:50.
    for (const Json& w : windows) {
      const double from = std::max(SecondsOf(w.at("from")), t - kWindowSeconds);
      const double until = std::min(SecondsOf(w.at("until")), t + kWindowSeconds);
      if (from < until) expected = std::make_pair(from, until);
    }
    SCOPED_TRACE(transit.dump());
    // With an overlap under two minutes, either answer lies within the tolerance, so the transit
    // is skipped.
    if (expected && expected->second - expected->first < 2 * kMinuteSeconds) continue;  // too close to call
    // A transit has seenFrom and seenUntil exactly when its ±50 minutes meet some reference
    // window.
    ASSERT_EQ(transit.at("seenFrom").is_null(), !expected.has_value());
    ASSERT_EQ(transit.at("seenUntil").is_null(), !expected.has_value());
    if (!expected) continue;
    EXPECT_NEAR(SecondsOf(transit.at("seenFrom")), expected->first, 2 * kMinuteSeconds);
    EXPECT_NEAR(SecondsOf(transit.at("seenUntil")), expected->second, 2 * kMinuteSeconds);
  }
}

INSTANTIATE_TEST_SUITE_P(NewYorkAndSydney, CliTonightNightTest, ::testing::ValuesIn(Nights()),
                         [](const auto& row) { return row.param.name; });

// Local midnight at the start of 14 December EST is 05:00 UT. ordered_json keeps the keys in the
// order the CLI wrote them, so key order can be compared.
TEST_F(CliTonightTest, JsonHasTheKeysInOrderAndTheViewAtTheMomentAsked) {
  // 2026-12-14 00:00 EST is 05:00 UT, an instant of the reference's views.
  const Json night = RunJson({"tonight", "--date", "2026-12-13", "--site", "40.71,-74.01", "--at", "2026-12-14 00:00",
                              "--orientation", "south-up", "--json"});
  std::vector<std::string> keys;
  for (const auto& [key, value] : night.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"date", "site", "sunset", "sunrise", "dusk", "dawn", "jupiterRise",
                                            "jupiterCulmination", "jupiterSet", "observingWindow", "transits",
                                            "events", "view"}));
  EXPECT_EQ(night["site"]["latitude"], 40.71);
  EXPECT_EQ(night["site"]["longitude"], -74.01);
  EXPECT_EQ(night["site"]["name"], "given for this run");
  const Json& view = night.at("view");
  EXPECT_EQ(view.at("utc"), "2026-12-14T05:00:00Z");
  EXPECT_EQ(view.at("orientation"), "south-up");
  // Picks the reference view at 05:00 UT; if no view has that instant, reference stays null and
  // the ASSERT stops the test.
  const Json views = Reference().at("views");
  Json reference;
  for (const Json& v : views) {
    if (v.at("utc") == "2026-12-14T05:00:00Z") reference = v;
  }
  ASSERT_FALSE(reference.is_null());
  // std::remainder by 360 folds the difference into −180..180, so meridians of 359.5 and 0.5 count
  // as 1 degree apart, within the 1.5 tolerance.
  EXPECT_NEAR(std::remainder(view.at("centralMeridian").get<double>() - reference.at("centralMeridian").get<double>(), 360.0),
              0, 1.5);
  // The moons must come in the reference's order, each offset within 0.05.
  ASSERT_EQ(view.at("moons").size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Json& moon = view["moons"][k];
    EXPECT_EQ(moon.at("moon"), reference["moons"][k].at("moon"));
    EXPECT_NEAR(moon.at("east").get<double>(), reference["moons"][k].at("east").get<double>(), 0.05);
    EXPECT_NEAR(moon.at("north").get<double>(), reference["moons"][k].at("north").get<double>(), 0.05);
    EXPECT_TRUE(moon.at("hidden").is_boolean());
    // A moon's shadow is either null or an object carrying an east offset.
    EXPECT_TRUE(moon.at("shadow").is_null() || moon.at("shadow").contains("east"));
  }
  for (const char* key : {"east", "north", "facing"}) EXPECT_TRUE(view.at("spot").contains(key)) << key;
  // Every transit carries exactly these four keys, in this order.
  for (const Json& transit : night.at("transits")) {
    std::vector<std::string> transitKeys;
    for (const auto& [key, value] : transit.items()) transitKeys.push_back(key);
    EXPECT_EQ(transitKeys, (std::vector<std::string>{"utc", "local", "seenFrom", "seenUntil"}));
  }
}

// The night's events are the ones `events` lists for the two local days,
// cut to noon..noon, in the same form.
TEST_F(CliTonightTest, EventsAreListedAsEventsListsThem) {
  // The night is chosen from the --at moment; events for the 13th and 14th are then listed
  // separately to compare against.
  const Json night = RunJson({"tonight", "--date", "2026-12-13", "--site", "40.71,-74.01", "--at", "2026-12-14 00:00",
                              "--json"});
  const Json days = RunJson({"events", "--from", "2026-12-13", "--days", "2", "--site", "40.71,-74.01", "--json"});
  Json expected = Json::array();
  for (const Json& e : days) {
    const double t = SecondsOf(e.at("utc"));
    // Noon EST is 17:00 UT, so this keeps events from noon on the 13th to noon on the 14th, both
    // ends included.
    if (t >= SecondsOf("2026-12-13T17:00:00Z") && t <= SecondsOf("2026-12-14T17:00:00Z")) expected.push_back(e);
  }
  // The same events in the same form; a search over other days may time one
  // a second apart.
  ASSERT_EQ(night.at("events").size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Json& ours = night["events"][i];
    const Json& listed = expected[i];
    SCOPED_TRACE(listed.dump());
    std::vector<std::string> keys, listedKeys;
    for (const auto& [key, value] : ours.items()) keys.push_back(key);
    for (const auto& [key, value] : listed.items()) listedKeys.push_back(key);
    EXPECT_EQ(keys, listedKeys);
    EXPECT_NEAR(SecondsOf(ours.at("utc")), SecondsOf(listed.at("utc")), 2);
    // These fields must match exactly; only the time (2 s) and Jupiter's altitude (0.05) get a
    // tolerance.
    for (const char* key : {"moon", "event", "visible", "observable"}) EXPECT_EQ(ours.at(key), listed.at(key)) << key;
    EXPECT_NEAR(ours.at("jupiterAltitude").get<double>(), listed.at("jupiterAltitude").get<double>(), 0.05);
  }
  // At least five events, so the comparison is not vacuous.
  EXPECT_GE(expected.size(), 5u);
}

TEST_F(CliTonightTest, OrientationComesFromTheOptionOrTheSettings) {
  // The settings file in the run folder makes mirrored the default. An explicit --orientation then
  // overrides it.
  WriteFileBytes(folder_.Path("QUORVALE.INI"), "[Quorvale]\nViewOrientation=mirrored\n");
  const std::vector<std::string> base{"tonight", "--site", "40.71,-74.01", "--at", "2026-12-14 00:00", "--json"};
  EXPECT_EQ(RunJson(base)["view"]["orientation"], "mirrored");
  std::vector<std::string> northUp = base;
  northUp.insert(northUp.end(), {"--orientation", "north-up"});
  EXPECT_EQ(RunJson(northUp)["view"]["orientation"], "north-up");
}

TEST_F(CliTonightTest, TextListsTheNightTheTransitsTheEventsAndTheView) {
  const CliRun run = Run({"tonight", "--site", "40.71,-74.01", "--at", "2026-12-14 00:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 12u);
  // With no --date, a moment at 00:00 on the 14th belongs to the night that began at noon on the
  // 13th.
  EXPECT_EQ(lines[0], "Tonight: 2026-12-13 noon to 2026-12-14 noon");
  EXPECT_EQ(lines[1], "Site: given for this run (40.71\xC2\xB0N 74.01\xC2\xB0W)");
  // Astronomy Engine: sunset 16:28:59, dusk 16:59:53, dawn 06:41:20, sunrise 07:12:15 EST.
  EXPECT_EQ(lines[2].rfind("Sun: sunset 16:2", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find("dusk 16:59, dawn 06:41, sunrise 07:12"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "Jupiter: rises 21:32, culminates 04:21, sets 11:10");
  EXPECT_EQ(lines[4], "Observing window: 22:56\xE2\x80\x93" "06:41");
  EXPECT_EQ(lines[5], "Transits of the Great Red Spot:");
  std::size_t view = 0;
  // Finds the last line that begins "View at ".
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("View at ", 0) == 0) view = i;
  }
  ASSERT_GT(view, 6u);
  EXPECT_EQ(lines[view].rfind("View at 2026-12-14 00:00 (05:00 UT), north-up: central meridian ", 0), 0u) << lines[view];
  // The view block is exactly seven lines: the header, one line left unchecked, then the rows for
  // the four moons and the spot.
  ASSERT_EQ(lines.size(), view + 7);
  const char* rows[] = {"  Io ", "  Europa ", "  Ganymede ", "  Callisto ", "  GRS "};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(lines[view + 2 + k].rfind(rows[k], 0), 0u) << lines[view + 2 + k];
}

// One bad invocation: the arguments, the zone to run in, and a fragment the one-line error must
// contain.
struct BadTonight {
  const char* name;
  std::vector<std::string> args;
  const char* zone;
  const char* message;
  friend void PrintTo(const BadTonight& c, std::ostream* os) { *os << c.name; }
};

class CliTonightBadInputTest : public CliTonightTest, public ::testing::WithParamInterface<BadTonight> {};

TEST_P(CliTonightBadInputTest, GetsAOneLineMessageAndStatus2) {
  const BadTonight& k = GetParam();
  const CliRun run = Run(k.args, k.zone);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(k.message), std::string::npos) << run.err;
  // The first newline must be the last character, so the message is a single line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// 2027 has no 29 February, and 02:30 on 14 March 2027 falls in New York's spring-forward gap. The
// last two cases show that options are checked per command.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTonightBadInputTest,
    ::testing::Values(
        BadTonight{"NoSite", {"tonight"}, "UTC", "tonight needs a site: give --site LAT,LON"},
        BadTonight{"NoSuchDate", {"tonight", "--date", "2027-02-29"}, "America/New_York",
                   "--date \"2027-02-29\": no such date"},
        BadTonight{"Orientation", {"tonight", "--orientation", "upside-down"}, "America/New_York",
                   "--orientation \"upside-down\": expected north-up, south-up or mirrored"},
        BadTonight{"MomentWithoutTime", {"tonight", "--at", "2026-12-14"}, "America/New_York",
                   "--at \"2026-12-14\": expected an existing local date and time \"YYYY-MM-DD HH:MM[:SS]\""},
        BadTonight{"SkippedHour", {"tonight", "--at", "2027-03-14 02:30"}, "America/New_York",
                   "this local time does not exist"},
        BadTonight{"ObservableIsNotForTonight", {"tonight", "--observable"}, "America/New_York",
                   "unknown option \"--observable\" for tonight"},
        BadTonight{"DateIsNotForStatus", {"status", "--date", "2026-12-13"}, "America/New_York",
                   "unknown option \"--date\" for status"}),
    [](const auto& row) { return std::string(row.param.name); });

// On 8 December 2026 the spot crosses at 22:52 EST with Jupiter 10 degrees
// high; Jupiter passes 15 degrees at 23:16, inside the transit's 50 minutes:
// the status page's next observable transit, the list's, and the events'.
TEST_F(CliTonightTest, ATransitSeenOnlyAfterItsInstantIsObservableEverywhere) {
  // Status is asked at 20:00 EST, before the 22:52 transit.
  const CliRun status = Run({"status", "--at", "2026-12-08 20:00:00", "--site", "40.71,-74.01"});
  ASSERT_EQ(status.status, 0) << status.err;
  // "seen 23:1" accepts any minute from 23:10 to 23:19, which covers Jupiter passing 15 degrees at
  // 23:16.
  EXPECT_NE(status.out.find("Next observable transit: Tue Dec 8 22:52, seen 23:1"), std::string::npos) << status.out;
  const Json days = RunJson({"transits", "--from", "2026-12-08", "--days", "1", "--site", "40.71,-74.01",
                             "--observable", "--json"});
  ASSERT_EQ(days.size(), 1u);
  ASSERT_EQ(days[0].at("times").back(), "22:52");
  const Json& sky = days[0].at("sky").back();
  // Jupiter is below 15 degrees at the transit instant, yet the transit counts as observable
  // because its window opens later. A seenFrom of 04:1x UT is 23:1x EST.
  EXPECT_LT(sky.at("jupiterAltitude").get<double>(), 15);
  EXPECT_TRUE(sky.at("observable").get<bool>());
  EXPECT_EQ(sky.at("seenFrom").get<std::string>().substr(0, 15), "2026-12-09T04:1");
  EXPECT_EQ(sky.at("seenUntil").get<std::string>().substr(0, 16), "2026-12-09T04:42");
  const Json events = RunJson({"events", "--from", "2026-12-08", "--days", "1", "--site", "40.71,-74.01", "--with-grs",
                               "--observable", "--json"});
  bool listed = false;
  // The GRS transit must appear among the events at its local minute.
  for (const Json& e : events) listed = listed || (e.at("event") == "grs-transit" && e.at("local") == "2026-12-08 22:52");
  EXPECT_TRUE(listed) << events.dump();
}

// The transit list and the events carry each transit's viewing window.
TEST_F(CliTonightTest, TransitsAndEventsGiveTheViewingWindow) {
  const Json days = RunJson({"transits", "--from", "2026-12-13", "--days", "3", "--site", "40.71,-74.01", "--json"});
  int seen = 0;
  for (const Json& day : days) {
    for (const Json& sky : day.at("sky")) {
      // In the transit list, a window is given exactly when the transit is observable.
      EXPECT_EQ(sky.at("seenFrom").is_null(), !sky.at("observable").get<bool>());
      EXPECT_EQ(sky.at("seenUntil").is_null(), !sky.at("observable").get<bool>());
      if (sky.at("observable").get<bool>()) ++seen;
    }
  }
  // At least two observable transits in the three days, so the window checks are exercised.
  EXPECT_GE(seen, 2);
  const Json events =
      RunJson({"events", "--from", "2026-12-13", "--days", "3", "--site", "40.71,-74.01", "--with-grs", "--json"});
  int grs = 0;
  for (const Json& e : events) {
    if (e.at("event") != "grs-transit") {
      // Only GRS transit events may carry seenFrom; moon events never have the key.
      EXPECT_FALSE(e.contains("seenFrom"));
      continue;
    }
    ++grs;
    EXPECT_EQ(e.at("seenFrom").is_null(), !e.at("observable").get<bool>());
  }
  // Three days yield at least six GRS transits, so the event checks are not vacuous.
  EXPECT_GE(grs, 6);
  const CliRun text = Run({"transits", "--from", "2026-12-13", "--days", "3", "--site", "40.71,-74.01"});
  // The text listing must show a window for at least one observable transit.
  EXPECT_NE(text.out.find(", observable, seen "), std::string::npos) << text.out;
}

}  // namespace
