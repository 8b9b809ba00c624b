// How the user moves the Tonight window's cursor: the keys and the wheel as
// steps in time, a return to "now", or closing the window. A pure table, so
// that the window procedure only carries out what it says.
#pragma once

#include <cstdint>

#include "platform/windows/messages.h"

struct CursorStep {
  enum class Kind {
    kNone,   // the key does nothing here
    kBy,     // move the cursor by `minutes` (negative: back)
    kToNow,  // back to the clock's instant, and follow the clock again
    kClose,  // close the window
  };
  Kind kind = Kind::kNone;
  double minutes = 0;

  bool operator==(const CursorStep&) const = default;
};

// The cursor's small and large steps, minutes.
constexpr double kCursorStepMinutes = 10;
constexpr double kCursorLargeStepMinutes = 60;

// WM_KEYDOWN's key and the keys held with it (MK_SHIFT): Left and Right a
// small step, with Shift a large one; Page Up and Page Down a large step
// (for terminals that do not pass Shift with the arrows); Home back to now;
// Escape closes.
CursorStep CursorStepForKey(MessageParam key, std::uint32_t held);

// WM_MOUSEWHEEL: each notch away from the user a small step back, toward the
// user a small step on (with Shift, large steps).
CursorStep CursorStepForWheel(int wheelDelta, std::uint32_t held);
