// The transit list (quorvale-cli transits, events --with-grs, the calendar)
// against the program's own day: ten years of days, each built here as a start
// of the program on that day builds it (the clock at the day's local noon, the
// zone decided, one refresh), must give the very list ComputeTransitDays
// gives: the same days, offsets, minutes, instants, texts and skies.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "cli/cli_transits.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "observing/observing_night.h"
#include "observing/observing_site.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "support/default_settings.h"
#include "time/local_noon.h"
#include "support/time_zone_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

// The day as the program's refresh leaves it, or nothing for a date the
// local calendar skips.
bool ProgramDay(CalendarDate date, TransitDay& day) {
  std::int64_t seconds = 0;
  std::tm back{};
  if (!LocalNoon(date, seconds, back)) return false;
  UseVirtualClock(seconds);
  UpdateZoneOffset();
  Refresh();
  day.date = date;
  day.zoneOffsetHours = LocalClock.zoneOffsetHours;
  day.grsLongitude = GrsLongitudeOn(date);
  std::string_view list = TransitListText.View();
  for (std::size_t k = 0; k < TransitTable.size() && TransitTable[k] >= 0; ++k) {
    day.minutes.push_back(TransitTable[k]);
    day.moments.push_back(TransitMoments[k]);
    day.times.emplace_back(list.substr(0, 5));
    list.remove_prefix(std::min<std::size_t>(list.size(), 7));  // "hh:mm, "
    if (ObservingNight.site.site) day.sky.push_back(ObservingNight.todaysSky[k]);
  }
  return true;
}

void ExpectSameSky(const TransitSky& got, const TransitSky& want, const std::string& where) {
  EXPECT_EQ(got.jupiterAltitude, want.jupiterAltitude) << where;
  EXPECT_EQ(got.sunAltitude, want.sunAltitude) << where;
  EXPECT_EQ(got.observable, want.observable) << where;
  ASSERT_EQ(got.seen.has_value(), want.seen.has_value()) << where;
  if (got.seen) {
    EXPECT_EQ(got.seen->fromUt, want.seen->fromUt) << where;
    EXPECT_EQ(got.seen->untilUt, want.seen->untilUt) << where;
  }
}

struct ListCase {
  const char* name;
  const char* tz;
  std::int32_t zoneSelection;  // 25: the computer's own zone
  CalendarDate first;
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class TransitListTest : public ::testing::TestWithParam<ListCase> {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    ForgetZoneDecision();
    MainWindow = kNoWindow;
    Settings = DefaultRecord();
    Settings.TimeZoneSelection = GetParam().zoneSelection;
    UseSiteForRun(Site{-33.87, 151.21});
    SetObservableSearch(false);  // the day's sky alone, as a list needs
  }
  void TearDown() override {
    SetObservableSearch(true);
    ForgetSiteForRun();
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    ForgetZoneDecision();
    UseSystemClock();
  }

  TimeZoneGuard zone_{GetParam().tz};
};

TEST_P(TransitListTest, TenYearsGiveTheProgramsOwnDays) {
  constexpr int kDays = 3660;
  const ListCase& c = GetParam();
  const std::vector<TransitDay> listed = ComputeTransitDays(c.first, kDays);
  std::size_t next = 0, transits = 0;
  for (int i = 0; i < kDays; ++i) {
    const CalendarDate date = AddDays(c.first, i);
    TransitDay want;
    if (!ProgramDay(date, want)) continue;
    const std::string where = FormatCalendarDate(date);
    ASSERT_LT(next, listed.size()) << where;
    const TransitDay& got = listed[next++];
    ASSERT_EQ(got.date, want.date) << where;
    EXPECT_EQ(got.zoneOffsetHours, want.zoneOffsetHours) << where;
    EXPECT_EQ(got.grsLongitude, want.grsLongitude) << where;
    EXPECT_EQ(got.minutes, want.minutes) << where;
    EXPECT_EQ(got.moments, want.moments) << where;
    EXPECT_EQ(got.times, want.times) << where;
    ASSERT_EQ(got.sky.size(), want.sky.size()) << where;
    for (std::size_t k = 0; k < want.sky.size(); ++k) ExpectSameSky(got.sky[k], want.sky[k], where);
    transits += want.minutes.size();
  }
  EXPECT_EQ(next, listed.size());
  EXPECT_GT(transits, static_cast<std::size_t>(kDays) * 2);  // about 2.4 a day
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TransitListTest,
    ::testing::Values(
        ListCase{"NewYork", "America/New_York", 25, {1994, 1, 1}},
        ListCase{"KolkataHalfHour", "Asia/Kolkata", 25, {2026, 6, 1}},
        ListCase{"LordHoweHalfHourSummer", "Australia/Lord_Howe", 25, {2026, 6, 1}},
        ListCase{"ChathamQuarterHours", "Pacific/Chatham", 25, {2026, 6, 1}},
        ListCase{"ApiaSkipsADay", "Pacific/Apia", 25, {2006, 3, 1}},
        ListCase{"ZoneRowWithUsRules", "America/New_York", 7, {2020, 1, 1}}),
    [](const ::testing::TestParamInfo<ListCase>& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// A day's list keeps at most a day's table of transits, in their order; what
// comes past its last place is not kept, and what it holds compares whole.
TEST(DayListTest, HoldsADaysTransitsAndNoMore) {
  DayList<std::string> times;
  EXPECT_TRUE(times.empty());
  for (const char* text : {"01:10", "11:06", "21:01", "23:59"}) times.emplace_back(text);
  ASSERT_EQ(times.size(), kMostTransitsPerDay);
  EXPECT_EQ(std::vector<std::string>(times.begin(), times.end()),
            (std::vector<std::string>{"01:10", "11:06", "21:01"}));

  DayList<std::string> same;
  for (const std::string& text : times) same.push_back(text);
  EXPECT_EQ(same, times);
  same.clear();
  EXPECT_TRUE(same.empty());
  same.push_back("01:10");
  EXPECT_FALSE(same == times);  // a list and its first part differ
}

}  // namespace
