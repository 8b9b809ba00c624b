/*
 * Gives calendar and monotonic milliseconds either from the system clocks or from one file-level
 * virtual clock. While the virtual clock is active, monotonic time moves only through
 * AdvanceVirtualClock, and wall time is that plus an offset, so SetVirtualCalendarTime moves the
 * wall clock without moving monotonic time.
 */
#include "platform/files/clock.h"

#include <time.h>

namespace {

struct VirtualClock {
  bool active = false;
  std::int64_t monotonicMs = 0;   // virtual monotonic time
  std::int64_t wallOffsetMs = 0;  // wall clock = monotonic + offset
};
VirtualClock virtualClock;

std::int64_t Milliseconds(clockid_t id) {
  timespec now{};
  clock_gettime(id, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Floor division, so that times before 1970 round towards the past.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Example: -1500 ms / 1000 truncates to -1 with remainder -500; the signs differ, so q becomes
  // -2.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::int64_t ReadCalendarTimeMilliseconds() {
  if (virtualClock.active) return virtualClock.monotonicMs + virtualClock.wallOffsetMs;
  return Milliseconds(CLOCK_REALTIME);
}

std::int64_t ReadCalendarTime() { return FloorDiv(ReadCalendarTimeMilliseconds(), 1000); }

std::int64_t ReadMonotonicMilliseconds() {
  if (virtualClock.active) return virtualClock.monotonicMs;
  return Milliseconds(CLOCK_MONOTONIC);
}

std::tm ToLocalTime(std::int64_t calendarSeconds) {
  std::tm local{};
  const time_t t = static_cast<time_t>(calendarSeconds);
  localtime_r(&t, &local);
  return local;
}

bool FromLocalTime(std::tm local, std::int64_t& calendarSeconds) {
  // Setting -1 lets mktime decide whether daylight saving time applies.
  local.tm_isdst = -1;
  const int wantedDay = local.tm_mday;
  const int wantedHour = local.tm_hour;
  const time_t t = mktime(&local);
  // -1 is also a real time, one second before 1970 UTC, so it counts as failure only when mktime
  // also moved the requested day or hour.
  if (t == static_cast<time_t>(-1) && (local.tm_mday != wantedDay || local.tm_hour != wantedHour)) {
    return false;
  }
  calendarSeconds = static_cast<std::int64_t>(t);
  return true;
}

void UseVirtualClock(std::int64_t calendarSeconds) {
  virtualClock.active = true;
  virtualClock.monotonicMs = 0;
  virtualClock.wallOffsetMs = calendarSeconds * 1000;
}

void UseSystemClock() { virtualClock = VirtualClock{}; }

bool ClockIsVirtual() { return virtualClock.active; }

void AdvanceVirtualClock(std::int64_t milliseconds) {
  if (milliseconds > 0) virtualClock.monotonicMs += milliseconds;
}

void SetVirtualCalendarTime(std::int64_t calendarSeconds) {
  // Example: with monotonicMs 5000, setting 100 s gives an offset of 95000, so the wall clock
  // reads 100000 ms and then advances with monotonic time.
  virtualClock.wallOffsetMs = calendarSeconds * 1000 - virtualClock.monotonicMs;
}
