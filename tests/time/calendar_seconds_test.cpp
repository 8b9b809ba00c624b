// A count of seconds as a date and a second of the day, on both sides of
// 1970, the next day's date, and the zero-padded numbers the time texts are
// written with.
#include <gtest/gtest.h>

#include <string>

#include "text/number_text.h"
#include "time/calendar_date.h"

namespace {

struct SecondsCase {
  const char* name;
  long long seconds;
  CalendarDate date;
  int second;
};

const SecondsCase kSecondsCases[] = {
    {"TheEpoch", 0, {1970, 1, 1}, 0},
    {"LastSecondOfTheFirstDay", 86399, {1970, 1, 1}, 86399},
    {"OneSecondBefore", -1, {1969, 12, 31}, 86399},
    {"ADayBefore", -86400, {1969, 12, 31}, 0},
    {"JustOverADayBefore", -86401, {1969, 12, 30}, 86399},
    {"AnEveningIn2026", 1797033600 + 21 * 3600 + 14 * 60, {2026, 12, 12}, 21 * 3600 + 14 * 60},
};

class CalendarSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(CalendarSecondsTest, GivesTheDateAndTheSecondOfTheDay) {
  const DateAndSecond split = SplitCalendarSeconds(GetParam().seconds);
  EXPECT_EQ(FormatCalendarDate(split.date), FormatCalendarDate(GetParam().date));
  EXPECT_EQ(split.second, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Moments, CalendarSecondsTest, ::testing::ValuesIn(kSecondsCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Day after day across four centuries (leap days, the century years that
// skip theirs and 2000 that keeps it), and across the year 0.
TEST(NextDay, IsTheDateADayLater) {
  for (const long long from : {DayNumber({1, 1, 1}) - 800, DayNumber({1899, 12, 1})}) {
    CalendarDate date = DateOfDayNumber(from);
    for (long long day = from; day < from + 146097 + 800; ++day) {
      ASSERT_EQ(date, DateOfDayNumber(day)) << day;
      date = NextDay(date);
    }
  }
  EXPECT_EQ(NextDay({2000, 2, 28}), (CalendarDate{2000, 2, 29}));
  EXPECT_EQ(NextDay({2100, 2, 28}), (CalendarDate{2100, 3, 1}));
  EXPECT_EQ(NextDay({2026, 12, 31}), (CalendarDate{2027, 1, 1}));
}

TEST(FormatPadded, FillsWithZerosUpToTheWidthAndNeverCuts) {
  EXPECT_EQ(FormatPadded(7, 2), "07");
  EXPECT_EQ(FormatPadded(0, 2), "00");
  EXPECT_EQ(FormatPadded(23, 2), "23");
  EXPECT_EQ(FormatPadded(2026, 2), "2026");
  EXPECT_EQ(FormatPadded(5, 4), "0005");
}

}  // namespace
