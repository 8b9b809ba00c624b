#include "tonight_view/tonight_window.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/dialogs/message_box.h"
#include "platform/files/clock.h"
#include "platform/paint/paint.h"
#include "platform/windows/device.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "platform/windows/window_paint.h"
#include "tonight_view/tonight_cursor.h"
#include "tonight_view/tonight_layout.h"
#include "tonight_view/tonight_painter.h"

WindowHandle TonightWindow = kNoWindow;

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr double kMinutesPerDay = 1440;
// The window's size when it opens, pixels (smaller on a small screen).
constexpr int kOpeningWidth = 800;
constexpr int kOpeningHeight = 600;

// What the open window keeps.
struct TonightViewRecord {
  std::unique_ptr<TonightScene> scene;
  bool followClock = true;
  bool dragging = false;  // the left button went down on the timeline and is held
};
TonightViewRecord TonightView;

// The clock in whole minutes: the window shows a minute at a time, and its
// picture is the same all through the minute.
double NowUt() {
  const std::int64_t seconds = ReadCalendarTime();
  const std::int64_t minute = seconds - ((seconds % 60) + 60) % 60;
  return kUnixEpochJulianDay + static_cast<double>(minute) / kSecondsPerDay;
}

// The timer fires at the next whole minute of the clock.
void ArmTimer(WindowHandle window) {
  const std::int64_t ms = ReadCalendarTimeMilliseconds();
  const std::int64_t toMinute = 60000 - ms % 60000;
  SetTimer(window, kTonightTimer, static_cast<std::uint32_t>(std::max<std::int64_t>(toMinute, kMinimumTimerPeriodMs)));
}

void ShowNightAt(double nowUt, double cursorUt) {
  TonightView.scene = std::make_unique<TonightScene>(BuildTonightScene(TonightDateAt(cursorUt), nowUt, cursorUt));
}

void FollowClock(WindowHandle window) {
  const double now = NowUt();
  TonightScene& scene = *TonightView.scene;
  scene.nowUt = now;
  if (TonightView.followClock) {
    if (scene.night.sky.span.Contains(now)) {
      MoveSceneCursor(scene, now);
    } else {
      ShowNightAt(now, now);
    }
  }
  InvalidateRect(window, nullptr, false);
}

// Moves the cursor to `ut`; past either end of the night it goes on into the
// neighbouring night.
void MoveCursorTo(WindowHandle window, double ut) {
  TonightScene& scene = *TonightView.scene;
  TonightView.followClock = false;
  if (scene.night.sky.span.Contains(ut)) {
    MoveSceneCursor(scene, ut);
  } else {
    ShowNightAt(scene.nowUt, ut);
  }
  InvalidateRect(window, nullptr, false);
}

void TakeStep(WindowHandle window, const CursorStep& step) {
  switch (step.kind) {
    case CursorStep::Kind::kNone: return;
    case CursorStep::Kind::kBy:
      MoveCursorTo(window, TonightView.scene->cursorUt + step.minutes / kMinutesPerDay);
      return;
    case CursorStep::Kind::kToNow:
      TonightView.followClock = true;
      FollowClock(window);
      return;
    case CursorStep::Kind::kClose: DestroyWindow(window); return;
  }
}

TonightLayout WindowLayout(WindowHandle window) {
  Rect client{};
  GetClientRect(window, client);
  return LayOutTonight(*TonightView.scene, client.right, client.bottom);
}

void PressOnTimeline(WindowHandle window, MessageLong lParam) {
  const TonightLayout layout = WindowLayout(window);
  const int x = LowSigned(lParam);
  const int y = HighSigned(lParam);
  if (!layout.timeline.Contains(x, y)) return;
  TonightView.dragging = true;
  MoveCursorTo(window, TimelineUt(layout, x));
}

void DragOnTimeline(WindowHandle window, MessageParam held, MessageLong lParam) {
  if (!TonightView.dragging) return;
  if ((held & MK_LBUTTON) == 0) {
    TonightView.dragging = false;
    return;
  }
  MoveCursorTo(window, TimelineUt(WindowLayout(window), LowSigned(lParam)));
}

void Paint(WindowHandle window) {
  PaintInfo paint;
  BeginPaint(window, paint);
  PaintTonightScene(*TonightView.scene, WindowFramebuffer(window));
  EndPaint(window, paint);
}

