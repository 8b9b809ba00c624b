/*
 * Holds the transit slots and moments; a reset clears only the slots.
 */
#include "time/transit_table.h"

std::array<std::int32_t, 4> TransitTable = {-1, -1, -1, -1};
std::array<std::int64_t, 4> TransitMoments = {};

void ResetTransitTable() { TransitTable.fill(-1); }
