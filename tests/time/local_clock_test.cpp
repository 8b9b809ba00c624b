/*
 * Checks that ReadLocalClock fills the LocalClock record from the virtual clock. It also checks
 * that UpdateZoneOffset turns the zone selection and daylight-saving flags in Settings into
 * zoneOffsetHours, counted in hours west, with summer time subtracting one. Each test starts from
 * a reset Settings record, an empty LocalClock and a reset transit table, with TZ pinned to UTC by
 * the fixture's guard. A test sets Settings and the virtual clock, calls ReadLocalClock or
 * UpdateZoneOffset, then reads the record. Reading a moment in the first two minutes of a day
 * empties the transit table, and so does deciding an offset.
 */
#include "time/local_clock.h"

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

namespace {

class LocalClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    LocalClock = LocalClockRecord{};
    ResetTransitTable();
  }
  // Every test switches to a virtual clock, so the system clock is put back here even when an
  // expectation has failed.
  void TearDown() override { UseSystemClock(); }
  // As a member, the guard is in place before SetUp runs and is only destroyed after TearDown.
  TimeZoneGuard zone_{"UTC"};  // the offset must not depend on the system's zone
};

TEST_F(LocalClockTest, ReadsEveryFieldOfTheLocalMoment) {
  // 16 July 1994 was a Saturday, and 16:05:42 keeps the hour, minute and second distinct, so each
  // field is checked against a value of its own.
  UseVirtualClock(LocalMoment(1994, 7, 16, 16, 5, 42));
  ReadLocalClock();
  const LocalClockRecord& c = LocalClock;
  EXPECT_EQ(c.year, 1994);
  EXPECT_EQ(c.month, 7);
  EXPECT_EQ(c.day, 16);
  EXPECT_EQ(c.dayOfMonth, 16);
  EXPECT_EQ(c.hour, 16);
  EXPECT_EQ(c.minute, 5);
  EXPECT_EQ(c.second, 42);
  EXPECT_EQ(c.clockHour, 16);
  EXPECT_EQ(c.clockMinute, 5);
  EXPECT_EQ(c.yearText, "1994");
  EXPECT_EQ(c.yearShortText, "94");
  EXPECT_EQ(c.dayText, "16");
  EXPECT_EQ(c.ordinalSuffix, "th");
  EXPECT_EQ(c.monthNumberText, "7");
  EXPECT_EQ(c.monthName, "July");
  EXPECT_EQ(c.monthAbbrev, "Jul");
  EXPECT_EQ(c.weekdayName, "Saturday");
  EXPECT_EQ(c.weekdayAbbrev, "Sat");
}

TEST_F(LocalClockTest, YearTextsBeyondTheTwentiethCentury) {
  struct Case { int year; const char* text; const char* shortText; };
  // The short text keeps the last two digits with any leading zero: 2003 gives "03" and 2100 gives
  // "00".
  for (const Case& k : {Case{2003, "2003", "03"}, Case{2100, "2100", "00"}, Case{2040, "2040", "40"}}) {
    UseVirtualClock(LocalMoment(k.year, 3, 1, 12));
    ReadLocalClock();
    EXPECT_EQ(LocalClock.yearText, k.text) << k.year;
    EXPECT_EQ(LocalClock.yearShortText, k.shortText) << k.year;
    EXPECT_EQ(LocalClock.year, k.year);
  }
}

TEST_F(LocalClockTest, OrdinalSuffixes) {
  struct Case { int day; const char* suffix; };
  // Days 11 to 13 take "th" although they end in 1, 2 and 3, while 21, 22, 23 and 31 take the
  // suffix of their last digit.
  const Case cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"},
                        {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {30, "th"},
                        {31, "st"}};
  for (const Case& k : cases) {
    UseVirtualClock(LocalMoment(1994, 1, k.day, 12));
    ReadLocalClock();
    EXPECT_EQ(LocalClock.ordinalSuffix, k.suffix) << "day " << k.day;
    EXPECT_EQ(LocalClock.dayText, std::to_string(k.day));
  }
}

