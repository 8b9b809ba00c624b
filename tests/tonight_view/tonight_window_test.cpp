// The Tonight window in the headless backend, with the virtual clock: it
// opens at now and follows the clock; keys, the mouse and the wheel move its
// cursor, on into the next night; it takes the size the user gives it and
// paints its picture and its page; Escape and the close box close it, and
// closed it keeps nothing: no scene, no timer.
#include "tonight_view/tonight_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "observing/observing_night.h"
#include "platform/files/clock.h"
#include "platform/headless/headless_driver.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "scene_fixture.h"
#include "tonight_view/tonight_layout.h"

namespace {

// 2026-12-13 23:10:00 in New York.
constexpr std::int64_t kStart = 1797221400;
constexpr double kStartUt = 2440587.5 + kStart / 86400.0;
constexpr std::uint32_t kStop = 0x0400;  // the test's own message: the loop ends here
constexpr double kMinute = 1.0 / 1440;

MessageResult StopWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (message == kStop) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

class TonightWindowTest : public HandMadeNight {
 protected:
  void SetUp() override {
    HandMadeNight::SetUp();
    Settings.SiteLatitude.Assign("40.71");
    Settings.SiteLongitude.Assign("-74.01");
    Settings.SiteName.Assign("Home");
    ASSERT_TRUE(RegisterClass(WindowClass{"TonightTestMain", 0, StopWindowProc, kNoInstance}));
    main_ = CreateWindow("TonightTestMain", "Quorvale", WS_MINIMIZE | WS_VISIBLE | WS_SYSMENU, 0, 0, 450, 225,
                         kNoWindow, kNoInstance);
    OpenTonightWindow(kNoInstance);
    ASSERT_NE(TonightWindow, kNoWindow);
    window_ = TonightWindow;
    RunFor(1);
  }
  void TearDown() override {
    CloseTonightWindow();
    HandMadeNight::TearDown();
  }

  // Lets `ms` of virtual time pass with the loop running.
  void RunFor(std::int64_t ms) {
    PostLater(device_, ms, main_, kStop, 0, 0);
    RunMessageLoop();
  }
  // The cursor's distance from the start, minutes.
  double CursorMinutes() const { return std::round((TonightSceneShown()->cursorUt - kStartUt) / kMinute * 1000) / 1000; }

  HeadlessSession session_{kStart};
  HeadlessDevice& device_ = session_.Device();
  WindowHandle main_ = kNoWindow;
  WindowHandle window_ = kNoWindow;
};

TEST_F(TonightWindowTest, ItOpensRestoredWithTheFocusItsCursorAtNowFollowingTheClock) {
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_FALSE(IsIconic(window_));
  EXPECT_EQ(GetActiveWindow(), window_);
  Rect rect{};
  GetWindowRect(window_, rect);
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  EXPECT_EQ(GetWindowMinTrackSize(window_).x, kTonightLeastWidth);
  EXPECT_EQ(GetWindowMinTrackSize(window_).y, kTonightLeastHeight);
  EXPECT_EQ(WindowText(window_), "Tonight");
  ASSERT_NE(TonightSceneShown(), nullptr);
  EXPECT_EQ(CursorMinutes(), 0);
  EXPECT_TRUE(TonightFollowsClock());
  EXPECT_EQ(TonightSceneShown()->night.date, (CalendarDate{2026, 12, 13}));
  EXPECT_TRUE(TimerExists(window_, kTonightTimer));
  // Of its system menu Move and Close are left.
  const MenuHandle menu = GetSystemMenu(window_, false);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuItemID(menu, 0), SC_MOVE);
  EXPECT_EQ(GetMenuItemID(menu, 2), SC_CLOSE);
}

TEST_F(TonightWindowTest, KeysMoveTheCursorAndHomeBringsItBackToFollowTheClock) {
  struct Step {
    MessageParam key;
    std::uint32_t held;
    double minutes;  // where the cursor stands after it
  };
  for (const Step& step : {Step{VK_RIGHT, 0, 10}, Step{VK_RIGHT, MK_SHIFT, 70}, Step{VK_LEFT, 0, 60},
                           Step{VK_PRIOR, 0, 0}, Step{VK_LEFT, MK_SHIFT, -60}, Step{VK_NEXT, 0, 0}}) {
    PressKey(device_, 1, step.key, step.held);
    RunFor(2);
    EXPECT_EQ(CursorMinutes(), step.minutes) << step.key;
    EXPECT_FALSE(TonightFollowsClock());
  }
  RunFor(5 * 60 * 1000);  // five minutes later the cursor stays where it was put
  EXPECT_EQ(CursorMinutes(), 0);
  PressKey(device_, 1, VK_HOME);
  RunFor(2);
  EXPECT_TRUE(TonightFollowsClock());
  EXPECT_NEAR(CursorMinutes(), 5, 0.01);
}

