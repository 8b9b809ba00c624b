// The days daylight saving (summer time) runs under each of the three rule
// sets, for any year. The years 1993 to 1997 come from the program's own
// table (DstDayTable); every other year from the rule its set followed then.
#pragma once

#include "time/zone_table.h"

// First and last day of the year (1 January = 1) of the summer period of
// `ruleSet` (kRuleUS, kRuleUK, kRuleEurope) in `year`; both days belong to it.
DstDays DstDaysFor(int ruleSet, int year);