TEST_F(LocalClockTest, TheFirstTwoMinutesOfTheDayEmptyTheTransitTable) {
  struct Case { int hour, minute, second; bool empties; };
  // The window runs from 00:00:00 to 00:01:59 inclusive, and 00:02:00 already leaves the table as
  // it was.
  const Case cases[] = {{0, 0, 0, true}, {0, 0, 30, true}, {0, 1, 59, true},
                        {0, 2, 0, false}, {23, 59, 59, false}, {12, 0, 0, false}};
  for (const Case& k : cases) {
    // The table is refilled for each case, so an earlier case's emptying cannot make a later one
    // pass; a negative first entry is how an empty table shows.
    TransitTable = {418, 1014, -1, -1};
    UseVirtualClock(LocalMoment(1994, 7, 16, k.hour, k.minute, k.second));
    ReadLocalClock();
    EXPECT_EQ(TransitTable[0] < 0, k.empties) << k.hour << ":" << k.minute << ":" << k.second;
  }
}

TEST_F(LocalClockTest, WorksPast2038) {
  UseVirtualClock(LocalMoment(2100, 12, 31, 23, 59, 59));
  ReadLocalClock();
  // The timestamp is too large for a signed 32-bit count of seconds, and the weekday (31 December
  // 2100 is a Friday) shows the date still comes out right.
  EXPECT_GT(LocalClock.timestamp, INT32_MAX);
  EXPECT_EQ(LocalClock.year, 2100);
  EXPECT_EQ(LocalClock.weekdayName, "Friday");
}

TEST_F(LocalClockTest, ZoneTableLabelsKeepTheirBlanks) {
  EXPECT_STREQ(ZoneTable[0].label, "  0:00 GMT Greenwich Mean Time");
  EXPECT_STREQ(ZoneTable[1].label, "- 1:00 A-1 Atlantic -1");
  EXPECT_STREQ(ZoneTable[10].label, "-10:00 HST Hawaiian Standard Time");
  EXPECT_STREQ(ZoneTable[21].label, "  9:00 ACT Austrailian Central Time");
  EXPECT_STREQ(ZoneTable[22].label, " 10:00 AET Austrailian Eastern Time");
  EXPECT_STREQ(ZoneTable[24].label, " 12:00 NZT New Zealand");
  for (int row = 0; row < kZoneCount; ++row) {
    // Rows 0 to 12 lie that many hours west and later rows run east, so row 13 is -1 and row 24 is
    // -12.
    const int expected = row <= 12 ? row : 12 - row;
    EXPECT_EQ(ZoneTable[row].hoursWest, expected) << row;
  }
}

// Daylight-saving decisions by rule set, year and day.
struct DstCase {
  const char* name;
  int zone, year, month, day;
  // The manual, US, UK and Europe flags go to the matching DST_RB fields, and dst goes to
  // DaylightSavingsTime.
  int manual, us, uk, europe, dst;
  // This is the expected zoneOffsetHours: summer subtracts one hour, so row 5 goes from 5 to 4.
  double offset;
};

class ZoneOffsetTest : public LocalClockTest, public ::testing::WithParamInterface<DstCase> {};

TEST_P(ZoneOffsetTest, DecidesTheOffset) {
  const DstCase& k = GetParam();
  Settings.TimeZoneSelection = k.zone;
  Settings.DST_RB_Manual = static_cast<std::int16_t>(k.manual);
  Settings.DST_RB_US = static_cast<std::int16_t>(k.us);
  Settings.DST_RB_UK = static_cast<std::int16_t>(k.uk);
  Settings.DST_RB_Europe = static_cast<std::int16_t>(k.europe);
  Settings.DaylightSavingsTime = static_cast<std::int16_t>(k.dst);
  UseVirtualClock(LocalMoment(k.year, k.month, k.day, 12));
  // The table is filled here so the last check can show that deciding an offset empties it.
  TransitTable = {418, 1014, -1, -1};
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, k.offset);
  EXPECT_EQ(TransitTable, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
}