// Of the standard system menu, Move and Close are left: the window is
// neither minimised nor maximised, and its border sizes it.
void TrimSystemMenu(WindowHandle window) {
  const MenuHandle menu = GetSystemMenu(window, false);
  for (const std::uint32_t command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST}) {
    DeleteMenu(menu, static_cast<int>(command), MF_BYCOMMAND);
  }
  while (GetMenuItemCount(menu) > 0 && GetMenuItemID(menu, GetMenuItemCount(menu) - 1) == 0) {
    DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION);
  }
}

void Create(WindowHandle window) {
  SetWindowMinTrackSize(window, kTonightLeastWidth, kTonightLeastHeight);
  TrimSystemMenu(window);
  TonightView.followClock = true;
  TonightView.dragging = false;
  const double now = NowUt();
  ShowNightAt(now, now);
  ArmTimer(window);
}

void Destroy(WindowHandle window) {
  KillTimer(window, kTonightTimer);
  TonightView = TonightViewRecord();
  if (TonightWindow == window) TonightWindow = kNoWindow;
}

}  // namespace

MessageResult TonightWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                MessageLong lParam) {
  // Messages before WM_CREATE has built the scene, or after WM_DESTROY, find none.
  if (message != WM_CREATE && !TonightView.scene) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: Create(window); return 0;
    case WM_DESTROY: Destroy(window); return 0;
    case WM_SIZE: InvalidateRect(window, nullptr, false); return 0;
    case WM_PAINT: Paint(window); return 0;
    case WM_TIMER:
      FollowClock(window);
      ArmTimer(window);
      return 0;
    case WM_TIMECHANGE: {
      // The clock was set: the night is the one under way by the new clock.
      const double now = NowUt();
      ShowNightAt(now, TonightView.followClock ? now : TonightView.scene->cursorUt);
      ArmTimer(window);
      InvalidateRect(window, nullptr, false);
      return 0;
    }
    case WM_KEYDOWN:
      TakeStep(window, CursorStepForKey(wParam, static_cast<std::uint32_t>(lParam)));
      return 0;
    case WM_MOUSEWHEEL:
      TakeStep(window, CursorStepForWheel(WheelDelta(wParam), wParam & 0xFFFFu));
      return 0;
    case WM_LBUTTONDOWN: PressOnTimeline(window, lParam); return 0;
    case WM_MOUSEMOVE: DragOnTimeline(window, wParam, lParam); return 0;
    case WM_LBUTTONUP:
      // Where the button is let go the cursor stays (a last move may come with the release).
      DragOnTimeline(window, MK_LBUTTON, lParam);
      TonightView.dragging = false;
      return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

void OpenTonightWindow(InstanceHandle instance) {
  if (TonightWindow != kNoWindow && IsWindow(TonightWindow)) {
    ShowWindow(TonightWindow, SW_SHOWNORMAL);
    return;
  }
  // A picture that cannot be drawn is said at once, and no window opens.
  if (const std::string problem = TonightPainterProblemText(); !problem.empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(kNoWindow, "Quorvale cannot draw the Tonight window:\r" + problem + ".", "Quorvale",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WindowClass windowClass;
  windowClass.className = kTonightClassName;
  windowClass.procedure = TonightWindowProc;
  windowClass.instance = instance;
  windowClass.backgroundBrush = GetStockObject(NULL_BRUSH);  // the paint covers everything
  RegisterClass(windowClass);  // false when it is registered already

  const Rect screen = CurrentDevice().ScreenArea();
  const int width = std::max(kTonightLeastWidth, std::min(kOpeningWidth, screen.right - screen.left - 40));
  const int height = std::max(kTonightLeastHeight, std::min(kOpeningHeight, screen.bottom - screen.top - 40));
  const int x = screen.left + std::max(0, (screen.right - screen.left - width) / 2);
  const int y = screen.top + std::max(0, (screen.bottom - screen.top - height) / 2);
  TonightWindow = CreateWindow(kTonightClassName, kTonightTitle, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, x, y,
                               width, height, kNoWindow, instance);
  if (TonightWindow != kNoWindow) ShowWindow(TonightWindow, SW_SHOWNORMAL);
}

void CloseTonightWindow() {
  if (TonightWindow != kNoWindow) DestroyWindow(TonightWindow);
  TonightWindow = kNoWindow;
}

void TonightSettingsChanged() {
  if (TonightWindow == kNoWindow || !TonightView.scene) return;
  ShowNightAt(NowUt(), TonightView.followClock ? NowUt() : TonightView.scene->cursorUt);
  InvalidateRect(TonightWindow, nullptr, false);
}

const TonightScene* TonightSceneShown() { return TonightView.scene.get(); }

bool TonightFollowsClock() { return TonightView.followClock; }
