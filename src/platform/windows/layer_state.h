// The window layer's own records, shared by its source files only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/device.h"
#include "platform/paint/framebuffer.h"
#include "platform/windows/messages.h"
#include "platform/windows/system_menu.h"
#include "platform/types.h"
#include "platform/windows/window.h"
#include "platform/windows/window_panel.h"

struct ClassRecord {
  std::string name;
  WindowClass attributes;  // attributes.className points into `name`
};

struct WindowRecord {
  WindowHandle handle = kNoWindow;
  std::string className;
  WindowProcedure procedure = nullptr;
  std::uint32_t backgroundBrush = 0;
  std::uint32_t style = 0;
  WindowHandle parent = kNoWindow;
  InstanceHandle instance = kNoInstance;
  std::string title;
  Rect restored{};            // screen rectangle while restored
  Point minTrackSize{0, 0};   // the smallest size the user may drag it to
  Point iconPosition{0, 0};   // top-left of the icon while minimised
  MessageParam sizeState = SIZE_RESTORED;
  bool visible = false;
  bool topmost = false;
  bool invalid = false;
  bool erase = false;
  bool destroying = false;
  int disabledBy = 0;         // open modal dialogs this window owns
  int paintsOpen = 0;         // BeginPaint without its EndPaint yet
  Framebuffer framebuffer;
  MenuHandle systemMenu = kNoMenu;
  bool isDialog = false;      // drawn by the device: no WM_PAINT, no broadcasts
  PanelPresence panelPresence = PanelPresence::kNotAsked;
  std::string panelProblem;   // why no panel shows it (Windows-1252)
};

struct TimerRecord {
  WindowHandle window = kNoWindow;
  std::uint32_t id = 0;
  std::uint32_t periodMs = 0;
  std::int64_t dueMs = 0;    // monotonic time of the next tick
  std::uint64_t order = 0;   // ties go to the older timer
};

struct WindowLayer {
  std::map<std::string, ClassRecord, std::less<>> classes;
  std::map<WindowHandle, WindowRecord> windows;
  WindowHandle nextWindow = 1;
  std::deque<Message> queue;
  std::vector<TimerRecord> timers;
  std::uint64_t nextTimerOrder = 0;
  std::map<MenuHandle, std::vector<MenuEntry>> menus;
  MenuHandle nextMenu = 1;
  WindowHandle activeWindow = kNoWindow;
  int iconSlots = 0;
  // Users' actions on dialog controls, waiting in the queue as
  // kDialogActionMessage (lParam = the key) so that they take effect in order.
  std::map<MessageLong, DeviceEvent> dialogActions;
  MessageLong nextDialogAction = 1;
  bool quitPending = false;  // WM_QUIT waits to be retrieved
  bool quitEverPosted = false;
  int quitCode = 0;
};

WindowLayer& Layer();
// The window's record, or nullptr for a handle that names no window.
WindowRecord* FindWindow(WindowHandle window);
// Calls the window's procedure (a dialog's procedure for a dialog).
MessageResult CallWindowProcedure(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                  MessageLong lParam);
// Has the device show what changed.
void NotifyDevice(WindowHandle window, unsigned what);

// Timers and menus of a window going away.
void ForgetTimersOf(WindowHandle window);
void ForgetMenusOf(WindowRecord& record);
// The next due timer tick, if any is due at `nowMs` (the tick is consumed).
bool TakeDueTimer(std::int64_t nowMs, bool remove, Message& message);
// Milliseconds until the next timer is due (0 when one is due), -1 when none runs.
std::int64_t MillisecondsToNextTimer(std::int64_t nowMs);

// Gives the focus to `window` (kNoWindow: to none), sending WM_ACTIVATE to
// the window losing it and then, with `state`, to the one gaining it.
void ActivateWindow(WindowHandle window, MessageParam state);

// Applies what the user did, as reported by the device.
void ApplyDeviceEvent(const DeviceEvent& event);
// Records the device's answer about a window in the panel and tells the
// window (kPanelMessage) when it changed.
void ApplyPanelAnswer(const DeviceEvent& event);
