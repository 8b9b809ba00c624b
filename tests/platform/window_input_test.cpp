// What the user does to a window beyond its menu: keys and the mouse reach
// its procedure (the keys at the window with the focus), and a window with a
// sizing border takes the size the user drags it to.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "platform/windows/window.h"

namespace {

using WindowInput = LayerTest;

// WS_THICKFRAME gives the window the sizing border that the drag test relies on.
constexpr std::uint32_t kSizableStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

TEST_F(WindowInput, KeysGoToTheWindowWithTheFocusWithTheKeysHeld) {
  const WindowHandle icon = CreateIconWindow();
  const WindowHandle page = CreateWindow("LayerTest", "Page", kSizableStyle, 0, 0, 640, 420, kNoWindow, kNoInstance);
  ShowWindow(icon, SW_SHOWMINNOACTIVE);
  ShowWindow(page, SW_SHOWNORMAL);
  // SW_SHOWNORMAL activates the page, while the icon was shown without activation, so the page
  // holds the focus.
  ASSERT_EQ(GetActiveWindow(), page);
  // A key with no window given goes to the active window, and the held keys arrive in lParam; the
  // second key is aimed at the icon directly.
  PressKey(device_, 10, VK_RIGHT, MK_SHIFT);
  PressKey(device_, 20, VK_ESCAPE, 0, icon);
  EndSession(device_, 30);
  // The log is cleared just before the loop, so only messages from the scheduled input are
  // counted.
  messageLog.clear();
  RunMessageLoop();

  const std::vector<LoggedMessage> keys = Logged(WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].window, page);
  EXPECT_EQ(keys[0].wParam, VK_RIGHT);
  EXPECT_EQ(keys[0].lParam, static_cast<MessageLong>(MK_SHIFT));
  EXPECT_EQ(keys[1].window, icon);
  EXPECT_EQ(keys[1].wParam, VK_ESCAPE);
}

TEST_F(WindowInput, TheMouseReportsItsButtonItsPlaceAndTheWheelsTurn) {
  const WindowHandle page = CreateWindow("LayerTest", "Page", kSizableStyle, 0, 0, 640, 420, kNoWindow, kNoInstance);
  ShowWindow(page, SW_SHOWNORMAL);
  PressMouse(device_, 10, 100, 300);
  // The drag goes past the window's left edge to x = -5.
  DragMouse(device_, 20, -5, 310);
  ReleaseMouse(device_, 30, -5, 310);
  TurnWheel(device_, 40, -2, 50, 60, MK_SHIFT);
  EndSession(device_, 50);
  messageLog.clear();
  RunMessageLoop();

  const std::vector<LoggedMessage> down = Logged(WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].wParam, MK_LBUTTON);
  EXPECT_EQ(down[0].lParam, PackMessageLong(100, 300));
  const std::vector<LoggedMessage> moves = Logged(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // LowSigned reads the packed x as signed, so the -5 survives packing.
  EXPECT_EQ(LowSigned(moves[0].lParam), -5);  // dragged past the left edge
  EXPECT_EQ(moves[0].wParam & MK_LBUTTON, MK_LBUTTON);
  ASSERT_EQ(Logged(WM_LBUTTONUP).size(), 1u);
  const std::vector<LoggedMessage> wheel = Logged(WM_MOUSEWHEEL);
  ASSERT_EQ(wheel.size(), 1u);
  // Two notches down arrive as -2 * WHEEL_DELTA, with the held keys in the low 16 bits of wParam.
  EXPECT_EQ(WheelDelta(wheel[0].wParam), -2 * WHEEL_DELTA);
  EXPECT_EQ(wheel[0].wParam & 0xFFFFu, MK_SHIFT);
}

TEST_F(WindowInput, DraggingTheBorderSizesTheWindowAndItsFramebufferAndAsksForAPaint) {
  const WindowHandle page = CreateWindow("LayerTest", "Page", kSizableStyle, 10, 20, 640, 420, kNoWindow, kNoInstance);
  // The minimum track size equals the starting size, so the drag to 900 by 700 stays above it and
  // is not clamped.
  ASSERT_TRUE(SetWindowMinTrackSize(page, 640, 420));
  ShowWindow(page, SW_SHOWNORMAL);
  Message message;
  while (PeekMessage(message, true)) DispatchMessage(message);
  SizeTo(device_, 10, 10, 20, 900, 700);
  EndSession(device_, 20);
  messageLog.clear();
  RunMessageLoop();

  const std::vector<LoggedMessage> sizes = Logged(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[0].lParam, PackMessageLong(900, 700));
  // The framebuffer follows the new size, not the size the window was created with.
  EXPECT_EQ(WindowFramebuffer(page).Width(), 900);
  EXPECT_EQ(WindowFramebuffer(page).Height(), 700);
  // The resize asks for a paint, and the minimum track size set earlier is unchanged.
  EXPECT_FALSE(Logged(WM_PAINT).empty());
  EXPECT_EQ(GetWindowMinTrackSize(page).x, 640);
  EXPECT_EQ(GetWindowMinTrackSize(page).y, 420);
}

TEST_F(WindowInput, AWindowKnowsItsStyleAndClass) {
  const WindowHandle page = CreateWindow("LayerTest", "Page", kSizableStyle, 0, 0, 640, 420, kNoWindow, kNoInstance);
  EXPECT_EQ(GetWindowStyle(page), kSizableStyle);
  EXPECT_EQ(WindowClassName(page), "LayerTest");
  // For kNoWindow the style reads 0, the class name is empty, and setting a minimum size is
  // refused.
  EXPECT_EQ(GetWindowStyle(kNoWindow), 0u);
  EXPECT_EQ(WindowClassName(kNoWindow), "");
  EXPECT_FALSE(SetWindowMinTrackSize(kNoWindow, 1, 1));
}

TEST(WheelParam, TheTurnAndTheKeysHeldTravelTogether) {
  for (const int delta : {-3 * WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA, 5 * WHEEL_DELTA}) {
    // PackWheel and WheelDelta must round-trip negative and multi-notch values while the held keys
    // stay in the low 16 bits.
    const MessageParam packed = PackWheel(delta, MK_SHIFT | MK_LBUTTON);
    EXPECT_EQ(WheelDelta(packed), delta);
    EXPECT_EQ(packed & 0xFFFFu, MK_SHIFT | MK_LBUTTON);
  }
}

}  // namespace
