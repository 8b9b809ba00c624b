// The spot's transits in the computer's own zone, as quorvale-cli lists them,
// against transit instants found here without the program's listing code:
// the central meridian of each instant (the program's formulas) against the
// spot's drifting longitude of that instant (the formula written out here),
// scanned hour by hour and bisected, and turned into local clock times by the
// system's zone rules (TZ). Every transit appears once, on the date it falls
// on, at its local time: across local midnights, in zones a half or three
// quarters of an hour off, and across changes of daylight saving of an hour
// and of half an hour.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "ephemeris/central_meridian.h"
#include "support/time_zone_guard.h"
#include "time/calendar_date.h"

namespace {

using Json = nlohmann::json;

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;

// A first run's settings: the computer's zone and the shipped measurement of
// the spot (91 degrees on 2026-06-01, drifting 1.75 degrees a month).
constexpr const char* kFirstRunSettings =
    "[Quorvale]\nTimeZoneSelection=25\nIconTitle=~n\nGRSLongitude=91\nGRSMeasuredOn=2026-06-01\n"
    "GRSDriftPerMonth=1.75\n";

// The spot's longitude at a Julian day (UT), 0..360.
double SpotLongitude(double jd) {
  const double measuredOn = kUnixEpochJulianDay + static_cast<double>(DayNumber({2026, 6, 1}));
  const double longitude = std::fmod(91 + 1.75 * (jd - measuredOn) / (365.25 / 12), 360.0);
  return longitude < 0 ? longitude + 360 : longitude;
}

// How far the central meridian has passed the spot, -180..180 degrees.
double PastTheSpot(double seconds) {
  const double jd = kUnixEpochJulianDay + seconds / kSecondsPerDay;
  const double L = SpotLongitude(jd);
  double past = std::fmod(EvaluateCentralMeridian(jd, L).centralMeridian - L, 360.0);
  if (past > 180) past -= 360;
  if (past <= -180) past += 360;
  return past;
}

// The instant within [low, high] (seconds) where the meridian passes the spot,
// PastTheSpot being negative at low and not at high: by regula falsi with the
// Illinois step, to a hundred-thousandth of a second.
double PassageBetween(double low, double pastLow, double high, double pastHigh) {
  int kept = 0;  // which end stayed last time: -1 low, 1 high
  while (high - low > 1e-5) {
    const double middle = std::clamp(low - pastLow * (high - low) / (pastHigh - pastLow), low, high);
    const double past = PastTheSpot(middle);
    if (past == 0) return middle;
    if (past < 0) {
      low = middle;
      pastLow = past;
      if (kept == 1) pastHigh /= 2;
      kept = 1;
    } else {
      high = middle;
      pastHigh = past;
      if (kept == -1) pastLow /= 2;
      kept = -1;
    }
  }
  return high;
}

// Every transit between two instants, in seconds since 1970 (UT): where the
// meridian passes the spot (a two-hour step turns the meridian 73 degrees, so
// no passage hides between two steps).
std::vector<double> TransitsBetween(double fromSeconds, double toSeconds) {
  constexpr double kStep = 7200;
  std::vector<double> transits;
  double before = PastTheSpot(fromSeconds);
  for (double t = fromSeconds; t < toSeconds; t += kStep) {
    const double after = PastTheSpot(t + kStep);
    if (before < 0 && after >= 0 && after - before < 180) transits.push_back(PassageBetween(t, before, t + kStep, after));
    before = after;
  }
  return transits;
}

// Ten years from 2027 on: every transit, shared by the zones.
constexpr CalendarDate kSweepFrom{2027, 1, 1};
constexpr int kSweepDays = 3652;

// "2028-03-26 00:52" in the process's zone, the clock second truncated.
std::string LocalText(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::int64_t WholeSecond(double seconds) { return static_cast<std::int64_t>(std::floor(seconds)); }

// How a transit may be listed: at the local minute of its second, or, when
// it lies within a hundredth of a second of a minute's edge (where the two
// computations' last digits may fall either way), at the minute on the
// other side too.
struct ExpectedTransit {
  double seconds;
  std::string local, otherLocal;
  bool Matches(const std::string& listed) const { return listed == local || listed == otherLocal; }
};

// The transits of the local dates from firstDate to lastDate in the zone given
// by TZ, in order.
std::vector<ExpectedTransit> ExpectedInZone(const std::vector<double>& transits, const std::string& firstDate,
                                            const std::string& lastDate) {
  std::vector<ExpectedTransit> expected;
  for (const double seconds : transits) {
    const std::string local = LocalText(WholeSecond(seconds));
    if (local.substr(0, 10) < firstDate || local.substr(0, 10) > lastDate) continue;
    const double intoMinute = std::fmod(seconds, 60.0);
    std::string other = local;
    if (intoMinute < 0.01) other = LocalText(WholeSecond(seconds - 0.01));
    if (intoMinute > 59.99) other = LocalText(WholeSecond(seconds + 0.01));
    expected.push_back({seconds, local, other});
  }
  return expected;
}

double SecondsOfUtc(const std::string& text) {
  const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  return static_cast<double>(DayNumber(date)) * kSecondsPerDay + std::stoi(text.substr(11, 2)) * 3600 +
         std::stoi(text.substr(14, 2)) * 60 + std::stod(text.substr(17, text.size() - 18));
}

class TransitInstantsTest : public ::testing::Test {
 protected:
  Json RunJson(const std::vector<std::string>& args, const std::string& zone) {
    std::vector<std::string> withSettings = args;
    withSettings.insert(withSettings.end(), {"--settings", settings_, "--json"});
    const CliRun run = RunCli(withSettings, folder_.Path(), zone);
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out);
  }

  TempFolder folder_;
  std::string settings_ = [this] {
    const std::string path = folder_.Path("settings.ini");
    WriteFileBytes(path, kFirstRunSettings);
    return path;
  }();
};

// Ten years of `transits` and of `events --with-grs` in five zones: the
// listed transits, in order, are the transits of those local dates, one for
// one, each at the local time of its instant.
TEST_F(TransitInstantsTest, TenYearsInFiveZonesListEveryTransitOnceAtItsLocalTime) {
  struct Zone {
    const char* name;
    const char* zone;
  } const zones[] = {{"+5:30", "Asia/Kolkata"},
                     {"+5:45", "Asia/Kathmandu"},
                     {"summer time", "Europe/London"},
                     {"a half-hour change", "Australia/Lord_Howe"},
                     {"+12:45, +13:45 in summer", "Pacific/Chatham"}};
  const std::string first = FormatCalendarDate(kSweepFrom);
  const std::string last = FormatCalendarDate(AddDays(kSweepFrom, kSweepDays - 1));
  const std::string days = std::to_string(kSweepDays);
  const std::vector<double> transits =
      TransitsBetween(static_cast<double>(DayNumber(kSweepFrom) - 1) * kSecondsPerDay,
                      static_cast<double>(DayNumber(kSweepFrom) + kSweepDays + 1) * kSecondsPerDay);
  for (const Zone& z : zones) {
    SCOPED_TRACE(std::string(z.zone) + " (" + z.name + ")");
    std::vector<ExpectedTransit> expected;
    {
      TimeZoneGuard zone(z.zone);
      expected = ExpectedInZone(transits, first, last);
    }
    ASSERT_GT(expected.size(), 8800u);

    const Json list = RunJson({"transits", "--from", first, "--days", days}, z.zone);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kSweepDays));
    std::vector<std::string> listed;
    for (const Json& day : list) {
      for (const Json& time : day["times"]) listed.push_back(day["date"].get<std::string>() + " " + time.get<std::string>());
    }
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      ASSERT_TRUE(expected[i].Matches(listed[i])) << "transits lists " << listed[i] << " where the transit is at "
                                                  << expected[i].local;
    }

    // "2027-01-01 13:17  GRS transit (Jupiter 12°, Sun 40°)", among the moons' events.
    const CliRun events = RunCli({"events", "--with-grs", "--from", first, "--days", days, "--settings", settings_},
                                 folder_.Path(), z.zone);
    ASSERT_EQ(events.status, 0) << events.err;
    std::size_t next = 0;
    for (const std::string& line : SplitLines(events.out)) {
      if (line.size() < 29 || line.compare(16, 13, "  GRS transit") != 0) continue;
      ASSERT_LT(next, expected.size()) << "one more: " << line;
      const ExpectedTransit& transit = expected[next++];
      ASSERT_TRUE(transit.Matches(line.substr(0, 16))) << "events lists " << line << " where the transit is at "
                                                       << transit.local;
    }
    EXPECT_EQ(next, expected.size());
  }
}

