// Driving the headless device from a test: what a user does, when.
//
// Moments are given as delays from the current monotonic time (virtual time
// in tests). `window` kNoWindow means the program's first top-level window
// at the moment the action happens, so a test may schedule actions before
// the program has created its window.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/headless/headless_device.h"

// Installs a fresh quiet headless device that records everything it shows
// (and forgets every window, timer and queued message of the layer) for the
// lifetime of the object; the previous device comes back afterwards. With `startCalendarSeconds` >= 0 the virtual
// clock is used from that moment on, and the system clock again afterwards.
class HeadlessSession {
 public:
  explicit HeadlessSession(std::int64_t startCalendarSeconds = -1);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  HeadlessDevice& Device() { return device_; }

 private:
  HeadlessDevice device_;
  ::Device* previous_;
  bool virtualClock_;
};

// The system menu: the entry with the command, or the one with the text (with
// or without its "&").
void ChooseSystemCommand(HeadlessDevice& device, std::int64_t afterMs, std::uint32_t command,
                         WindowHandle window = kNoWindow);
void ChooseMenuEntry(HeadlessDevice& device, std::int64_t afterMs, std::string_view text,
                     WindowHandle window = kNoWindow);
// A double click on the icon restores the window; Minimize from the menu.
void DoubleClickIcon(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window = kNoWindow);
void Minimise(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window = kNoWindow);
// Dragging the window (its icon) so that its top-left lands at (x, y).
void DragTo(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window = kNoWindow);
// Clicking the window (activation) and clicking elsewhere (deactivation).
void Activate(HeadlessDevice& device, std::int64_t afterMs, bool active, WindowHandle window = kNoWindow);
// The user sets the system clock: the virtual wall clock jumps, monotonic
// time does not, and every top-level window receives WM_TIMECHANGE.
void SetSystemTime(HeadlessDevice& device, std::int64_t afterMs, std::int64_t calendarSeconds);
// The desktop session ends: every top-level window receives WM_ENDSESSION.
void EndSession(HeadlessDevice& device, std::int64_t afterMs);
// The user does something outside the program (edits its settings file by
// hand, say): `what` runs at that moment.
void DoOutside(HeadlessDevice& device, std::int64_t afterMs, std::function<void()> what);
// Keys and the mouse. `window` kNoWindow means the window with the focus at
// the moment (else the program's first top-level window). `held` is the
// MK_SHIFT / MK_CONTROL keys held; positions are client pixels.
void PressKey(HeadlessDevice& device, std::int64_t afterMs, MessageParam key, std::uint32_t held = 0,
              WindowHandle window = kNoWindow);
// A press of the left button at (x, y), moves with it held, its release.
void PressMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window = kNoWindow);
void DragMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window = kNoWindow);
void ReleaseMouse(HeadlessDevice& device, std::int64_t afterMs, int x, int y, WindowHandle window = kNoWindow);
// Turns the wheel by `notches` (positive away from the user) over (x, y).
void TurnWheel(HeadlessDevice& device, std::int64_t afterMs, int notches, int x, int y,
               std::uint32_t held = 0, WindowHandle window = kNoWindow);
// The user drags the window's border: its rectangle becomes x, y, width, height.
void SizeTo(HeadlessDevice& device, std::int64_t afterMs, int x, int y, int width, int height,
            WindowHandle window = kNoWindow);
// Posts a message as it stands.
void PostLater(HeadlessDevice& device, std::int64_t afterMs, WindowHandle window, std::uint32_t message,
               MessageParam wParam, MessageLong lParam);

// Dialog scripts, consumed by the next dialog of the template to open.
DialogStep Click(int control);
DialogStep Type(int control, std::string_view text);
DialogStep Choose(int control, int index);
DialogStep ChooseText(int control, std::string_view text);
DialogStep PressEnter();
DialogStep PressEscape();
DialogStep Wait(std::int64_t milliseconds);
void ScriptDialog(HeadlessDevice& device, std::string_view templateName, std::vector<DialogStep> steps);

// Runs a message loop like the program's (GetMessage, TranslateMessage,
// DispatchMessage) until the quit message; returns the quit code. For tests
// of the layer; scenario tests run the program's own loop.
int RunMessageLoop();
