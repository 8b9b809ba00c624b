// Puts the platform clock on a virtual local moment for one test.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/files/clock.h"

// Calendar seconds of a local date and time in the current TZ.
inline std::int64_t LocalMoment(int year, int month, int day, int hour = 0, int minute = 0,
                                int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  std::int64_t seconds = 0;
  FromLocalTime(t, seconds);
  return seconds;
}

class VirtualClockGuard {
 public:
  explicit VirtualClockGuard(std::int64_t calendarSeconds) { UseVirtualClock(calendarSeconds); }
  ~VirtualClockGuard() { UseSystemClock(); }
  VirtualClockGuard(const VirtualClockGuard&) = delete;
  VirtualClockGuard& operator=(const VirtualClockGuard&) = delete;
};
