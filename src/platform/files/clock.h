// The platform's clock: the one place where the program learns the time.
//
// The real clock is the system's; a virtual clock replaces it for tests and
// for the headless backend's simulated runs. Wall-clock time (what the user's
// clock shows, which the user may set) and monotonic time (what timers count)
// are kept apart, as on the real system: setting the wall clock moves no timer.
#pragma once

#include <cstdint>
#include <ctime>

// Calendar time in seconds since 1970-01-01 00:00 UTC (64-bit: no 2038 limit).
std::int64_t ReadCalendarTime();

// Calendar time in milliseconds.
std::int64_t ReadCalendarTimeMilliseconds();

// Milliseconds on a clock that only moves forward; the origin is arbitrary.
std::int64_t ReadMonotonicMilliseconds();

// The local broken-down time of a calendar time, by the system's time zone
// rules (the TZ environment variable, else the system's zone).
std::tm ToLocalTime(std::int64_t calendarSeconds);

// The calendar time of a local broken-down time (tm_isdst -1: let the zone
// rules decide); false when the moment does not exist or cannot be held.
bool FromLocalTime(std::tm local, std::int64_t& calendarSeconds);

// Switches to a virtual clock that stands at the given calendar time and
// moves only through AdvanceVirtualClock.
void UseVirtualClock(std::int64_t calendarSeconds);

// Back to the system's clock.
void UseSystemClock();

bool ClockIsVirtual();

// Lets virtual time pass: both the wall clock and the monotonic clock move.
void AdvanceVirtualClock(std::int64_t milliseconds);

// Sets the virtual wall clock (as a user setting the system time would);
// monotonic time does not move.
void SetVirtualCalendarTime(std::int64_t calendarSeconds);
