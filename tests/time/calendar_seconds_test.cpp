// A count of seconds as a date and a second of the day, on both sides of
// 1970, and the zero-padded numbers the time texts are written with.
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

TEST(FormatPadded, FillsWithZerosUpToTheWidthAndNeverCuts) {
  EXPECT_EQ(FormatPadded(7, 2), "07");
  EXPECT_EQ(FormatPadded(0, 2), "00");
  EXPECT_EQ(FormatPadded(23, 2), "23");
  EXPECT_EQ(FormatPadded(2026, 2), "2026");
  EXPECT_EQ(FormatPadded(5, 4), "0005");
}

}  // namespace