// Each day pair brackets a change, and the first and last days of summer both count as summer, so
// the 1994 US summer runs from day 93 to day 303. In LaterFlagWins, 30 September 1996 comes out
// winter (-1) as under the Europe rule, although the US and UK rules would give summer. With
// Manual or with no rule flag, the dst switch alone decides, and a selection of 99 or -3 gives 5
// hours west.
INSTANTIATE_TEST_SUITE_P(
    Rules, ZoneOffsetTest,
    ::testing::Values(
        DstCase{"US_1994_day92", 5, 1994, 4, 2, 0, 1, 0, 0, 1, 5},
        DstCase{"US_1994_day93", 5, 1994, 4, 3, 0, 1, 0, 0, 1, 4},
        DstCase{"US_1994_day303", 5, 1994, 10, 30, 0, 1, 0, 0, 1, 4},
        DstCase{"US_1994_day304", 5, 1994, 10, 31, 0, 1, 0, 0, 1, 5},
        DstCase{"UK_1995_day84", 0, 1995, 3, 25, 0, 0, 1, 0, 1, 0},
        DstCase{"UK_1995_day85", 0, 1995, 3, 26, 0, 0, 1, 0, 1, -1},
        DstCase{"UK_1995_day295", 0, 1995, 10, 22, 0, 0, 1, 0, 1, -1},
        DstCase{"UK_1995_day296", 0, 1995, 10, 23, 0, 0, 1, 0, 1, 0},
        DstCase{"Europe_1996_day83", 13, 1996, 3, 23, 0, 0, 0, 1, 1, -1},
        DstCase{"Europe_1996_day84", 13, 1996, 3, 24, 0, 0, 0, 1, 1, -2},
        DstCase{"Europe_1996_day266", 13, 1996, 9, 22, 0, 0, 0, 1, 1, -2},
        DstCase{"Europe_1996_day267", 13, 1996, 9, 23, 0, 0, 0, 1, 1, -1},
        DstCase{"LaterFlagWins", 13, 1996, 9, 30, 0, 1, 1, 1, 1, -1},
        DstCase{"SummerOff", 5, 1994, 7, 16, 0, 1, 0, 0, 0, 5},
        DstCase{"ManualSummerInJanuary", 5, 1994, 1, 10, 1, 0, 0, 0, 1, 4},
        DstCase{"ManualWinter", 5, 1994, 7, 10, 1, 0, 0, 0, 0, 5},
        DstCase{"Zone24Summer", 24, 1994, 7, 10, 1, 0, 0, 0, 1, -13},
        DstCase{"NoRuleChosenActsAsManual", 5, 1994, 1, 10, 0, 0, 0, 0, 1, 4},
        DstCase{"ZoneOutOfRangeUsesDefaultRow", 99, 1994, 1, 10, 0, 1, 0, 0, 1, 5},
        DstCase{"NegativeZoneUsesDefaultRow", -3, 1994, 1, 10, 0, 1, 0, 0, 0, 5},
        DstCase{"US_2026_day66", 5, 2026, 3, 7, 0, 1, 0, 0, 1, 5},
        DstCase{"US_2026_day67", 5, 2026, 3, 8, 0, 1, 0, 0, 1, 4},
        DstCase{"US_2026_day305", 5, 2026, 11, 1, 0, 1, 0, 0, 1, 4},
        DstCase{"US_2026_day306", 5, 2026, 11, 2, 0, 1, 0, 0, 1, 5},
        DstCase{"Europe_2026_day88", 13, 2026, 3, 29, 0, 0, 0, 1, 1, -2},
        DstCase{"Europe_2026_day298", 13, 2026, 10, 25, 0, 0, 0, 1, 1, -2},
        DstCase{"Europe_2026_day299", 13, 2026, 10, 26, 0, 0, 0, 1, 1, -1},
        DstCase{"UK_2026_day87", 0, 2026, 3, 28, 0, 0, 1, 0, 1, 0},
        DstCase{"UK_2026_day88", 0, 2026, 3, 29, 0, 0, 1, 0, 1, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LocalClockTest, EveryYearFollowsItsRuleAndTheFlagsStayAsChosen) {
  // Mid-January is winter and mid-July summer under every rule, in any year.
  for (int year : {1992, 1998, 2026, 2045}) {
    for (int rule : {kRuleUS, kRuleUK, kRuleEurope}) {
      Settings.TimeZoneSelection = 5;
      Settings.DaylightSavingsTime = 1;
      Settings.DST_RB_Manual = 0;
      // The comparison stores 0 or 1, so exactly one rule flag is on; the closing checks show
      // UpdateZoneOffset leaves the flags as they were set.
      Settings.DST_RB_US = rule == kRuleUS;
      Settings.DST_RB_UK = rule == kRuleUK;
      Settings.DST_RB_Europe = rule == kRuleEurope;
      UseVirtualClock(LocalMoment(year, 1, 15, 12));
      UpdateZoneOffset();
      EXPECT_EQ(LocalClock.zoneOffsetHours, 5) << year << " rule " << rule;
      UseVirtualClock(LocalMoment(year, 7, 15, 12));
      UpdateZoneOffset();
      EXPECT_EQ(LocalClock.zoneOffsetHours, 4) << year << " rule " << rule;
      EXPECT_EQ(Settings.DST_RB_Manual, 0);
      EXPECT_EQ(Settings.DST_RB_US + Settings.DST_RB_UK + Settings.DST_RB_Europe, 1);
    }
  }
}

TEST_F(LocalClockTest, ARunningProgramDecidesAgainWhenTheLocalDayChanges) {
  Settings.TimeZoneSelection = 5;
  Settings.DaylightSavingsTime = 1;
  Settings.DST_RB_US = 1;
  UseVirtualClock(LocalMoment(2026, 3, 7, 23, 59));  // the day before summer time
  RedecideZoneOffsetOnNewDay();                      // nothing decided yet: nothing to redo
  // Zero is the reset record's offset, which shows that no decision was made.
  EXPECT_EQ(LocalClock.zoneOffsetHours, 0);
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 5);
  TransitTable = {418, 1014, -1, -1};
  AdvanceVirtualClock(60 * 1000);  // 2026-03-08 00:00, the first day of summer time
  ReadLocalClock();
  // The minute just read began a new local day, so the decision is made again and gives summer
  // time.
  RedecideZoneOffsetOnNewDay();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 4);
  // The same day again decides nothing: an offset set meanwhile stays.
  LocalClock.zoneOffsetHours = 7;
  AdvanceVirtualClock(3600 * 1000);
  ReadLocalClock();
  RedecideZoneOffsetOnNewDay();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 7);
  // Clears the remembered decision so the next test starts without one.
  ForgetZoneDecision();
}

TEST_F(LocalClockTest, SummerTimeOffLeavesTheRuleFlagsAloneInAnyYear) {
  Settings.TimeZoneSelection = 13;
  Settings.DaylightSavingsTime = 0;
  Settings.DST_RB_Europe = 1;
  UseVirtualClock(LocalMoment(1998, 7, 1, 12));
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, -1);
  // With summer time off, July gives winter, and neither is the Europe flag cleared nor is Manual
  // set.
  EXPECT_EQ(Settings.DST_RB_Europe, 1);
  EXPECT_EQ(Settings.DST_RB_Manual, 0);
}

TEST_F(LocalClockTest, TheOffsetComesFromTheSettingsNotFromTheSystemZone) {
  TimeZoneGuard newYork("America/New_York");
  Settings.TimeZoneSelection = 0;  // GMT chosen although the system is in New York
  UseVirtualClock(LocalMoment(1994, 7, 16, 12));
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 0);
  EXPECT_EQ(LocalClock.hour, 12);  // the clock itself is the system's local time
}

}  // namespace