// The moments in a year at which a zone's offset changes, to the second.
std::vector<std::int64_t> OffsetChanges(int year) {
  const auto offsetAt = [](std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  };
  std::vector<std::int64_t> changes;
  const std::int64_t from = DayNumber({year, 1, 1}) * 86400, to = DayNumber({year + 1, 1, 1}) * 86400;
  for (std::int64_t t = from; t < to; t += 3600) {
    if (offsetAt(t) == offsetAt(t + 3600)) continue;
    std::int64_t low = t, high = t + 3600;
    while (high - low > 1) {
      const std::int64_t middle = (low + high) / 2;
      (offsetAt(middle) == offsetAt(low) ? low : high) = middle;
    }
    changes.push_back(high);
  }
  return changes;
}

// Whether the local clock shows the same time at another instant too (half
// an hour, an hour or two apart: the times a change back repeats).
bool Repeated(std::int64_t seconds) {
  for (const std::int64_t apart : {1800, 3600, 7200}) {
    if (LocalText(seconds + apart) == LocalText(seconds) || LocalText(seconds - apart) == LocalText(seconds)) return true;
  }
  return false;
}

// The short countdown (~n) as a clock that counts real minutes gives it: the
// day's next transit, unless it is 527 minutes or more away and an earlier
// one of the day is known, which is then reported "ago".
std::string ExpectedCountdown(const std::vector<std::int64_t>& day, std::int64_t now) {
  const auto minutes = [now](std::int64_t transit) {
    return transit / 60 - now / 60;  // both after 1970: whole minutes apart
  };
  std::size_t k = 0;
  while (k < day.size() && minutes(day[k]) < 0) ++k;
  const bool next = k < day.size() && (k == 0 || minutes(day[k]) < 527);
  const std::int64_t diff = next ? minutes(day[k]) : -minutes(day[k - 1]);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld%s", static_cast<long long>(diff / 60),
                static_cast<long long>(diff % 60), next ? "" : " ago");
  return text;
}

