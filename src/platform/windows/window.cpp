// Windows: classes, creation, size states, placement, titles, invalidation.
#include "platform/windows/window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/paint/window_dc.h"
#include "platform/windows/device.h"
#include "platform/windows/dialog_windows.h"
#include "platform/windows/layer_state.h"
#include "platform/windows/message_loop.h"

namespace {

// A WM_CREATE result of this value makes CreateWindow destroy the new window and fail.
constexpr MessageLong kCreateFailed = -1;

// Where the system puts the icon of a window that was never placed: a row of
// slots along the bottom of the screen, from the left.
Point NextIconSlot() {
  const Rect screen = CurrentDevice().ScreenArea();
  // Each window created takes the next slot, whether or not it is ever minimised.
  const int slot = Layer().iconSlots++;
  constexpr int kSlotWidth = 76;
  constexpr int kMargin = 20;
  // On a screen 640 wide, perRow is (640 - 20) / 76 = 8, so slot 9 lands in column 1 of row 1: x =
  // left + 96, y = bottom - 20 - 36 - 76. The max with 1 keeps a narrow screen from giving a
  // divisor of 0.
  const int perRow = std::max(1, (screen.right - screen.left - kMargin) / kSlotWidth);
  return Point{screen.left + kMargin + (slot % perRow) * kSlotWidth,
               screen.bottom - kMargin - kIconSize - (slot / perRow) * kSlotWidth};
}

Rect ScreenRect(const WindowRecord& record) {
  // An icon is kIconSize square at its own position, and a maximised window is the whole screen
  // area. Only a restored window uses the kept restored rectangle, which therefore survives
  // minimising and maximising.
  if (record.sizeState == SIZE_MINIMIZED) {
    return Rect{record.iconPosition.x, record.iconPosition.y, record.iconPosition.x + kIconSize,
                record.iconPosition.y + kIconSize};
  }
  if (record.sizeState == SIZE_MAXIMIZED) return CurrentDevice().ScreenArea();
  return record.restored;
}

int RectWidth(const Rect& r) { return r.right - r.left; }
int RectHeight(const Rect& r) { return r.bottom - r.top; }

// Brings the framebuffer to the client size; a new size starts see-through.
void FitFramebuffer(WindowRecord& record) {
  const Rect rect = ScreenRect(record);
  // The framebuffer is resized only when the width or height differs, so a pure move keeps the
  // pixels it has.
  if (record.framebuffer.Width() != RectWidth(rect) ||
      record.framebuffer.Height() != RectHeight(rect)) {
    record.framebuffer.Resize(RectWidth(rect), RectHeight(rect));
  }
}

// Changes the size state: new framebuffer, then WM_SIZE and WM_MOVE as the
// size and the place changed, then the whole window needs painting.
void ChangeSizeState(WindowHandle window, MessageParam sizeState) {
  WindowRecord* record = FindWindow(window);
  // Asking for the state the window already has sends nothing and leaves the invalid flag alone.
  if (record == nullptr || record->sizeState == sizeState) return;
  // The rectangle is taken before the state changes, so the comparison below can tell whether the
  // top-left corner moved. For example, restoring from an icon at (20, 400) to (100, 100) sends
  // WM_MOVE.
  const Rect before = ScreenRect(*record);
  record->sizeState = sizeState;
  FitFramebuffer(*record);
  record->invalid = true;
  record->erase = true;
  const Rect after = ScreenRect(*record);
  // The device hears of the new placement before the procedure gets WM_SIZE or WM_MOVE.
  NotifyDevice(window, kWindowPlaced);
  SendMessage(window, WM_SIZE, sizeState, PackMessageLong(RectWidth(after), RectHeight(after)));
  if (before.left != after.left || before.top != after.top) {
    SendMessage(window, WM_MOVE, 0, PackMessageLong(after.left, after.top));
  }
}

}  // namespace

bool RegisterClass(const WindowClass& windowClass) {
  if (windowClass.className.empty() || windowClass.procedure == nullptr) return false;
  WindowLayer& layer = Layer();
  // A duplicate name is rejected before anything is copied, and the comparison is exact.
  if (layer.classes.find(windowClass.className) != layer.classes.end()) return false;
  ClassRecord record{std::string(windowClass.className), windowClass};
  auto [it, inserted] = layer.classes.emplace(record.name, std::move(record));
  // The attributes' className view is pointed at the map's own copy of the name, so it no longer
  // refers to the caller's storage.
  it->second.attributes.className = it->second.name;
  return inserted;
}

