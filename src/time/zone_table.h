// The 25 time zones of the program's own table, the computer's own zone as a
// 26th choice, and the daylight-saving days of the three rule sets (US, UK,
// Europe) for the years 1993 to 1997 (dst_rules.h gives every other year).
#pragma once

#include <cstdint>

struct ZoneRow {
  const char* label;          // as the settings dialog lists it, leading blanks included
  std::int16_t hoursWest;     // hours to add to the zone's standard time to get UT
};

constexpr int kZoneCount = 25;
constexpr int kDefaultZoneRow = 5;  // Eastern Standard Time
extern const ZoneRow ZoneTable[kZoneCount];

// The 26th choice after the table's rows: the computer's own zone, whose
// offset comes from the system's zone database at every instant.
constexpr std::int32_t kComputerZoneSelection = 25;
constexpr int kZoneChoiceCount = kZoneCount + 1;
inline bool IsComputerZone(std::int32_t selection) { return selection == kComputerZoneSelection; }

// The row a stored selection stands for: the selection itself when it is a
// row of the table, otherwise the default row (a hand-edited file can hold
// anything; no other value is ever used to index the table).
int ZoneRowFor(std::int32_t selection);

enum DstRuleSet { kRuleUS = 0, kRuleUK = 1, kRuleEurope = 2 };
constexpr int kDstFirstYear = 1993;
constexpr int kDstLastYear = 1997;

struct DstDays {
  std::int16_t first;  // day of the year (1 January = 1) daylight saving begins
  std::int16_t last;   // day it ends; both days belong to the period
};
extern const DstDays DstDayTable[3][kDstLastYear - kDstFirstYear + 1];
