// The test driver of the headless device.
#include "platform/headless/headless_driver.h"

#include <string>

#include "platform/files/clock.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

namespace {

// Turns a delay into an absolute moment on the monotonic clock as read now: with a reading of 5000
// and afterMs 250, the action is scheduled at 5250.
std::int64_t After(std::int64_t afterMs) { return ReadMonotonicMilliseconds() + afterMs; }

// Wraps an event in an action whose kind keeps its default value, unlike the menu-text,
// wall-clock, end-session and call helpers, which set a kind themselves.
void ScheduleEvent(HeadlessDevice& device, std::int64_t afterMs, DeviceEvent event) {
  HeadlessAction action;
  action.event = std::move(event);
  device.ScheduleAt(After(afterMs), std::move(action));
}

// Fills only the kind and the target window; the window may be kNoWindow, which the device
// resolves when the action happens.
DeviceEvent Event(DeviceEventKind kind, WindowHandle window) {
  DeviceEvent event;
  event.kind = kind;
  event.window = window;
  return event;
}

// Sets only the message, so wParam and lParam keep their DeviceEvent defaults unless the caller
// fills them.
DeviceEvent Input(WindowHandle window, std::uint32_t message) {
  DeviceEvent event = Event(DeviceEventKind::kInput, window);
  event.message = message;
  return event;
}

// The held buttons go into wParam and the position into lParam, so every mouse helper differs only
// in message and wParam.
DeviceEvent Mouse(WindowHandle window, std::uint32_t message, MessageParam wParam, int x, int y) {
  DeviceEvent event = Input(window, message);
  event.wParam = wParam;
  event.lParam = PackMessageLong(x, y);
  return event;
}

}  // namespace

// Members initialise in declaration order, so previous_ captures the installed device before
// SetDevice replaces it; the default -1 leaves the system clock in use.
HeadlessSession::HeadlessSession(std::int64_t startCalendarSeconds)
    : device_(HeadlessOutput::kQuiet, HeadlessRecording::kSeenAndFrames),
      previous_(&CurrentDevice()),
      virtualClock_(startCalendarSeconds >= 0) {
  // The layer is reset before the new device is installed, so no window, timer or queued message
  // from an earlier test reaches it.
  ResetWindowLayer();
  if (virtualClock_) UseVirtualClock(startCalendarSeconds);
  SetDevice(&device_);
}

// Undoes the constructor in reverse: the layer is reset while device_ is still installed, then the
// earlier device comes back, and the system clock returns only if the virtual one was chosen.
HeadlessSession::~HeadlessSession() {
  ResetWindowLayer();
  SetDevice(previous_);
  if (virtualClock_) UseSystemClock();
}

void ChooseSystemCommand(HeadlessDevice& device, std::int64_t afterMs, std::uint32_t command,
                         WindowHandle window) {
  // The command, for example SC_RESTORE, travels in wParam.
  DeviceEvent event = Event(DeviceEventKind::kSystemCommand, window);
  event.wParam = command;
  ScheduleEvent(device, afterMs, std::move(event));
}

void ChooseMenuEntry(HeadlessDevice& device, std::int64_t afterMs, std::string_view text,
                     WindowHandle window) {
  HeadlessAction action;
  action.kind = HeadlessAction::Kind::kMenuText;
  action.event.window = window;
  // Copied because the string_view may not outlive the scheduled action.
  action.text = std::string(text);
  device.ScheduleAt(After(afterMs), std::move(action));
}

void DoubleClickIcon(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window) {
  ChooseSystemCommand(device, afterMs, SC_RESTORE, window);
}

void Minimise(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window) {
  ChooseSystemCommand(device, afterMs, SC_MINIMIZE, window);
}

void DragTo(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window) {
  DeviceEvent event = Event(DeviceEventKind::kMoveTo, window);
  event.lParam = PackMessageLong(x, y);
  ScheduleEvent(device, afterMs, std::move(event));
}

void Activate(HeadlessDevice& device, std::int64_t afterMs, bool active, WindowHandle window) {
  DeviceEvent event = Event(DeviceEventKind::kActivate, window);
  // Either true gives WA_CLICKACTIVE or false gives WA_INACTIVE; no other activation state is
  // sent.
  event.wParam = active ? WA_CLICKACTIVE : WA_INACTIVE;
  ScheduleEvent(device, afterMs, std::move(event));
}

