// The clock's local time: reading after reading, the same broken-down time
// the zone rules give, across changes of daylight saving, half-hour zones,
// leap seconds, local midnight and a change of zone.
#include "time/clock_local_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/files/clock.h"
#include "support/time_zone_guard.h"

namespace {

std::string Describe(const std::tm& t) {
  char text[160];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d wday %d yday %d dst %d gmtoff %ld %s",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday,
                t.tm_isdst, t.tm_gmtoff, t.tm_zone != nullptr ? t.tm_zone : "(none)");
  return text;
}

struct ZoneCase {
  const char* name;
  const char* zone;
  std::int64_t around;  // calendar seconds of a change, or of a local midnight
};

const ZoneCase kZoneCases[] = {
    {"Utc", "UTC0", 1797119999},                                    // 2026-12-12 23:59:59 UTC
    {"NewYorkSpringForward", "America/New_York", 1772953200},      // 2026-03-08 07:00 UTC
    {"NewYorkFallBack", "America/New_York", 1793512800},           // 2026-11-01 06:00 UTC
    {"LordHoweHalfHour", "Australia/Lord_Howe", 1775314800},       // 2026-04-04 15:00 UTC
    {"KolkataMidnight", "Asia/Kolkata", 1797100200},               // 2026-12-13 00:00 local
    {"PosixRuleString", "EST5EDT,M3.2.0,M11.1.0", 1772953200},     // as New York, from the rule
    {"LeapSecond", "right/UTC", 1483228800 + 26},                  // 2016-12-31 23:59:60 in right/UTC
};

void PrintTo(const ZoneCase& row, std::ostream* out) { *out << row.name; }

class ClockLocalTimeTest : public testing::TestWithParam<ZoneCase> {
 protected:
  void TearDown() override { ForgetClockLocalTime(); }
};

// Second by second from forty minutes before to forty minutes after, then
// back again: every reading as the zone rules give it.
TEST_P(ClockLocalTimeTest, AgreesWithTheZoneRulesAtEverySecond) {
  const ZoneCase& row = GetParam();
  if (row.zone[0] != 'U' && row.zone[0] != 'E' &&
      !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + row.zone)) {
    GTEST_SKIP() << row.zone << " is not installed";
  }
  TimeZoneGuard zone(row.zone);
  ForgetClockLocalTime();
  for (std::int64_t t = row.around - 2400; t <= row.around + 2400; ++t) {
    ASSERT_EQ(Describe(ClockLocalTime(t)), Describe(ToLocalTime(t))) << t;
  }
  for (std::int64_t t = row.around + 2400; t >= row.around - 2400; t -= 61) {
    ASSERT_EQ(Describe(ClockLocalTime(t)), Describe(ToLocalTime(t))) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockLocalTimeTest, testing::ValuesIn(kZoneCases),
                         [](const testing::TestParamInfo<ZoneCase>& row) { return row.param.name; });

TEST(ClockLocalTime, AnotherZoneIsFollowedAtTheNextReading) {
  const std::int64_t t = 1797127200;  // 2026-12-13 02:00 UTC
  {
    TimeZoneGuard utc("UTC0");
    ASSERT_EQ(ClockLocalTime(t).tm_hour, 2);
    ASSERT_EQ(ClockLocalTime(t + 1).tm_hour, 2);
  }
  {
    TimeZoneGuard newYork("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(Describe(ClockLocalTime(t + 2)), Describe(ToLocalTime(t + 2)));
    EXPECT_EQ(ClockLocalTime(t + 3).tm_hour, 21);
  }
  {
    TimeZoneGuard kolkata("IST-5:30");
    EXPECT_EQ(Describe(ClockLocalTime(t + 4)), Describe(ToLocalTime(t + 4)));
    EXPECT_EQ(ClockLocalTime(t + 5).tm_min, 30);
  }
  ForgetClockLocalTime();
}

// The same zone names and standard offset, other rules: only TZ tells them apart.
TEST(ClockLocalTime, OtherRulesUnderTheSameNamesAreFollowed) {
  const std::int64_t t = 1774008000;  // 2026-03-20 12:00 UTC
  {
    TimeZoneGuard since2007("EST5EDT,M3.2.0,M11.1.0");
    ASSERT_EQ(ClockLocalTime(t).tm_hour, 8);
  }
  {
    TimeZoneGuard before2007("EST5EDT,M4.1.0,M10.5.0");
    EXPECT_EQ(ClockLocalTime(t + 1).tm_hour, 7);
    EXPECT_EQ(Describe(ClockLocalTime(t + 2)), Describe(ToLocalTime(t + 2)));
  }
  ForgetClockLocalTime();
}

}  // namespace
