// The current local day's Great Red Spot transits, in minutes after local
// midnight (0..1439), ascending; the slot after the last transit holds -1.
// A negative first slot means the table is empty and the next refresh fills it.
#pragma once

#include <array>
#include <cstdint>

extern std::array<std::int32_t, 4> TransitTable;

// Sets all four slots to -1, so that the next refresh computes the day anew.
void ResetTransitTable();
