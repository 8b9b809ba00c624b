/*
 * Tests how window painting reaches the device. BeginPaint/EndPaint and GetDC/ReleaseDC draw into
 * the window's framebuffer, and the device's PresentWindow runs when a paint ends or when a GetDC
 * context is released outside a paint. PresentCounter acts as the device, counting presents per
 * window and keeping the last presented framebuffer. TestWindowProc records the device context of
 * each WM_ERASEBKGND before the default handling. The fixture resets the window layer, installs
 * the counter, then registers and creates a visible 50×40 window.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/windows/device.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "platform/paint/paint.h"
#include "platform/windows/window_paint.h"
#include "platform/windows/window.h"

namespace {

// A device that only counts what was presented, per window.
class PresentCounter : public Device {
 public:
  // Only presenting matters here; the other device calls do nothing or give fixed answers.
  void WindowChanged(WindowHandle, unsigned) override {}
  void PresentWindow(WindowHandle window, const Framebuffer& pixels) override {
    ++presents[window];
    // The last presented framebuffer is kept so tests can compare it with the window's own
    // framebuffer.
    lastPresented = pixels;
  }
  void OpenDialog(WindowHandle, const DialogTemplate&, WindowHandle) override {}
  void CloseDialog(WindowHandle) override {}
  int ShowMessageBox(WindowHandle, std::string_view, std::string_view, unsigned) override { return 1; }
  void Beep(unsigned) override {}
  bool ShowHelp(WindowHandle, std::string_view, const std::string&) override { return false; }
  void QuitHelp(WindowHandle, std::string_view) override {}
  bool WaitForEvents(std::int64_t, std::vector<DeviceEvent>&) override { return false; }

  std::map<WindowHandle, int> presents;
  Framebuffer lastPresented;
};

// The erase messages the test window received, with their device contexts.
std::vector<MessageParam> erasesSeen;

MessageResult TestWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                             MessageLong lParam) {
  // erasesSeen is global because the procedure is a plain function; SetUp clears it so each test
  // starts empty.
  if (message == WM_ERASEBKGND) erasesSeen.push_back(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

class PaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first removes windows and classes left by an earlier test, so the class
    // registration and the window handle start fresh.
    ResetWindowLayer();
    SetDevice(&device_);
    erasesSeen.clear();
    WindowClass windowClass;
    windowClass.className = "PaintWindowTest";
    windowClass.procedure = TestWindowProc;
    RegisterClass(windowClass);
    window_ = CreateWindow("PaintWindowTest", "paint", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 50, 40,
                           kNoWindow, kNoInstance);
    ASSERT_NE(window_, kNoWindow);
    // Presents caused by creating and showing the window are dropped, so each test counts only its
    // own.
    device_.presents.clear();
  }
  void TearDown() override {
    // The layer is reset while the counter is still installed; only then is the device detached.
    ResetWindowLayer();
    SetDevice(nullptr);
  }

  PresentCounter device_;
  WindowHandle window_ = kNoWindow;
};

TEST_F(PaintWindow, APaintDrawsIntoTheWindowAndEndsValidAndShown) {
  // The false flag invalidates without asking for an erase, so BeginPaint sends no WM_ERASEBKGND.
  InvalidateRect(window_, nullptr, false);
  PaintInfo paint;
  const DeviceContext dc = BeginPaint(window_, paint);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(paint.dc, dc);
  // The paint rectangle covers the whole 50×40 client area.
  EXPECT_EQ(paint.paintRect.right, 50);
  EXPECT_EQ(paint.paintRect.bottom, 40);
  EXPECT_TRUE(erasesSeen.empty());  // invalidated without erasing

  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, 0, 0, 50, 40);
  EXPECT_EQ(WindowFramebuffer(window_).Pixel(1, 1), OpaquePixel(RGB(128, 128, 128)));
  // Drawing changes the framebuffer at once but presents nothing until the paint ends.
  EXPECT_EQ(device_.presents[window_], 0);

  // EndPaint is refused for a window handle other than the one the paint began on.
  EXPECT_FALSE(EndPaint(window_ + 1000, paint));  // not this window's paint
  EXPECT_TRUE(EndPaint(window_, paint));
  EXPECT_FALSE(IsWindowInvalid(window_));
  EXPECT_EQ(device_.presents[window_], 1);
  EXPECT_EQ(device_.lastPresented, WindowFramebuffer(window_));
  // A second EndPaint of the same paint is refused, and the paint's context no longer accepts
  // drawing.
  EXPECT_FALSE(EndPaint(window_, paint));  // already ended
  EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
}

TEST_F(PaintWindow, APaintOfAWindowInvalidatedWithErasingErasesFirst) {
  InvalidateRect(window_, nullptr, true);
  PaintInfo paint;
  const DeviceContext dc = BeginPaint(window_, paint);
  // Invalidating with erase makes BeginPaint send one WM_ERASEBKGND, whose wParam is the paint's
  // own device context.
  ASSERT_EQ(erasesSeen.size(), 1u);
  EXPECT_EQ(erasesSeen[0], dc);
  EndPaint(window_, paint);
}

TEST_F(PaintWindow, ReleasingAWindowDeviceContextShowsThePixels) {
  const DeviceContext dc = GetDC(window_);
  ASSERT_NE(dc, 0u);
  // The default handling of WM_ICONERASEBKGND fills the window with kDesktopPixel.
  DefWindowProc(window_, WM_ICONERASEBKGND, dc, 0);  // the default erase of an icon
  EXPECT_EQ(WindowFramebuffer(window_).Pixel(3, 3), kDesktopPixel);
  MoveTo(dc, 0, 3);
  LineTo(dc, 50, 3);
  EXPECT_EQ(WindowFramebuffer(window_).Pixel(49, 3), OpaquePixel(RGB(0, 0, 0)));

  PaintInfo wrong;
  wrong.dc = dc;
  // EndPaint is refused for a context taken with GetDC.
  EXPECT_FALSE(EndPaint(window_, wrong));  // a GetDC context is not a paint
  EXPECT_TRUE(ReleaseDC(window_, dc));
  EXPECT_EQ(device_.presents[window_], 1);
  // A second release of the same context is refused and presents nothing more.
  EXPECT_FALSE(ReleaseDC(window_, dc));
  EXPECT_EQ(device_.presents[window_], 1);
}

TEST_F(PaintWindow, DrawingThroughGetDCDuringAPaintShowsOnceWithThePaint) {
  PaintInfo paint;
  const DeviceContext paintDc = BeginPaint(window_, paint);
  const DeviceContext dc = GetDC(window_);
  MoveTo(dc, 0, 3);
  LineTo(dc, 50, 3);
  EXPECT_TRUE(ReleaseDC(window_, dc));
  // A GetDC release during an open paint does not present, so the device never shows a
  // half-finished paint.
  EXPECT_EQ(device_.presents[window_], 0);  // not half painted
  MoveTo(paintDc, 0, 5);
  LineTo(paintDc, 50, 5);
  EXPECT_TRUE(EndPaint(window_, paint));
  EXPECT_EQ(device_.presents[window_], 1);
  // The single present at EndPaint carries both the line drawn through GetDC and the line drawn
  // through the paint.
  EXPECT_EQ(device_.lastPresented.Pixel(49, 3), OpaquePixel(RGB(0, 0, 0)));
  EXPECT_EQ(device_.lastPresented.Pixel(49, 5), OpaquePixel(RGB(0, 0, 0)));
  // After the paint a release shows at once again.
  EXPECT_TRUE(ReleaseDC(window_, GetDC(window_)));
  EXPECT_EQ(device_.presents[window_], 2);
}

TEST_F(PaintWindow, AWindowThatIsGoneIsNeitherPaintedNorShown) {
  const DeviceContext dc = GetDC(window_);
  ASSERT_TRUE(DestroyWindow(window_));
  // Once the window is destroyed, drawing through its old context fails: Rectangle and LineTo
  // return false and DrawText returns 0. Releasing the context still succeeds, but nothing is
  // presented.
  EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10));
  EXPECT_FALSE(LineTo(dc, 10, 10));
  EXPECT_EQ(DrawText(dc, "x", -1, Rect{0, 0, 10, 10}, 0), 0);
  EraseToDesktop(dc);
  EXPECT_TRUE(ReleaseDC(window_, dc));
  EXPECT_EQ(device_.presents[window_], 0);

  PaintInfo paint;
  // A destroyed window and kNoWindow give no device context at all.
  EXPECT_EQ(BeginPaint(window_, paint), 0u);
  EXPECT_EQ(GetDC(window_), 0u);
  EXPECT_EQ(GetDC(kNoWindow), 0u);
}

}  // namespace
