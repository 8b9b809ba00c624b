// Local noon of a date in the computer's zone: it exists on every day of
// every zone, while local midnight can fall into a skipped hour, so a day's
// zone offset is read there.
#pragma once

#include <cstdint>
#include <ctime>

#include "time/calendar_date.h"

// The instant of the date's local noon (`seconds`) and its local time as the
// zone rules give it back (`back`); false when there is none, or when the
// date is one the local calendar skips (back then names another date).
bool LocalNoon(CalendarDate date, std::int64_t& seconds, std::tm& back);
