/*
 * Tests of the window layer, run on the LayerTest fixture, which supplies CreateIconWindow, the
 * device_ and messageLog, the record of the messages the window procedure received. Each test
 * creates a window that starts minimised. It then drives the window through calls such as
 * ShowWindow, DefWindowProc, MoveWindow, SetWindowPos and the message loop. It checks the logged
 * message numbers and parameters against the layer's own queries, such as IsIconic, GetWindowRect
 * and WindowFramebuffer. messageLog is cleared just before the step under test, so each comparison
 * sees only the messages that step produced.
 */
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"

namespace {

using Window = LayerTest;

// A new window is expected to start as a hidden icon. Its WM_SIZE carries SIZE_MINIMIZED with
// kIconSize packed into both halves of lParam, and its framebuffer is only icon-wide.
TEST_F(Window, CreationSendsCreateSizeAndMoveThenTheFirstMessageIsThePaint) {
  const WindowHandle window = CreateIconWindow();
  ASSERT_NE(window, kNoWindow);
  EXPECT_EQ(LoggedNumbers(), (std::vector<std::uint32_t>{WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(messageLog[1].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(messageLog[1].lParam, PackMessageLong(kIconSize, kIconSize));
  EXPECT_TRUE(IsIconic(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(WindowFramebuffer(window).Width(), kIconSize);

  messageLog.clear();
  // SW_SHOWMINNOACTIVE keeps the size and leaves activation alone, so the test expects the window
  // to become visible with nothing logged and no active window.
  ShowWindow(window, SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetActiveWindow(), kNoWindow);  // shown without taking the focus
  EXPECT_TRUE(messageLog.empty());          // no size change, no activation

  Message message;
  // Showing leaves the window invalid, so the first queued message is WM_PAINT. Once it is
  // dispatched, default processing validates the window and PeekMessage with true finds nothing
  // further.
  ASSERT_TRUE(GetMessage(message));
  EXPECT_EQ(message.message, WM_PAINT);
  DispatchMessage(message);  // DefWindowProc validates
  EXPECT_FALSE(IsWindowInvalid(window));
  EXPECT_FALSE(PeekMessage(message, true));
}

TEST_F(Window, RestoringAndMinimisingChangeTheSizeStateTheFramebufferAndThePlace) {
  const WindowHandle window = CreateIconWindow();
  ShowWindow(window, SW_SHOWMINNOACTIVE);
  // The icon's rectangle is kept so the minimise step below can be checked against the same place.
  Rect icon{};
  ASSERT_TRUE(GetWindowRect(window, icon));
  EXPECT_EQ(icon.right - icon.left, kIconSize);

  messageLog.clear();
  // SC_RESTORE goes through DefWindowProc, which returns 0 and is expected to log WM_SIZE, WM_MOVE
  // and WM_ACTIVATE in that order.
  EXPECT_EQ(DefWindowProc(window, WM_SYSCOMMAND, SC_RESTORE, 0), 0);
  EXPECT_EQ(LoggedNumbers(), (std::vector<std::uint32_t>{WM_SIZE, WM_MOVE, WM_ACTIVATE}));
  EXPECT_EQ(messageLog[0].wParam, SIZE_RESTORED);
  // The restored rectangle is 450 by 125 at (125, 225). The size and the place each travel packed
  // into one lParam.
  EXPECT_EQ(messageLog[0].lParam, PackMessageLong(450, 125));
  EXPECT_EQ(messageLog[1].lParam, PackMessageLong(125, 225));
  EXPECT_EQ(messageLog[2].wParam, WA_ACTIVE);
  EXPECT_FALSE(IsIconic(window));
  // The restored window needs repainting, and its framebuffer and client rectangle grow to the
  // same 450 by 125.
  EXPECT_TRUE(IsWindowInvalid(window));
  EXPECT_EQ(WindowFramebuffer(window).Width(), 450);
  EXPECT_EQ(WindowFramebuffer(window).Height(), 125);
  Rect client{};
  ASSERT_TRUE(GetClientRect(window, client));
  EXPECT_EQ(client.right, 450);
  EXPECT_EQ(client.bottom, 125);

  messageLog.clear();
  DefWindowProc(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Asserting first keeps the indexing below from reading an empty vector.
  ASSERT_FALSE(Logged(WM_SIZE).empty());
  EXPECT_EQ(Logged(WM_SIZE)[0].wParam, SIZE_MINIMIZED);
  // back() is used because minimising may log more than one activation message, and only the last
  // one is required to be WA_INACTIVE.
  EXPECT_EQ(Logged(WM_ACTIVATE).back().wParam, WA_INACTIVE);
  Rect again{};
  GetWindowRect(window, again);
  EXPECT_EQ(again.left, icon.left);  // the icon comes back where it was
  EXPECT_EQ(again.top, icon.top);
  EXPECT_EQ(WindowFramebuffer(window).Width(), kIconSize);
}

TEST_F(Window, AnIconMovesWithoutChangingSizeAndKeepsItsRestoredRectangle) {
  const WindowHandle window = CreateIconWindow();
  messageLog.clear();
  // Moving an icon is expected to log one WM_MOVE and no WM_SIZE. Its height stays kIconSize, as
  // the bottom check shows, whatever width and height are passed.
  ASSERT_TRUE(MoveWindow(window, 300, 400, 36, 36, true));
  ASSERT_EQ(Logged(WM_MOVE).size(), 1u);
  EXPECT_EQ(Logged(WM_MOVE)[0].lParam, PackMessageLong(300, 400));
  EXPECT_TRUE(Logged(WM_SIZE).empty());
  Rect rect{};
  GetWindowRect(window, rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.bottom, 400 + kIconSize);

  // The restored rectangle is still (125, 225, 450 wide), unchanged by the move made while the
  // window was an icon.
  ShowWindow(window, SW_RESTORE);
  GetWindowRect(window, rect);
  EXPECT_EQ(rect.left, 125);
  EXPECT_EQ(rect.right, 125 + 450);

  // Negative screen positions travel intact.
  messageLog.clear();
  MoveWindow(window, -20, -5, 450, 125, false);
  // The packed WM_MOVE position must give back -20 and -5 when each half is read as signed.
  EXPECT_EQ(LowSigned(Logged(WM_MOVE)[0].lParam), -20);
  EXPECT_EQ(HighSigned(Logged(WM_MOVE)[0].lParam), -5);
}

TEST_F(Window, TopmostChangesOnlyTheStacking) {
  const WindowHandle window = CreateIconWindow();
  Rect before{};
  GetWindowRect(window, before);
  messageLog.clear();
  // With SWP_NOMOVE | SWP_NOSIZE, the topmost flag turns on and then off again. The test expects
  // the place to stay the same and nothing to be logged.
  ASSERT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(IsTopmost(window));
  ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(IsTopmost(window));
  Rect after{};
  GetWindowRect(window, after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_TRUE(messageLog.empty());
}

TEST_F(Window, TitlesAreKeptCutAndRecordedAtEachChange) {
  const WindowHandle window = CreateIconWindow("Start");
  ASSERT_TRUE(SetWindowText(window, "Next Transit in 1 hour, 58 min"));
  // Setting the same text twice must add just one entry to device_.Titles().
  ASSERT_TRUE(SetWindowText(window, "Next Transit in 1 hour, 58 min"));  // unchanged: not shown again
  ASSERT_TRUE(SetWindowText(window, "12\xB0"));
  char buffer[3];
  // With a 3-byte buffer, GetWindowText copies two characters plus the terminator and returns 2,
  // while WindowText still holds the whole title.
  EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "12");
  EXPECT_EQ(WindowText(window), "12\xB0");
  EXPECT_EQ(device_.Titles(),
            (std::vector<std::string>{"Start", "Next Transit in 1 hour, 58 min", "12\xB0"}));

  // A 300-character title is accepted but stored cut to kMaxWindowText. A handle that names no
  // window makes SetWindowText fail.
  EXPECT_TRUE(SetWindowText(window, std::string(300, 'x')));
  EXPECT_EQ(WindowText(window).size(), kMaxWindowText);
  EXPECT_FALSE(SetWindowText(window + 999, "nobody"));
}

TEST_F(Window, ClassesAreUniqueAndHandlesAreNeverReused) {
  WindowClass duplicate;
  duplicate.className = "LayerTest";
  duplicate.procedure = LoggingWindowProc;
  // The fixture has already registered "LayerTest", so a second registration fails. A class that
  // was never registered yields kNoWindow.
  EXPECT_FALSE(RegisterClass(duplicate));
  EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, kNoWindow, kNoInstance), kNoWindow);

  const WindowHandle first = CreateIconWindow();
  ASSERT_TRUE(DestroyWindow(first));
  EXPECT_FALSE(IsWindow(first));
  // Destroying the same handle twice fails the second time, and the next window gets a new handle.
  EXPECT_FALSE(DestroyWindow(first));
  const WindowHandle second = CreateIconWindow();
  EXPECT_NE(second, first);
  // ResetWindowLayer removes windows and classes, which is why "LayerTest" can be registered
  // again. Handle numbering still keeps rising across the reset, as the GT check shows.
  ResetWindowLayer();
  EXPECT_FALSE(IsWindow(second));
  WindowClass again;
  again.className = "LayerTest";
  again.procedure = LoggingWindowProc;
  ASSERT_TRUE(RegisterClass(again));
  const WindowHandle third = CreateIconWindow();
  EXPECT_GT(third, second);
}

TEST_F(Window, CloseFromTheSystemMenuDestroysTheWindowAndEndsTheLoop) {
  const WindowHandle window = CreateIconWindow();
  // The timer is set so the test can show that destroying the window also removes the window's
  // timers.
  SetTimer(window, 0, 1000);
  ChooseSystemCommand(device_, 10, SC_CLOSE);
  messageLog.clear();
  // Choosing SC_CLOSE leads to WM_CLOSE and then WM_DESTROY, and the loop ends with 0.
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(LoggedNumbers(), (std::vector<std::uint32_t>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(TimerExists(window, 0));
}

TEST_F(Window, TheLoopEndsWhenNothingCanEverArrive) {
  CreateIconWindow();
  Message message;
  while (PeekMessage(message, true)) DispatchMessage(message);
  EXPECT_FALSE(GetMessage(message));  // no timer, nothing scheduled: no endless wait
  EXPECT_EQ(message.message, WM_QUIT);
}

}  // namespace