TEST_F(TonightWindowTest, FollowingTheClockTheCursorMovesOnEachMinute) {
  RunFor(3 * 60 * 1000);
  EXPECT_NEAR(CursorMinutes(), 3, 0.01);
  EXPECT_NEAR(TonightSceneShown()->nowUt, TonightSceneShown()->cursorUt, 1e-9);
}

TEST_F(TonightWindowTest, ThePressedButtonAndItsDragPutTheCursorWhereThePointerIsOnTheTimeline) {
  const TonightLayout layout = LayOutTonight(*TonightSceneShown(), 800, 600);
  const int y = static_cast<int>(layout.chart.top + layout.chart.height / 2);
  const double midnight = kStartUt + 50 * kMinute;  // 00:00
  const double threeAm = midnight + 180 * kMinute;
  const int x1 = static_cast<int>(std::lround(TimelineX(layout, midnight)));
  const int x2 = static_cast<int>(std::lround(TimelineX(layout, threeAm)));
  const double minutesPerPixel = 1440 / layout.chart.width;

  PressMouse(device_, 1, x1, y);
  RunFor(2);
  EXPECT_NEAR(CursorMinutes(), 50, minutesPerPixel);
  DragMouse(device_, 1, x2, y + 200);  // held, the pointer may leave the timeline
  RunFor(2);
  EXPECT_NEAR(CursorMinutes(), 230, minutesPerPixel);
  ReleaseMouse(device_, 1, x1, y);  // let go elsewhere: the cursor stays where the button came up
  PostLater(device_, 2, window_, WM_MOUSEMOVE, 0, PackMessageLong(x2, y));  // no button: nothing
  RunFor(3);
  EXPECT_NEAR(CursorMinutes(), 50, minutesPerPixel);
  PressMouse(device_, 1, static_cast<int>(layout.centerX), static_cast<int>(layout.centerY));  // the eyepiece
  ReleaseMouse(device_, 2, x2, y);
  RunFor(3);
  EXPECT_NEAR(CursorMinutes(), 50, minutesPerPixel);
}

TEST_F(TonightWindowTest, TheWheelStepsTheCursor) {
  TurnWheel(device_, 1, -2, 400, 300);
  RunFor(2);
  EXPECT_EQ(CursorMinutes(), 20);
  TurnWheel(device_, 1, 1, 400, 300, MK_SHIFT);
  RunFor(2);
  EXPECT_EQ(CursorMinutes(), -40);
}

TEST_F(TonightWindowTest, PastTheNightsEndTheCursorGoesOnIntoTheNextNight) {
  for (int i = 0; i < 14; ++i) PressKey(device_, 1, VK_RIGHT, MK_SHIFT);
  RunFor(2);
  EXPECT_EQ(CursorMinutes(), 14 * 60);
  EXPECT_EQ(TonightSceneShown()->night.date, (CalendarDate{2026, 12, 14}));
  EXPECT_TRUE(TonightSceneShown()->night.sky.span.Contains(TonightSceneShown()->cursorUt));
}

TEST_F(TonightWindowTest, ItTakesTheSizeTheUserGivesItAndPaintsItWhole) {
  device_.ClearRecord();
  SizeTo(device_, 1, 10, 10, 1000, 700, window_);
  PressKey(device_, 2, VK_RIGHT);
  RunFor(3);
  const std::vector<PresentedFrame>& frames = device_.Frames();
  ASSERT_FALSE(frames.empty());
  const PresentedFrame& last = frames.back();
  EXPECT_EQ(last.window, window_);
  EXPECT_EQ(last.pixels.Width(), 1000);
  EXPECT_EQ(last.pixels.Height(), 700);
  bool cursorLine = false;
  for (const TextRun& run : last.pixels.TextRuns()) cursorLine |= run.text.rfind("Cursor 23:20 local", 0) == 0;
  EXPECT_TRUE(cursorLine);
}

TEST_F(TonightWindowTest, EscapeClosesItAndClosedItKeepsNothing) {
  PressKey(device_, 1, VK_ESCAPE);
  RunFor(2);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(TonightWindow, kNoWindow);
  EXPECT_EQ(TonightSceneShown(), nullptr);
  EXPECT_FALSE(TimerExists(window_, kTonightTimer));
  EXPECT_TRUE(IsWindow(main_));
}

TEST_F(TonightWindowTest, TheCloseBoxClosesItToo) {
  ChooseSystemCommand(device_, 1, SC_CLOSE, window_);
  RunFor(2);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(TonightSceneShown(), nullptr);
  EXPECT_TRUE(IsWindow(main_));
}

TEST_F(TonightWindowTest, OpeningItAgainKeepsTheOneWindow) {
  PressKey(device_, 1, VK_RIGHT);
  RunFor(2);
  OpenTonightWindow(kNoInstance);
  EXPECT_EQ(TonightWindow, window_);
  EXPECT_EQ(CursorMinutes(), 10);
}

}  // namespace
