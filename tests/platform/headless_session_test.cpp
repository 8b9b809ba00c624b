// A small program run from start to the end of the session on the headless
// device, in virtual time, with a user who acts on it meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "layer_fixture.h"
#include "platform/paint/paint.h"
#include "platform/windows/window_paint.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"

namespace {

int ticks = 0;

// Ticks once a minute while iconic, once a second while restored; shows the
// number of ticks in its title; paints itself gray.
MessageResult TickerProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  LogMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      KillTimer(window, 0);
      SetTimer(window, 0, wParam == SIZE_MINIMIZED ? 60000 : 1000);
      return 0;
    case WM_TIMER:
      ++ticks;
      SetWindowText(window, std::to_string(ticks) + " ticks");
      return 0;
    case WM_PAINT: {
      PaintInfo paint;
      const DeviceContext dc = BeginPaint(window, paint);
      SelectObject(dc, GetStockObject(GRAY_BRUSH));
      Rectangle(dc, paint.paintRect.left, paint.paintRect.top, paint.paintRect.right, paint.paintRect.bottom);
      EndPaint(window, paint);
      return 0;
    }
    case WM_ENDSESSION:
    case WM_DESTROY:
      KillTimer(window, 0);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// The program's start and its loop.
int RunTicker() {
  WindowClass windowClass;
  windowClass.className = "Ticker";
  windowClass.procedure = TickerProc;
  if (!RegisterClass(windowClass)) return 1;
  const WindowHandle window = CreateWindow("Ticker", "0 ticks", WS_OVERLAPPED | WS_MINIMIZE | WS_SYSMENU,
                                           125, 225, 450, 125, kNoWindow, kNoInstance);
  if (window == kNoWindow) return 1;
  ShowWindow(window, SW_SHOWMINNOACTIVE);
  return RunMessageLoop();
}

using Session = LayerTest;

TEST_F(Session, AScriptedUserDrivesTheProgramFromStartToTheEndOfTheSession) {
  ticks = 0;
  constexpr std::int64_t kMinute = 60000;
  DoubleClickIcon(device_, 10 * kMinute + 500);  // restored for 100 s
  Minimise(device_, 10 * kMinute + 100500);
  DragTo(device_, 30 * kMinute, 700, 20);
  Activate(device_, 31 * kMinute, true);
  Activate(device_, 32 * kMinute, false);
  SetSystemTime(device_, 40 * kMinute, kStart + 86400);
  EndSession(device_, 60 * kMinute + 1);

  EXPECT_EQ(RunTicker(), 0);

  // Minutes 1..10 iconic; 99 seconds restored (the minimise comes at the
  // moment the hundredth tick would); then every minute from 11:40.5 to 59:40.5.
  EXPECT_EQ(ticks, 10 + 99 + 48);
  EXPECT_EQ(device_.Titles().back(), std::to_string(ticks) + " ticks");
  ASSERT_EQ(Logged(WM_MOVE).size(), 4u);  // creation, restore, minimise, drag
  EXPECT_EQ(Logged(WM_MOVE).back().lParam, PackMessageLong(700, 20));
  const auto activations = Logged(WM_ACTIVATE);
  ASSERT_EQ(activations.size(), 4u);  // restore activates, minimise deactivates, then the clicks
  EXPECT_EQ(activations[2].wParam, WA_CLICKACTIVE);
  EXPECT_EQ(activations[3].wParam, WA_INACTIVE);
  ASSERT_EQ(Logged(WM_TIMECHANGE).size(), 1u);
  ASSERT_EQ(Logged(WM_ENDSESSION).size(), 1u);
  EXPECT_EQ(Logged(WM_ENDSESSION)[0].wParam, 1u);
  EXPECT_EQ(ReadCalendarTime(), kStart + 86400 + 20 * 60);

  // What the user saw: the gray icon, the gray restored page, the icon again,
  // and the icon repainted at its new place.
  const auto& frames = device_.Frames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[0].iconic);
  EXPECT_EQ(frames[0].pixels.Width(), kIconSize);
  EXPECT_FALSE(frames[1].iconic);
  EXPECT_EQ(frames[1].pixels.Width(), 450);
  EXPECT_EQ(frames[1].pixels.Height(), 125);
  EXPECT_EQ(frames[1].pixels.Pixel(200, 60), OpaquePixel(RGB(128, 128, 128)));
  EXPECT_TRUE(frames[2].iconic);
  EXPECT_EQ(frames[3].atMs - frames[0].atMs, 30 * kMinute);
  EXPECT_EQ(device_.PendingActions(), 0u);
}

}  // namespace
