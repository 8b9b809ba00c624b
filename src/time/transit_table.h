// The current local day's Great Red Spot transits, in minutes after local
// midnight (0..1439), ascending; the slot after the last transit holds -1.
// A negative first slot means the table is empty and the next refresh fills it.
#pragma once

#include <array>
#include <cstdint>

extern std::array<std::int32_t, 4> TransitTable;

// The instant of each transit in TransitTable, seconds since 1970 in
// Universal Time, parallel to it and meaningful where the slot holds a
// transit. With the program's own zones the table's minute at the day's
// offset; with the computer's own zone the second of the transit itself,
// whose local clock time the slot holds.
extern std::array<std::int64_t, 4> TransitMoments;

// Sets all four slots to -1, so that the next refresh computes the day anew.
void ResetTransitTable();
