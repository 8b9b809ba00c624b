// Dates of the proleptic Gregorian calendar: day counts, weekdays, the nth
// Sunday of a month, and the "YYYY-MM-DD" text form. Pure arithmetic, no time
// zone and no clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CalendarDate {
  int year = 0, month = 0, day = 0;  // month 1..12, day 1..31
  bool operator==(const CalendarDate&) const = default;
};

int DaysInMonth(int year, int month);

// Days from 1970-01-01 (negative before it), and back.
long long DayNumber(CalendarDate date);
CalendarDate DateOfDayNumber(long long dayNumber);

// Seconds from 1970-01-01 00:00 (negative before it) as the date and the
// second of that day, 0..86399.
struct DateAndSecond {
  CalendarDate date;
  int second = 0;
};
DateAndSecond SplitCalendarSeconds(long long seconds);

// The date a number of days later (or earlier, for a negative count).
CalendarDate AddDays(CalendarDate date, long long days);

// The next day's date, as AddDays(date, 1) gives it, without the day count's
// divisions: for a walk through the days.
CalendarDate NextDay(CalendarDate date);

// 0 = Sunday .. 6 = Saturday.
int WeekdayOf(CalendarDate date);

// Day of the year, 1 January = 1.
int DayOfYear(CalendarDate date);

// The day of the year of the nth Sunday (1..5) of a month, or of its last
// Sunday for n = -1.
int SundayDayOfYear(int year, int month, int n);

// "YYYY-MM-DD", exactly ten characters, a date that exists (year 1..9999).
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);

// "1994-07-16".
std::string FormatCalendarDate(const CalendarDate& date);
