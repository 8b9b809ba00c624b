// The message queue, the loop's retrieval and the default window procedure.
#include "platform/windows/message_loop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/files/clock.h"
#include "platform/modules/feature_module.h"
#include "platform/windows/device.h"
#include "platform/windows/dialog_windows.h"
#include "platform/windows/layer_state.h"
#include "platform/paint/paint.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"

namespace {

// A window waiting for WM_PAINT: visible, invalid, and no dialog (the device
// draws dialogs itself).
WindowHandle WindowToPaint() {
  for (const auto& [handle, record] : Layer().windows) {
    if (record.visible && record.invalid && !record.isDialog) return handle;
  }
  return kNoWindow;
}

// The next message without waiting: posted messages first, then the quit
// message, then painting, then due timers.
bool TakeNextMessage(Message& message, bool remove) {
  WindowLayer& layer = Layer();
  if (!layer.queue.empty()) {
    message = layer.queue.front();
    if (remove) layer.queue.pop_front();
    return true;
  }
  if (layer.quitPending) {
    message = Message{kNoWindow, WM_QUIT, static_cast<MessageParam>(layer.quitCode), 0};
    if (remove) layer.quitPending = false;
    return true;
  }
  if (const WindowHandle window = WindowToPaint(); window != kNoWindow) {
    message = Message{window, WM_PAINT, 0, 0};
    return true;
  }
  return TakeDueTimer(ReadMonotonicMilliseconds(), remove, message);
}

bool UserInputBlocked(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr || record->disabledBy > 0;
}

// The background of the client area in the class's brush.
MessageResult EraseBackground(WindowHandle window, DeviceContext dc) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr || record->backgroundBrush == 0 ||
      record->backgroundBrush == GetStockObject(NULL_BRUSH)) {
    return 0;
  }
  Rect client{};
  GetClientRect(window, client);
  const GdiObject oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const GdiObject oldBrush = SelectObject(dc, record->backgroundBrush);
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  if (oldBrush != kNoObject) SelectObject(dc, oldBrush);
  if (oldPen != kNoObject) SelectObject(dc, oldPen);
  return 1;
}

MessageResult DefaultSystemCommand(WindowHandle window, MessageParam command) {
  switch (command) {
    case SC_RESTORE: ShowWindow(window, SW_RESTORE); return 0;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(window, SW_SHOWMAXIMIZED); return 0;
    case SC_MOVE: CurrentDevice().BeginMove(window); return 0;
    case SC_CLOSE: PostMessage(window, WM_CLOSE, 0, 0); return 0;
    case SC_TASKLIST: CurrentDevice().ShowTaskList(window); return 0;
    default: return 0;
  }
}

// Free memory within the heap stays resident until it is used again. When
// enough has been freed since the last time (start-up's fonts and
// configuration, a day's sky, a closed dialog), the pages of it that are
// wholly free go back to the system; a rest after a plain tick frees too
// little to be worth it. Counting the free memory walks the heap's free
// lists, so it is counted at most every ten seconds of rests (the one-second
// animation rests every second), and at once after a module was let go.
void ReturnFreeHeapPages(std::int64_t nowMs, bool afterWork) {
#ifdef __GLIBC__
  constexpr std::size_t kWorthReturning = 64 * 1024;
  constexpr std::int64_t kCountEveryMs = 10000;
  static std::size_t freeAfterReturning = 0;
  static std::optional<std::int64_t> countedAtMs;
  if (!afterWork && countedAtMs && nowMs - *countedAtMs < kCountEveryMs) return;
  countedAtMs = nowMs;
  const std::size_t free = mallinfo2().fordblks;
  if (free < freeAfterReturning + kWorthReturning) {
    freeAfterReturning = std::min(freeAfterReturning, free);
    return;
  }
  malloc_trim(0);
  freeAfterReturning = mallinfo2().fordblks;
#else
  (void)nowMs, (void)afterWork;
#endif
}

}  // namespace

bool GetMessage(Message& message) {
  std::vector<DeviceEvent> events;
  for (;;) {
    if (TakeNextMessage(message, true)) return message.message != WM_QUIT;
    const std::int64_t now = ReadMonotonicMilliseconds();
    const std::int64_t timeout = MillisecondsToNextTimer(now);
    // Nothing to do until the next event: what was loaded only for the work
    // just done (the sky's library) goes, and so do the heap's free pages.
    const bool released = ReleaseModulesAtRest();
    ReturnFreeHeapPages(now, released);
    events.clear();
    const bool more = CurrentDevice().WaitForEvents(timeout, events);
    for (const DeviceEvent& event : events) ApplyDeviceEvent(event);
    if (!more && events.empty() && timeout < 0 && Layer().queue.empty() && WindowToPaint() == kNoWindow &&
        !Layer().quitPending) {
      // Nothing can ever arrive: end the loop rather than wait forever.
      PostQuitMessage(0);
    }
  }
}

