// Counts the program's heap allocations, so that a test can show that a
// computation allocates nothing. The test program replaces operator new with a
// counting one (allocation_counter.cpp).
#pragma once

#include <cstddef>

// Allocations made through operator new since the program started.
std::size_t AllocationCount();