struct ChangingZone {
  const char* name;
  const char* zone;
  friend void PrintTo(const ChangingZone& z, std::ostream* os) { *os << z.name; }
};

class ChangeDayTest : public TransitInstantsTest, public ::testing::WithParamInterface<ChangingZone> {};

// Around each change of 2028, the status page's table, the title's countdown
// and the next observable transit agree with the transits' instants: the
// table holds the local times of the day's transits, the countdown counts the
// minutes that really pass, before the change and after it.
TEST_P(ChangeDayTest, TheStatusPageAndTheCountdownFollowTheInstants) {
  const ChangingZone& z = GetParam();
  TimeZoneGuard zone(z.zone);
  const std::vector<std::int64_t> changes = OffsetChanges(2028);
  ASSERT_EQ(changes.size(), 2u);
  const double yearStart = static_cast<double>(DayNumber({2028, 1, 1})) * kSecondsPerDay;
  const std::vector<double> transits = TransitsBetween(yearStart - kSecondsPerDay, yearStart + 368 * kSecondsPerDay);
  int checked = 0;
  for (const std::int64_t change : changes) {
    for (const std::int64_t now : {change - 70 * 60, change - 40 * 60, change + 70 * 60, change + 5 * 3600}) {
      const std::string local = LocalText(now);
      // A clock time that a change back repeats names two instants, and the
      // system's rules may take either: those are left out.
      if (Repeated(now)) continue;
      SCOPED_TRACE(local);
      ++checked;
      std::vector<std::int64_t> day;
      std::vector<int> minutes;
      for (const double t : transits) {
        const std::string at = LocalText(WholeSecond(t));
        if (at.substr(0, 10) != local.substr(0, 10)) continue;
        day.push_back(WholeSecond(t));
        minutes.push_back(std::stoi(at.substr(11, 2)) * 60 + std::stoi(at.substr(14, 2)));
      }
      const Json status = RunJson({"status", "--at", local + ":00"}, z.zone);
      std::vector<int> table;
      for (const Json& slot : status["TransitTable"]) {
        if (slot.get<int>() >= 0) table.push_back(slot.get<int>());
      }
      EXPECT_EQ(table, minutes);
      EXPECT_EQ(status["WindowTitle"], ExpectedCountdown(day, now));
      const Json& observable = status["NextObservableTransit"];
      if (observable.is_null()) continue;
      bool known = false;
      for (const double t : transits) {
        if (std::fabs(SecondsOfUtc(observable["utc"]) - t) > 1) continue;
        known = true;
        EXPECT_EQ(observable["local"], LocalText(WholeSecond(t)));
      }
      EXPECT_TRUE(known) << observable.dump();
    }
  }
  EXPECT_GE(checked, 7);
}

INSTANTIATE_TEST_SUITE_P(Year2028, ChangeDayTest,
                         ::testing::Values(ChangingZone{"London_one_hour", "Europe/London"},
                                           ChangingZone{"Lord_Howe_half_an_hour", "Australia/Lord_Howe"},
                                           ChangingZone{"Chatham_one_hour", "Pacific/Chatham"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
