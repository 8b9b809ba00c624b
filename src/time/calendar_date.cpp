/*
 * Does proleptic Gregorian calendar arithmetic through a day number, where 1970-01-01 is day 0.
 * DayNumber and DateOfDayNumber convert in both directions. AddDays, WeekdayOf, DayOfYear and
 * SundayDayOfYear all work through these day numbers, while NextDay steps through the month
 * lengths directly. ParseCalendarDate and FormatCalendarDate read and write the YYYY-MM-DD form.
 */
#include "time/calendar_date.h"

#include <cstdio>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The well-known era arithmetic of 400-year cycles of 146097 days.
long long DayNumber(CalendarDate date) {
  // Years are counted from March, so a leap day falls at the end of its year, and January and
  // February belong to the year before.
  const long long y = date.year - (date.month <= 2 ? 1 : 0);
  // Subtracting 399 first turns C++'s truncating division into floor division for negative years.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // The month is indexed from March as 0, and (153*m+2)/5 gives the days before that month. For
  // May, m=2 gives 308/5 = 61, which is March's 31 days plus April's 30.
  const long long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOfDayNumber(long long dayNumber) {
  const long long days = dayNumber + 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

DateAndSecond SplitCalendarSeconds(long long seconds) {
  // Floor division keeps the second of the day in 0..86399 for negative seconds. For example, -1
  // gives day -1 at second 86399.
  const long long day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return {DateOfDayNumber(day), static_cast<int>(seconds - day * 86400)};
}

CalendarDate AddDays(CalendarDate date, long long days) { return DateOfDayNumber(DayNumber(date) + days); }

CalendarDate NextDay(CalendarDate date) {
  if (date.day < DaysInMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
  if (date.month < 12) return {date.year, date.month + 1, 1};
  return {date.year + 1, 1, 1};
}

int WeekdayOf(CalendarDate date) {
  // The result runs from 0 for Sunday to 6 for Saturday. The correction below handles day numbers
  // before 1970, whose remainder is negative.
  const long long sinceThursday = (DayNumber(date) + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(sinceThursday < 0 ? sinceThursday + 7 : sinceThursday);
}

int DayOfYear(CalendarDate date) {
  return static_cast<int>(DayNumber(date) - DayNumber({date.year, 1, 1})) + 1;
}

// A negative n selects the last Sunday of the month; otherwise n counts Sundays from 1. If the 1st
// is a Wednesday (3), firstSunday is 1 + (7-3)%7 = 5.
int SundayDayOfYear(int year, int month, int n) {
  if (n < 0) {
    const CalendarDate last{year, month, DaysInMonth(year, month)};
    return DayOfYear(last) - WeekdayOf(last);
  }
  const CalendarDate first{year, month, 1};
  const int firstSunday = 1 + (7 - WeekdayOf(first)) % 7;
  return DayOfYear({year, month, firstSunday + 7 * (n - 1)});
}

std::optional<CalendarDate> ParseCalendarDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : !IsDigit(text[i])) return std::nullopt;
  }
  const CalendarDate date{DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(5, 2)),
                          DigitsValue(text.substr(8, 2))};
  // The four digits limit the year to 9999, and this check refuses year 0.
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string FormatCalendarDate(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}
