// The daylight-saving days of every year: the table years as they stand, and
// the rule each set followed before and after them.
#include "time/dst_rules.h"

#include <gtest/gtest.h>

#include "time/calendar_date.h"

namespace {

struct RuleCase {
  const char* name;
  int ruleSet, year;
  int first, last;  // days of the year, 1 January = 1
};

const RuleCase kRuleCases[] = {
    // Reference points of today's laws.
    {"US_2026_second_Sunday_of_March_to_first_of_November", kRuleUS, 2026, 67, 305},
    {"Europe_2026_last_Sundays_of_March_and_October", kRuleEurope, 2026, 88, 298},
    {"UK_2026_as_Europe", kRuleUK, 2026, 88, 298},
    {"US_2007_first_year_of_the_new_law", kRuleUS, 2007, 70, 308},
    // The last year of the old US law: 2 April to 29 October 2006.
    {"US_2006_first_Sunday_of_April_to_last_of_October", kRuleUS, 2006, 92, 302},
    // The table years are the table, even where a rule would say otherwise.
    {"UK_1996_from_the_table", kRuleUK, 1996, 84, 301},
    {"Europe_1997_from_the_table", kRuleEurope, 1997, 82, 271},
    {"US_1993_from_the_table", kRuleUS, 1993, 94, 304},
    // Before the table: the fourth Sundays (22 March to 25 October / 27 September 1992).
    {"UK_1992_fourth_Sundays_of_March_and_October", kRuleUK, 1992, 82, 299},
    {"Europe_1992_fourth_Sundays_of_March_and_September", kRuleEurope, 1992, 82, 271},
    // After it: 29 March to 25 October 1998.
    {"Europe_1998_last_Sundays", kRuleEurope, 1998, 88, 298},
    // A year far ahead: 2040 has 11 March to 4 November in the US.
    {"US_2040", kRuleUS, 2040, 71, 309},
};

class DstRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DstRuleTest, GivesTheFirstAndLastDayOfSummerTime) {
  const RuleCase& c = GetParam();
  const DstDays days = DstDaysFor(c.ruleSet, c.year);
  EXPECT_EQ(days.first, c.first);
  EXPECT_EQ(days.last, c.last);
  // Every change falls on a Sunday.
  EXPECT_EQ(WeekdayOf(AddDays({c.year, 1, 1}, days.first - 1)), 0);
  EXPECT_EQ(WeekdayOf(AddDays({c.year, 1, 1}, days.last - 1)), 0);
}

INSTANTIATE_TEST_SUITE_P(Laws, DstRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DstRuleYears, EveryYearOfFiveCenturiesHasAnOrderedSundayPeriod) {
  for (int year = 1800; year <= 2300; ++year) {
    for (int rule : {kRuleUS, kRuleUK, kRuleEurope}) {
      const DstDays days = DstDaysFor(rule, year);
      EXPECT_LT(days.first, days.last) << year << " " << rule;
      EXPECT_GE(days.first, 60) << year;
      EXPECT_LE(days.last, 312) << year;
    }
  }
}

}  // namespace
