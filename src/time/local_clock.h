// The program's time base: the local wall clock as last read, and the offset
// from local time to Universal Time, decided from the program's own zone table
// and daylight-saving rules, or, when the user chose the computer's own zone,
// from the system's zone database at every clock reading.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "text/fixed_text.h"
#include "time/calendar_date.h"

struct LocalClockRecord {
  std::int64_t timestamp = 0;  // calendar time, seconds since 1970 (64-bit)
  std::tm localTm{};           // timestamp as local broken-down time
  // Working values of the ephemeris: a refresh overwrites year, month and day
  // (see Refresh); dayOfMonth keeps the calendar day.
  double year = 0, month = 0, day = 0;
  double hour = 0, minute = 0, second = 0;
  double dayOfMonth = 0;
  std::uint8_t clockHour = 0;    // 0..23
  std::uint8_t clockMinute = 0;  // 0..59
  FixedText<11> yearText;        // "1994"
  FixedText<9> yearShortText;    // "94": yearText from its third character on
  FixedText<2> dayText;          // day of month, no leading zero
  FixedText<2> ordinalSuffix;    // "st", "nd", "rd" or "th"
  FixedText<2> monthNumberText;  // 1..12, no leading zero
  FixedText<9> monthName;        // "September"
  FixedText<3> monthAbbrev;      // "Sep"
  FixedText<9> weekdayName;      // "Wednesday"
  FixedText<3> weekdayAbbrev;    // "Wed"
  // Hours to add to local clock time to obtain Universal Time; positive west
  // of Greenwich, daylight-saving hour included. Whole hours with the
  // program's own zones; the computer's zone may give half and quarter hours.
  double zoneOffsetHours = 0;
};

extern LocalClockRecord LocalClock;

// Reads the system clock into LocalClock (every field but zoneOffsetHours,
// which it sets too when the computer's own zone is chosen). A read at 00:00
// or 00:01 local time also empties the transit table.
void ReadLocalClock();

// Reads the clock, empties the transit table and decides zoneOffsetHours from
// Settings.TimeZoneSelection and the daylight-saving settings, for the local
// day of the clock.
void UpdateZoneOffset();

// Decides zoneOffsetHours again, without emptying the transit table, when the
// clock's local day is not the day of the last decision: a running program
// crosses a change of daylight saving overnight. Does nothing until
// UpdateZoneOffset has decided once.
void RedecideZoneOffsetOnNewDay();

// Forgets the day of the last decision. For tests.
void ForgetZoneDecision();

// The offset to Universal Time (hours west) the settings give for the local
// calendar time `calendarSeconds`, by the same rules as UpdateZoneOffset.
double ZoneOffsetAt(std::int64_t calendarSeconds);

// The first instant of a local date, seconds since 1970 (UT), in the zone the
// settings give: with the computer's own zone by the system's rules (a day
// may begin at another offset than it ends), with the program's own zones the
// date's midnight at the offset of its noon.
std::int64_t LocalDayStart(CalendarDate date);

// The zone list's text for a selection: a row label of ZoneTable, or the
// computer's zone with its name and its offset at `calendarSeconds`.
std::string ZoneLabelFor(std::int32_t selection, std::int64_t calendarSeconds);

// Name tables of the program's own, English whatever the locale.
extern const char* const WeekdayAbbrevs[7];
extern const char* const WeekdayNames[7];
extern const char* const MonthAbbrevs[12];
extern const char* const MonthNames[12];

// "st", "nd", "rd" or "th" for a day of month 1..31.
const char* OrdinalSuffixFor(int dayOfMonth);
