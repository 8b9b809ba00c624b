// Timers on monotonic time. A tick is not queued: the message loop produces
// WM_TIMER when a timer is due, so a timer can never be pending twice.
#include "platform/windows/timer.h"

#include <algorithm>

#include "platform/files/clock.h"
#include "platform/windows/layer_state.h"
#include "platform/windows/window.h"

namespace {

// Looks up a timer by the pair of window and id, so two windows can use the same id without
// clashing. The pointer it returns points into the timer vector, so a later push_back or erase_if
// can invalidate it.
TimerRecord* FindTimer(WindowHandle window, std::uint32_t id) {
  for (TimerRecord& timer : Layer().timers) {
    if (timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

}  // namespace

std::uint32_t SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs) {
  if (!IsWindow(window)) return 0;
  // A period below the floor is raised to it: 0 or 10 both become 55, and 200 stays 200.
  const std::uint32_t period = std::max(periodMs, kMinimumTimerPeriodMs);
  const std::int64_t now = ReadMonotonicMilliseconds();
  TimerRecord* timer = FindTimer(window, id);
  if (timer == nullptr) {
    WindowLayer& layer = Layer();
    // The order counter only grows. It breaks ties between timers due in the same millisecond, so
    // the older timer goes first. The dueMs of 0 is overwritten just below.
    layer.timers.push_back(TimerRecord{window, id, period, 0, layer.nextTimerOrder++});
    timer = &layer.timers.back();
  }
  timer->periodMs = period;
  // Both a new timer and an existing one count from now, so setting a timer again pushes its next
  // tick one full period away.
  timer->dueMs = now + period;
  return id != 0 ? id : 1;
}

bool KillTimer(WindowHandle window, std::uint32_t id) {
  return std::erase_if(Layer().timers, [&](const TimerRecord& timer) {
           return timer.window == window && timer.id == id;
         }) > 0;
}

bool TimerExists(WindowHandle window, std::uint32_t id) { return FindTimer(window, id) != nullptr; }

std::uint32_t TimerPeriod(WindowHandle window, std::uint32_t id) {
  const TimerRecord* timer = FindTimer(window, id);
  return timer == nullptr ? 0 : timer->periodMs;
}

void ForgetTimersOf(WindowHandle window) {
  std::erase_if(Layer().timers, [window](const TimerRecord& timer) { return timer.window == window; });
}

// Picks the due timer with the smallest due time, breaking ties by creation order. With remove
// false it only peeks and leaves the due time as it is.
bool TakeDueTimer(std::int64_t nowMs, bool remove, Message& message) {
  TimerRecord* first = nullptr;
  for (TimerRecord& timer : Layer().timers) {
    if (timer.dueMs > nowMs) continue;
    if (first == nullptr || timer.dueMs < first->dueMs ||
        (timer.dueMs == first->dueMs && timer.order < first->order)) {
      first = &timer;
    }
  }
  if (first == nullptr) return false;
  message = Message{first->window, WM_TIMER, first->id, 0};
  if (remove) {
    // The next tick keeps the rhythm; ticks missed while the program was busy
    // collapse into the one handed out now.
    first->dueMs += first->periodMs;
    // Period 100, due at 1000, taken at 1050: next due 1100. Taken at 1350 instead: 1100 is not
    // after 1350, so the next tick is due at 1450.
    if (first->dueMs <= nowMs) first->dueMs = nowMs + first->periodMs;
  }
  return true;
}

// Returns -1 when there are no timers and 0 when a timer is already due; otherwise it returns the
// shortest wait.
std::int64_t MillisecondsToNextTimer(std::int64_t nowMs) {
  std::int64_t next = -1;
  for (const TimerRecord& timer : Layer().timers) {
    const std::int64_t wait = std::max<std::int64_t>(0, timer.dueMs - nowMs);
    if (next < 0 || wait < next) next = wait;
  }
  return next;
}