bool UnregisterClass(std::string_view className, InstanceHandle instance) {
  WindowLayer& layer = Layer();
  const auto it = layer.classes.find(className);
  // Unregistering needs the instance the class was registered with, and it fails while any window
  // of the class still exists.
  if (it == layer.classes.end() || it->second.attributes.instance != instance) return false;
  for (const auto& [handle, window] : layer.windows) {
    if (window.className == className) return false;  // still in use
  }
  layer.classes.erase(it);
  return true;
}

WindowHandle CreateWindow(std::string_view className, std::string_view title, std::uint32_t style,
                          int x, int y, int width, int height, WindowHandle parent,
                          InstanceHandle instance) {
  WindowLayer& layer = Layer();
  const auto classIt = layer.classes.find(className);
  if (classIt == layer.classes.end()) return kNoWindow;
  if (parent != kNoWindow && !IsWindow(parent)) return kNoWindow;

  const WindowHandle handle = layer.nextWindow++;
  // operator[] default-constructs the record, which the lines below fill in field by field.
  WindowRecord& record = layer.windows[handle];
  record.handle = handle;
  record.className = classIt->second.name;
  record.procedure = classIt->second.attributes.procedure;
  record.backgroundBrush = classIt->second.attributes.backgroundBrush;
  record.style = style;
  record.parent = parent;
  record.instance = instance;
  // The title keeps at most kMaxWindowText bytes.
  record.title = std::string(title.substr(0, kMaxWindowText));
  if (x == CW_USEDEFAULT) x = 0;
  if (y == CW_USEDEFAULT) y = 0;
  // CW_USEDEFAULT has already become 0 here. A negative width or height gives an empty rectangle.
  record.restored = Rect{x, y, x + std::max(0, width), y + std::max(0, height)};
  record.iconPosition = NextIconSlot();
  record.sizeState = (style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                     : (style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
  // A new window needs painting; its framebuffer already shows the desktop,
  // so there is nothing to erase until a size change or an explicit request.
  record.invalid = true;
  // The framebuffer takes the size of the state the window is born in: icon-sized when minimised,
  // screen-sized when maximised.
  FitFramebuffer(record);
  NotifyDevice(handle, kWindowCreated);

  // The procedure can refuse with -1. It can also destroy the window itself, which the check below
  // catches.
  if (SendMessage(handle, WM_CREATE, 0, 0) == kCreateFailed) {
    DestroyWindow(handle);
    return kNoWindow;
  }
  if (!IsWindow(handle)) return kNoWindow;
  // Like every size and place change, the first ones are announced.
  const Rect rect = ScreenRect(record);
  SendMessage(handle, WM_SIZE, record.sizeState, PackMessageLong(RectWidth(rect), RectHeight(rect)));
  // Every SendMessage runs the window procedure, which may destroy the window, so each step checks
  // the handle again.
  if (IsWindow(handle)) SendMessage(handle, WM_MOVE, 0, PackMessageLong(rect.left, rect.top));
  if (!IsWindow(handle)) return kNoWindow;
  // SW_SHOW also activates the window.
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

bool DestroyWindow(WindowHandle window) {
  WindowRecord* record = FindWindow(window);
  // The destroying flag turns away a second DestroyWindow call made from a procedure while this
  // one runs, for example during WM_DESTROY or from an owned dialog.
  if (record == nullptr || record->destroying) return false;
  record->destroying = true;
  // Dialogs this window owns end with it.
  std::vector<WindowHandle> ownedDialogs;
  for (const auto& [handle, other] : Layer().windows) {
    // The handles are collected first, because sending messages can add or remove windows in the
    // map being iterated.
    if (other.isDialog && other.parent == window) ownedDialogs.push_back(handle);
  }
  for (const WindowHandle dialog : ownedDialogs) SendMessage(dialog, kOwnerDestroyedMessage, 0, 0);
  // The record is looked up again, since the dialogs' handlers may have changed the window map.
  record = FindWindow(window);
  if (record == nullptr) return false;
  if (record->visible) {
    record->visible = false;
    NotifyDevice(window, kWindowShown);
  }
  // The active window is cleared without WM_ACTIVATE, so the dying window gets no deactivation
  // message.
  if (Layer().activeWindow == window) Layer().activeWindow = kNoWindow;
  SendMessage(window, WM_DESTROY, 0, 0);

  WindowLayer& layer = Layer();
  // Timers and queued messages are dropped after WM_DESTROY, so any the procedure set or posted
  // while handling it go too.
  ForgetTimersOf(window);
  std::erase_if(layer.queue, [window](const Message& m) { return m.window == window; });
  record = FindWindow(window);
  if (record != nullptr) ForgetMenusOf(*record);
  NotifyDevice(window, kWindowDestroyed);
  DetachDcsOf(window);
  // The record is erased last. The menu, device and DC cleanup above still run while the handle
  // names the window.
  layer.windows.erase(window);
  return true;
}

bool IsWindow(WindowHandle window) { return FindWindow(window) != nullptr; }

std::uint32_t GetWindowStyle(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? 0 : record->style;
}

std::string_view WindowClassName(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? std::string_view() : std::string_view(record->className);
}

bool SetWindowMinTrackSize(WindowHandle window, int width, int height) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  // Negative sizes are stored as 0.
  record->minTrackSize = Point{std::max(0, width), std::max(0, height)};
  return true;
}

Point GetWindowMinTrackSize(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? Point{0, 0} : record->minTrackSize;
}

bool IsIconic(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record != nullptr && record->sizeState == SIZE_MINIMIZED;
}

bool IsZoomed(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record != nullptr && record->sizeState == SIZE_MAXIMIZED;
}

bool IsWindowVisible(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record != nullptr && record->visible;
}

bool IsTopmost(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record != nullptr && record->topmost;
}

WindowHandle GetActiveWindow() { return Layer().activeWindow; }

bool ShowWindow(WindowHandle window, int showCommand) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  const bool wasVisible = record->visible;

  // Hiding deactivates only a window that was visible and active, and it returns true exactly when
  // the window was visible.
  if (showCommand == SW_HIDE) {
    if (wasVisible) {
      record->visible = false;
      NotifyDevice(window, kWindowShown);
      if (Layer().activeWindow == window) ActivateWindow(kNoWindow, WA_INACTIVE);
    }
    return wasVisible;
  }

  // Commands that name no size state keep the current one.
  MessageParam sizeState = record->sizeState;
  bool activate = false;
  switch (showCommand) {
    case SW_SHOWNORMAL:
    case SW_RESTORE: sizeState = SIZE_RESTORED; activate = true; break;
    case SW_SHOWMINIMIZED: sizeState = SIZE_MINIMIZED; activate = true; break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: sizeState = SIZE_MINIMIZED; break;
    case SW_SHOWMAXIMIZED: sizeState = SIZE_MAXIMIZED; activate = true; break;
    case SW_SHOW: activate = true; break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: break;
    // An unknown command changes nothing, not even visibility.
    default: return wasVisible;
  }
  // Only a window that was hidden is marked invalid here; a size change invalidates through
  // ChangeSizeState.
  if (!wasVisible) {
    record->visible = true;
    record->invalid = true;
    NotifyDevice(window, kWindowShown);
  }
  ChangeSizeState(window, sizeState);
  // A window minimised by SW_MINIMIZE gives up the focus.
  if (showCommand == SW_MINIMIZE && Layer().activeWindow == window) ActivateWindow(kNoWindow, WA_INACTIVE);
  // The earlier WM_SIZE or WM_MOVE handlers may have destroyed the window, so the handle is
  // checked before activation.
  if (activate && IsWindow(window)) ActivateWindow(window, WA_ACTIVE);
  return wasVisible;
}

bool SetWindowText(WindowHandle window, std::string_view text) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  text = text.substr(0, kMaxWindowText);
  // The comparison uses the already cut text, so setting an unchanged title does not notify the
  // device.
  if (record->title == text) return true;
  record->title.assign(text);
  NotifyDevice(window, kWindowTitled);
  return true;
}

