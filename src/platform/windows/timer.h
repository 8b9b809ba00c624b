// Timers: a window asks for WM_TIMER messages at a period.
//
// A timer counts monotonic time (clock.h), so setting the wall clock moves no
// timer. When a timer is due, one WM_TIMER (wParam = the timer id) is
// produced by the message loop; a timer is never pending twice: a tick that
// was not yet retrieved is not doubled, and ticks missed while the program
// was busy collapse into one. Ticks keep their rhythm: the next one is due one
// period after the one handed out was due (one period after now when the
// program fell more than a period behind, so a late loop gets no burst).
#pragma once

#include <cstdint>

#include "platform/types.h"

// The shortest period a timer runs at: the system tick of the platform the
// program was made for. Shorter periods (0 included) are raised to it, so a
// timer can never keep the loop spinning.
constexpr std::uint32_t kMinimumTimerPeriodMs = 55;

// Starts timer `id` of the window, or changes its period (the next tick then
// comes one new period from now). Returns `id` when `id` is nonzero and 1 for
// id 0 (nonzero means success), 0 when the window does not exist.
std::uint32_t SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs);

// Stops the timer and drops a tick of it that is pending; false when there
// is no such timer.
bool KillTimer(WindowHandle window, std::uint32_t id);

// For tests and the loop: whether the timer exists, and its period.
bool TimerExists(WindowHandle window, std::uint32_t id);
std::uint32_t TimerPeriod(WindowHandle window, std::uint32_t id);
