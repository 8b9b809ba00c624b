// The local broken-down time of the clock's readings, without asking the
// system's zone rules at every refresh.
#pragma once

#include <cstdint>
#include <ctime>

// What ToLocalTime gives for a clock reading. A reading that falls in a
// stretch of ten minutes over which the zone rules gave one and the same
// offset (leap seconds included), daylight flag and zone name at both ends is
// worked out from the stretch's first reading; any other reading, or one
// after the environment or the C library's zone names changed (another TZ),
// asks the rules.
std::tm ClockLocalTime(std::int64_t calendarSeconds);

// Forgets the stretch: the next reading asks the zone rules.
void ForgetClockLocalTime();