int GetWindowText(WindowHandle window, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::string_view text = WindowText(window);
  // For size 4 and the title "Hello", 3 bytes "Hel" are copied and then a 0; the result is 3.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

std::string_view WindowText(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? std::string_view() : std::string_view(record->title);
}

bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                  unsigned flags) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  // Only HWND_TOPMOST and HWND_NOTOPMOST change anything, and only when SWP_NOZORDER is absent.
  // HWND_TOP and HWND_BOTTOM leave the stacking as it is.
  if ((flags & SWP_NOZORDER) == 0 && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    const bool topmost = insertAfter == HWND_TOPMOST;
    if (record->topmost != topmost) {
      record->topmost = topmost;
      NotifyDevice(window, kWindowStacked);
    }
  }
  // With both SWP_NOMOVE and SWP_NOSIZE set, only the topmost change above applies.
  if ((flags & SWP_NOMOVE) != 0 && (flags & SWP_NOSIZE) != 0) return true;
  Rect rect{};
  // The start is the current screen rectangle, which is the icon's for a minimised window and the
  // screen's for a maximised one.
  GetWindowRect(window, rect);
  if ((flags & SWP_NOMOVE) == 0) {
    rect = Rect{x, y, x + RectWidth(rect), y + RectHeight(rect)};
  }
  if ((flags & SWP_NOSIZE) == 0) {
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
  }
  // SetWindowPos always asks for a repaint.
  return MoveWindow(window, rect.left, rect.top, RectWidth(rect), RectHeight(rect), true);
}

bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  const Rect before = ScreenRect(*record);
  bool resized = false;
  if (record->sizeState == SIZE_MINIMIZED) {
    // For an icon, width and height are ignored and resized stays false.
    record->iconPosition = Point{x, y};  // an icon keeps its size
  } else {
    const Rect wanted{x, y, x + std::max(0, width), y + std::max(0, height)};
    // The size is compared with the restored rectangle. A maximised window still gets its restored
    // rectangle updated, but the line after next drops resized, so it keeps its screen-sized
    // framebuffer and gets no WM_SIZE.
    resized = RectWidth(wanted) != RectWidth(record->restored) ||
              RectHeight(wanted) != RectHeight(record->restored);
    record->restored = wanted;
  }
  const Rect after = ScreenRect(*record);
  // The move is measured on the shown rectangle, so a maximised window that is moved sends no
  // WM_MOVE.
  const bool moved = before.left != after.left || before.top != after.top;
  resized = resized && record->sizeState == SIZE_RESTORED;
  if (resized) FitFramebuffer(*record);
  if (moved || resized) NotifyDevice(window, kWindowPlaced);
  if (resized) {
    SendMessage(window, WM_SIZE, SIZE_RESTORED, PackMessageLong(RectWidth(after), RectHeight(after)));
  }
  if (moved && IsWindow(window)) SendMessage(window, WM_MOVE, 0, PackMessageLong(after.left, after.top));
  // A size change always invalidates with erase, because the resized framebuffer has no painted
  // pixels yet.
  if ((repaint || resized) && IsWindow(window)) InvalidateRect(window, nullptr, true);
  return true;
}

bool GetWindowRect(WindowHandle window, Rect& rect) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  rect = ScreenRect(*record);
  return true;
}

bool GetClientRect(WindowHandle window, Rect& rect) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  const Rect screen = ScreenRect(*record);
  rect = Rect{0, 0, RectWidth(screen), RectHeight(screen)};
  return true;
}

bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
  (void)rect;  // the whole window is always repainted
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  record->invalid = true;
  // The erase request stays set across later invalidations until ValidateWindow clears it.
  record->erase = record->erase || erase;
  return true;
}

void ValidateWindow(WindowHandle window) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return;
  record->invalid = false;
  record->erase = false;
}

bool IsWindowInvalid(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record != nullptr && record->invalid;
}

bool WindowEraseWanted(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  // An erase request counts only while the window still needs painting.
  return record != nullptr && record->invalid && record->erase;
}

Framebuffer& WindowFramebuffer(WindowHandle window) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    static Framebuffer nothing;
    // The shared empty buffer is cleared on every call, so nothing a caller wrote into it earlier
    // carries over.
    nothing = Framebuffer();
    return nothing;
  }
  return record->framebuffer;
}

void PresentWindow(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr) return;
  CurrentDevice().PresentWindow(window, record->framebuffer);
}

WindowProcedure WindowProcedureOf(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? nullptr : record->procedure;
}

void ResetWindowLayer() {
  WindowLayer& layer = Layer();
  // Both counters are saved across the reset, so window and menu handles handed out before are
  // never given out again.
  const WindowHandle next = layer.nextWindow;
  const MenuHandle nextMenu = layer.nextMenu;
  for (const auto& [handle, record] : layer.windows) {
    // Only the device is told. No message reaches any window procedure.
    CurrentDevice().WindowChanged(handle, kWindowDestroyed);
  }
  DetachAllWindowDcs();
  layer = WindowLayer();
  layer.nextWindow = next;  // handles are never reused
  layer.nextMenu = nextMenu;
}

WindowLayer& Layer() {
  // The layer is created on first use and lives until the program ends.
  static WindowLayer layer;
  return layer;
}

WindowRecord* FindWindow(WindowHandle window) {
  auto& windows = Layer().windows;
  const auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

void ActivateWindow(WindowHandle window, MessageParam state) {
  WindowLayer& layer = Layer();
  // Activating the window that is already active sends nothing.
  if (layer.activeWindow == window) return;
  const WindowHandle previous = layer.activeWindow;
  // The new active window is stored before any message is sent, so GetActiveWindow already returns
  // it inside both WM_ACTIVATE handlers. The previous window is told first.
  layer.activeWindow = window;
  if (previous != kNoWindow && IsWindow(previous)) SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, 0);
  if (window != kNoWindow && IsWindow(window)) SendMessage(window, WM_ACTIVATE, state, 0);
}

void NotifyDevice(WindowHandle window, unsigned what) { CurrentDevice().WindowChanged(window, what); }
