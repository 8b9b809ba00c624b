// Julian days of civil UT moments for the moon tests, computed here rather
// than with the program's own calendar routines.
#pragma once

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
inline long DaysFromCivil(long year, long month, long day) {
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Julian day of year-month-day hour:minute:second UT.
inline double JulianDayUT(int year, int month, int day, int hour = 0, int minute = 0,
                          double second = 0) {
  return 2440587.5 + static_cast<double>(DaysFromCivil(year, month, day)) +
         (hour + (minute + second / 60) / 60) / 24;
}

constexpr double kMinute = 1.0 / 1440;  // days
