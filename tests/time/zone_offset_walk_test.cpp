// The local faces of a long list's instants, worked out between the zone
// rules' daily answers, against the rules asked at every instant and noon:
// ten years in zones whose offsets change by half an hour (Lord Howe), at
// a quarter hour (Chatham), skip a whole day (Apia, 2011-12-30) or never.
#include "time/zone_offset_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/files/clock.h"
#include "support/time_zone_guard.h"

namespace {

class ZoneOffsetWalkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoneOffsetWalkTest, GivesWhatTheRulesGiveForTenYears) {
  TimeZoneGuard zone(GetParam());
  ZoneOffsetWalk walk;
  const CalendarDate first{2006, 1, 1};
  // Instants 9 h 55 min 41 s apart, as transits come, from before the first day.
  std::int64_t instant = DayNumber(first) * 86400 - 86400;
  int skipped = 0;
  for (long long day = DayNumber(first); day < DayNumber(first) + 3660; ++day) {
    const CalendarDate date = DateOfDayNumber(day);
    std::tm noon{};
    noon.tm_year = date.year - 1900;
    noon.tm_mon = date.month - 1;
    noon.tm_mday = date.day;
    noon.tm_hour = 12;
    std::int64_t seconds = 0;
    bool exists = FromLocalTime(noon, seconds);
    const std::tm back = ToLocalTime(seconds);
    exists = exists && back.tm_mday == date.day && back.tm_mon == noon.tm_mon;
    long gmtoff = 0;
    ASSERT_EQ(walk.Noon(date, gmtoff), exists) << day;
    if (exists) {
      EXPECT_EQ(gmtoff, back.tm_gmtoff) << day;
    } else {
      ++skipped;
    }
    for (; instant < (day + 1) * 86400; instant += 35741) {
      const std::tm rules = ToLocalTime(instant);
      const LocalFace face = walk.At(instant);
      ASSERT_EQ(face.date, (CalendarDate{rules.tm_year + 1900, rules.tm_mon + 1, rules.tm_mday})) << instant;
      ASSERT_EQ(face.dayNumber, DayNumber(face.date)) << instant;
      ASSERT_EQ(face.hour, rules.tm_hour) << instant;
      ASSERT_EQ(face.minute, rules.tm_min) << instant;
    }
  }
  EXPECT_EQ(skipped, std::string(GetParam()) == "Pacific/Apia" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneOffsetWalkTest,
                         ::testing::Values("America/New_York", "Australia/Lord_Howe", "Pacific/Chatham",
                                           "Pacific/Apia", "Asia/Kolkata", "UTC"),
                         [](const auto& row) {
                           std::string name = row.param;
                           for (char& c : name) {
                             if (c == '/') c = '_';
                           }
                           return name;
                         });

}  // namespace
