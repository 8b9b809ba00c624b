// The local clock faces of instants asked for in time order across a long
// span (a list of years of transits), with the system's zone rules asked
// once a day instead of at every instant.
//
// The rules are asked at each 0h UT the span meets. Between two of them
// that gave one offset (and one distance of the face from the calendar
// second, leap seconds included) the offset holds throughout: no zone of the
// zone database changes its offset and back within a day (the quickest
// return, Freetown's in 1939, took four). Any other instant asks the rules
// itself, as does a noon near a change.
#pragma once

#include <cstdint>

#include "time/calendar_date.h"

struct LocalFace {
  CalendarDate date;
  long long dayNumber = 0;  // of date (DayNumber)
  int hour = 0;
  int minute = 0;
};

class ZoneOffsetWalk {
 public:
  // What ToLocalTime gives for the instant: its local date, hour and minute.
  LocalFace At(std::int64_t calendarSeconds);

  // Local noon of the date: false when the local calendar has no such noon
  // (a skipped day), else its offset east of UT in seconds (tm_gmtoff), as
  // FromLocalTime and ToLocalTime give them.
  bool Noon(CalendarDate date, long& gmtoff);

 private:
  struct Sample {
    std::int64_t day = INT64_MIN;  // days since 1970 (0h UT)
    long gmtoff = 0;
    std::int64_t faceMinusCalendar = 0;
  };
  const Sample& SampleOf(std::int64_t day);
  bool SteadyOver(std::int64_t firstDay, std::int64_t lastDay);

  static constexpr int kSamples = 16;
  Sample samples_[kSamples];
  // The last local date met, as a walk meets each a few times.
  long long lastDayNumber_ = 0;
  CalendarDate lastDate_ = DateOfDayNumber(0);
};
