/*
 * Converts the date's local 12:00 to an instant and back; a date changed by that round trip counts
 * as skipped.
 */
#include "time/local_noon.h"

#include "platform/files/clock.h"

bool LocalNoon(CalendarDate date, std::int64_t& seconds, std::tm& back) {
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = 12;
  if (!FromLocalTime(local, seconds)) return false;
  back = ToLocalTime(seconds);
  return back.tm_year == local.tm_year && back.tm_mon == local.tm_mon && back.tm_mday == local.tm_mday;
}