void SetSystemTime(HeadlessDevice& device, std::int64_t afterMs, std::int64_t calendarSeconds) {
  HeadlessAction action;
  action.kind = HeadlessAction::Kind::kSetWallClock;
  action.calendarSeconds = calendarSeconds;
  device.ScheduleAt(After(afterMs), std::move(action));
}

void EndSession(HeadlessDevice& device, std::int64_t afterMs) {
  HeadlessAction action;
  action.kind = HeadlessAction::Kind::kEndSession;
  device.ScheduleAt(After(afterMs), std::move(action));
}

void DoOutside(HeadlessDevice& device, std::int64_t afterMs, std::function<void()> what) {
  HeadlessAction action;
  action.kind = HeadlessAction::Kind::kCall;
  action.call = std::move(what);
  device.ScheduleAt(After(afterMs), std::move(action));
}

void PostLater(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window, std::uint32_t message,
               MessageParam wParam, MessageLong lParam) {
  // Message, wParam and lParam go through untouched, with no packing.
  DeviceEvent event = Event(DeviceEventKind::kPost, window);
  event.message = message;
  event.wParam = wParam;
  event.lParam = lParam;
  ScheduleEvent(device, afterMs, std::move(event));
}

void PressKey(HeadlessDevice& device, std::int64_t afterMs, MessageParam key, std::uint32_t held,
              WindowHandle window) {
  DeviceEvent event = Input(window, WM_KEYDOWN);
  event.wParam = key;
  // The held keys travel in lParam, the key in wParam.
  event.lParam = static_cast<MessageLong>(held);
  ScheduleEvent(device, afterMs, std::move(event));
}

void PressMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window) {
  ScheduleEvent(device, afterMs, Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y));
}

void DragMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window) {
  ScheduleEvent(device, afterMs, Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, x, y));
}

void ReleaseMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window) {
  // wParam is 0 because no button is held once it is released.
  ScheduleEvent(device, afterMs, Mouse(window, WM_LBUTTONUP, 0, x, y));
}

void TurnWheel(HeadlessDevice& device, std::int64_t afterMs, int notches, int x, int y, std::uint32_t held,
               WindowHandle window) {
  // Each notch is WHEEL_DELTA (120), so -2 notches packs -240 with the held keys.
  ScheduleEvent(device, afterMs, Mouse(window, WM_MOUSEWHEEL, PackWheel(notches * WHEEL_DELTA, held), x, y));
}

void SizeTo(HeadlessDevice& device, std::int64_t afterMs, int x, int y, int width, int height,
            WindowHandle window) {
  // The position packs into lParam and the size into wParam: SizeTo(d, 0, 10, 20, 640, 480) gives
  // lParam (10, 20) and wParam (640, 480).
  DeviceEvent event = Event(DeviceEventKind::kSizeTo, window);
  event.lParam = PackMessageLong(x, y);
  event.wParam = static_cast<MessageParam>(PackMessageLong(width, height));
  ScheduleEvent(device, afterMs, std::move(event));
}

// Fields in order: kind, control, an index that is -1 when unused, text, and a wait in
// milliseconds.
DialogStep Click(int control) { return DialogStep{DialogStep::Kind::kClick, control, -1, {}, 0}; }
DialogStep Type(int control, std::string_view text) {
  return DialogStep{DialogStep::Kind::kType, control, -1, std::string(text), 0};
}
DialogStep Choose(int control, int index) { return DialogStep{DialogStep::Kind::kChoose, control, index, {}, 0}; }
DialogStep ChooseText(int control, std::string_view text) {
  return DialogStep{DialogStep::Kind::kChooseText, control, -1, std::string(text), 0};
}
// Enter and Escape name no control, so control is 0.
DialogStep PressEnter() { return DialogStep{DialogStep::Kind::kEnter, 0, -1, {}, 0}; }
DialogStep PressEscape() { return DialogStep{DialogStep::Kind::kEscape, 0, -1, {}, 0}; }
DialogStep Wait(std::int64_t milliseconds) { return DialogStep{DialogStep::Kind::kWait, 0, -1, {}, milliseconds}; }

void ScriptDialog(HeadlessDevice& device, std::string_view templateName, std::vector<DialogStep> steps) {
  device.AddDialogScript(templateName, std::move(steps));
}

// GetMessage returns false at the quit message; QuitCode is read only after the loop ends.
int RunMessageLoop() {
  Message message;
  while (GetMessage(message)) {
    TranslateMessage(message);
    DispatchMessage(message);
  }
  return QuitCode();
}
