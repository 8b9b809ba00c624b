#include "time/clock_local_time.h"

#include <cstring>
#include <unistd.h>  // environ

#include "platform/files/clock.h"
#include "time/calendar_date.h"

namespace {

// No zone's rules change twice within ten minutes; a single change inside
// the stretch shows at its end.
constexpr std::int64_t kStretchSeconds = 600;
constexpr std::int64_t kSecondsPerDay = 86400;
// Readings beyond a few thousand years ask the rules (the year must stay an int).
constexpr std::int64_t kFarthestSeconds = std::int64_t{1} << 37;

// What the C library's zone rules follow: TZ, and the zone names its last
// zone reading set. Looking TZ up at every reading would cost more than the
// rules themselves, so the environment is known by its identity instead:
// setenv, unsetenv and putenv replace, add or move entries, and an entry's
// text is never changed in place (glibc keeps every text it ever set).
struct ZoneKey {
  char** environment = nullptr;
  std::size_t count = 0;            // entries
  const char* last = nullptr;       // the last entry
  const char* tzEntry = nullptr;    // "TZ=...", or none
  std::size_t tzIndex = 0;
  const char* names[2] = {nullptr, nullptr};
  long westSeconds = 0;
  int daylightSaving = 0;

  void Read() {
    environment = environ;
    count = 0;
    tzEntry = nullptr;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry, ++count) {
      if (std::strncmp(*entry, "TZ=", 3) == 0) {
        tzEntry = *entry;
        tzIndex = count;
      }
    }
    last = count > 0 ? environ[count - 1] : nullptr;
    names[0] = tzname[0];
    names[1] = tzname[1];
    westSeconds = timezone;
    daylightSaving = daylight;
  }

  bool Same() const {
    if (environ != environment || names[0] != tzname[0] || names[1] != tzname[1] || westSeconds != timezone ||
        daylightSaving != daylight) {
      return false;
    }
    if (environ == nullptr) return true;
    return environ[count] == nullptr && (count == 0 || environ[count - 1] == last) &&
           (tzEntry == nullptr || environ[tzIndex] == tzEntry);
  }
};

// Seconds from 1970-01-01 00:00 of the local clock face to the broken-down time.
std::int64_t FaceSeconds(const std::tm& t) {
  const std::int64_t day = DayNumber({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday});
  return day * kSecondsPerDay + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

std::int64_t FloorDay(std::int64_t seconds) {
  return seconds >= 0 ? seconds / kSecondsPerDay : (seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
}

struct Stretch {
  bool known = false;
  std::int64_t from = 0, until = 0;  // calendar seconds, both ends checked
  std::int64_t faceMinusCalendar = 0;
  std::tm first{};
  std::int64_t firstDay = 0;  // local day number of `first`
  ZoneKey zone;
};
Stretch stretch;

bool SameRules(const std::tm& a, const std::tm& b) {
  return a.tm_gmtoff == b.tm_gmtoff && a.tm_isdst == b.tm_isdst &&
         (a.tm_zone == b.tm_zone || (a.tm_zone != nullptr && b.tm_zone != nullptr && std::strcmp(a.tm_zone, b.tm_zone) == 0));
}

std::tm AskTheRules(std::int64_t calendarSeconds) {
  const std::tm local = ToLocalTime(calendarSeconds);
  stretch.known = false;
  if (calendarSeconds > kFarthestSeconds || calendarSeconds < -kFarthestSeconds) return local;
  const std::tm end = ToLocalTime(calendarSeconds + kStretchSeconds);
  const std::int64_t faceMinusCalendar = FaceSeconds(local) - calendarSeconds;
  if (!SameRules(local, end) || FaceSeconds(end) - (calendarSeconds + kStretchSeconds) != faceMinusCalendar) {
    return local;
  }
  stretch.zone.Read();
  stretch.known = true;
  stretch.from = calendarSeconds;
  stretch.until = calendarSeconds + kStretchSeconds;
  stretch.faceMinusCalendar = faceMinusCalendar;
  stretch.first = local;
  stretch.firstDay = FloorDay(faceMinusCalendar + calendarSeconds);
  return local;
}

}  // namespace

std::tm ClockLocalTime(std::int64_t calendarSeconds) {
  if (!stretch.known || calendarSeconds < stretch.from || calendarSeconds > stretch.until || !stretch.zone.Same()) {
    return AskTheRules(calendarSeconds);
  }
  const std::int64_t face = calendarSeconds + stretch.faceMinusCalendar;
  const std::int64_t day = FloorDay(face);
  std::tm local = stretch.first;
  if (day != stretch.firstDay) {  // past local midnight within the stretch
    const CalendarDate date = DateOfDayNumber(day);
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_wday = WeekdayOf(date);
    local.tm_yday = DayOfYear(date) - 1;
  }
  const auto second = static_cast<int>(face - day * kSecondsPerDay);
  local.tm_hour = second / 3600;
  local.tm_min = second / 60 % 60;
  local.tm_sec = second % 60;
  return local;
}

void ForgetClockLocalTime() { stretch.known = false; }
