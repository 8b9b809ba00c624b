/*
 * Maps key presses and wheel turns to cursor steps, choosing the small or, with Shift held, the
 * large step in minutes.
 */
#include "tonight_view/tonight_cursor.h"

namespace {

double StepMinutes(std::uint32_t held) {
  return (held & MK_SHIFT) != 0 ? kCursorLargeStepMinutes : kCursorStepMinutes;
}

CursorStep By(double minutes) { return CursorStep{CursorStep::Kind::kBy, minutes}; }

}  // namespace

CursorStep CursorStepForKey(MessageParam key, std::uint32_t held) {
  switch (key) {
    case VK_LEFT: return By(-StepMinutes(held));
    case VK_RIGHT: return By(StepMinutes(held));
    case VK_PRIOR: return By(-kCursorLargeStepMinutes);
    case VK_NEXT: return By(kCursorLargeStepMinutes);
    case VK_HOME: return CursorStep{CursorStep::Kind::kToNow, 0};
    case VK_ESCAPE: return CursorStep{CursorStep::Kind::kClose, 0};
    default: return CursorStep{};
  }
}

CursorStep CursorStepForWheel(int wheelDelta, std::uint32_t held) {
  // Integer division drops partial notches: a delta of half a WHEEL_DELTA gives zero notches and
  // no step.
  const int notches = wheelDelta / WHEEL_DELTA;
  if (notches == 0) return CursorStep{};
  return By(-notches * StepMinutes(held));
}