bool PeekMessage(Message& message, bool remove) {
  if (TakeNextMessage(message, remove)) return true;
  std::vector<DeviceEvent> events;
  CurrentDevice().WaitForEvents(0, events);
  for (const DeviceEvent& event : events) ApplyDeviceEvent(event);
  return TakeNextMessage(message, remove);
}

bool TranslateMessage(const Message& message) {
  (void)message;
  return false;
}

MessageResult DispatchMessage(const Message& message) {
  if (message.window == kNoWindow || !IsWindow(message.window)) return 0;
  if (message.message == WM_TIMER && !TimerExists(message.window, message.wParam)) return 0;
  return CallWindowProcedure(message.window, message.message, message.wParam, message.lParam);
}

bool PostMessage(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (window != kNoWindow && !IsWindow(window)) return false;
  Layer().queue.push_back(Message{window, message, wParam, lParam});
  return true;
}

MessageResult SendMessage(WindowHandle window, std::uint32_t message, MessageParam wParam,
                          MessageLong lParam) {
  return CallWindowProcedure(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  WindowLayer& layer = Layer();
  layer.quitPending = true;
  layer.quitEverPosted = true;
  layer.quitCode = exitCode;
}

int QuitCode() { return Layer().quitCode; }

bool QuitPosted() { return Layer().quitEverPosted; }

MessageResult DefWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                            MessageLong lParam) {
  (void)lParam;
  switch (message) {
    case WM_ICONERASEBKGND: EraseToDesktop(static_cast<DeviceContext>(wParam)); return 1;
    case WM_ERASEBKGND: return EraseBackground(window, static_cast<DeviceContext>(wParam));
    case WM_PAINT: ValidateWindow(window); return 0;
    case WM_SYSCOMMAND: return DefaultSystemCommand(window, wParam);
    case WM_CLOSE: DestroyWindow(window); return 0;
    default: return 0;
  }
}

MessageResult CallWindowProcedure(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                  MessageLong lParam) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr) return 0;
  const WindowProcedure procedure = record->procedure;
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

void ApplyDeviceEvent(const DeviceEvent& event) {
  switch (event.kind) {
    case DeviceEventKind::kPost:
      PostMessage(event.window, event.message, event.wParam, event.lParam);
      break;
    case DeviceEventKind::kBroadcast: {
      std::vector<WindowHandle> targets;
      for (const auto& [handle, record] : Layer().windows) {
        if (record.parent == kNoWindow && !record.isDialog) targets.push_back(handle);
      }
      for (const WindowHandle target : targets) PostMessage(target, event.message, event.wParam, event.lParam);
      break;
    }
    case DeviceEventKind::kActivate:
      if (UserInputBlocked(event.window)) break;
      if (event.wParam != WA_INACTIVE) {
        ActivateWindow(event.window, event.wParam);
      } else if (GetActiveWindow() == event.window) {
        ActivateWindow(kNoWindow, WA_INACTIVE);
      }
      break;
    case DeviceEventKind::kSystemCommand:
      // A greyed entry cannot be chosen.
      if (!UserInputBlocked(event.window) && SystemCommandAvailable(event.window, event.wParam)) {
        PostMessage(event.window, WM_SYSCOMMAND, event.wParam, 0);
      }
      break;
    case DeviceEventKind::kMoveTo: {
      Rect rect{};
      if (UserInputBlocked(event.window) || !GetWindowRect(event.window, rect)) break;
      MoveWindow(event.window, LowSigned(event.lParam), HighSigned(event.lParam), rect.right - rect.left,
                 rect.bottom - rect.top, true);
      break;
    }
    case DeviceEventKind::kSizeTo: {
      if (UserInputBlocked(event.window) || IsIconic(event.window) || IsZoomed(event.window)) break;
      const auto packed = static_cast<MessageLong>(event.wParam);
      MoveWindow(event.window, LowSigned(event.lParam), HighSigned(event.lParam), LowSigned(packed),
                 HighSigned(packed), true);
      break;
    }
    case DeviceEventKind::kInput:
      if (!UserInputBlocked(event.window)) PostMessage(event.window, event.message, event.wParam, event.lParam);
      break;
    case DeviceEventKind::kPanelAnswer:
      ApplyPanelAnswer(event);
      break;
    case DeviceEventKind::kClickControl:
    case DeviceEventKind::kTypeText:
    case DeviceEventKind::kChooseEntry:
    case DeviceEventKind::kPressEnter:
    case DeviceEventKind::kPressEscape: {
      // Kept in order with the other messages; the dialog layer performs it.
      const WindowRecord* record = FindWindow(event.window);
      if (record == nullptr || !record->isDialog) break;
      WindowLayer& layer = Layer();
      const MessageLong key = layer.nextDialogAction++;
      layer.dialogActions[key] = event;
      PostMessage(event.window, kDialogActionMessage, 0, key);
      break;
    }
  }
}
