// Daylight-saving days by law, beyond the years of DstDayTable:
//   US, from 2007 on (Energy Policy Act of 2005): the second Sunday of March
//     to the first Sunday of November;
//   US, before 2007 (Uniform Time Act as amended in 1986): the first Sunday
//     of April to the last Sunday of October;
//   UK and Europe, from 1998 on (EU summer-time directives 97/44/EC and
//     2000/84/EC, which the UK follows): the last Sunday of March to the last
//     Sunday of October;
//   before 1993, the program's own rules of the table years: UK from the
//     fourth Sunday of March to the fourth Sunday of October, Europe from the
//     fourth Sunday of March to the fourth Sunday of September.
// The hour of the change plays no part: both days belong to summer time.
#include "time/dst_rules.h"

#include "time/calendar_date.h"

namespace {

DstDays Days(int first, int last) { return {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)}; }

}  // namespace

DstDays DstDaysFor(int ruleSet, int year) {
  if (year >= kDstFirstYear && year <= kDstLastYear && ruleSet >= kRuleUS && ruleSet <= kRuleEurope) {
    return DstDayTable[ruleSet][year - kDstFirstYear];
  }
  constexpr int kLast = -1;
  switch (ruleSet) {
    case kRuleUS:
      if (year >= 2007) return Days(SundayDayOfYear(year, 3, 2), SundayDayOfYear(year, 11, 1));
      return Days(SundayDayOfYear(year, 4, 1), SundayDayOfYear(year, 10, kLast));
    case kRuleUK:
      if (year > kDstLastYear) return Days(SundayDayOfYear(year, 3, kLast), SundayDayOfYear(year, 10, kLast));
      return Days(SundayDayOfYear(year, 3, 4), SundayDayOfYear(year, 10, 4));
    case kRuleEurope:
    default:
      if (year > kDstLastYear) return Days(SundayDayOfYear(year, 3, kLast), SundayDayOfYear(year, 10, kLast));
      return Days(SundayDayOfYear(year, 3, 4), SundayDayOfYear(year, 9, 4));
  }
}
