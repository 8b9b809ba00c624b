// The computer's own zone: named as the zone database names it, and its
// offset at every instant, half hours and changes of law included.
#include "time/computer_zone.h"

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"
#include "platform/files/clock.h"

namespace {

class ComputerZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    LocalClock = LocalClockRecord{};
    ResetTransitTable();
    Settings.TimeZoneSelection = kComputerZoneSelection;
    // Rule flags that would give other offsets if they were looked at.
    Settings.DaylightSavingsTime = 1;
    Settings.DST_RB_Manual = 1;
  }
  void TearDown() override {
    UseSystemClock();
    ForgetZoneDecision();
  }
};

TEST_F(ComputerZoneTest, AHalfHourZoneGivesItsOffsetAndLabel) {
  TimeZoneGuard india("Asia/Kolkata");
  UseVirtualClock(LocalMoment(2026, 12, 12, 21));
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, -5.5);
  EXPECT_EQ(ComputerZoneName(), "Asia/Kolkata");
  EXPECT_EQ(ComputerZoneLabel(ReadCalendarTime()), "Computer's time zone (Asia/Kolkata, +5:30)");
  EXPECT_EQ(ZoneLabelFor(kComputerZoneSelection, ReadCalendarTime()), ComputerZoneLabel(ReadCalendarTime()));
  EXPECT_EQ(ZoneLabelFor(5, ReadCalendarTime()), ZoneTable[5].label);
}

TEST_F(ComputerZoneTest, EveryClockReadingTakesTheOffsetOfItsInstant) {
  TimeZoneGuard newYork("America/New_York");
  UseVirtualClock(LocalMoment(2026, 3, 8, 1, 59, 30));  // the last minute of standard time
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 5);
  AdvanceVirtualClock(60 * 1000);  // 03:00:30 daylight time
  ReadLocalClock();
  EXPECT_EQ(LocalClock.hour, 3);
  EXPECT_EQ(LocalClock.zoneOffsetHours, 4);
  EXPECT_EQ(ZoneOffsetAt(ReadCalendarTime()), 4);
}

TEST_F(ComputerZoneTest, FollowsTheZoneDatabaseAcrossAChangeOfLaw) {
  TimeZoneGuard newYork("America/New_York");
  // 2006 kept standard time until the first Sunday of April, 2007 changed on
  // the second Sunday of March: 20 March is winter in one and summer in the other.
  UseVirtualClock(LocalMoment(2006, 3, 20, 12));
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 5);
  UseVirtualClock(LocalMoment(2007, 3, 20, 12));
  UpdateZoneOffset();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 4);
}

TEST(UtcOffsetLabelTest, WritesTheOffsetEastPositive) {
  struct Case {
    double hoursWest;
    const char* label;
  };
  const Case cases[] = {{5, "-5:00"}, {4, "-4:00"}, {0, "+0:00"}, {-5.5, "+5:30"},
                        {-5.75, "+5:45"}, {3.5, "-3:30"}, {-13, "+13:00"}, {9.5, "-9:30"}};
  for (const Case& c : cases) EXPECT_EQ(UtcOffsetLabel(c.hoursWest), c.label) << c.hoursWest;
}

}  // namespace
