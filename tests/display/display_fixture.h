// A main window on the headless device with the records painting reads set
// directly: the worked moment's moons (all in front, columns 20, 13, 17, 13,
// row offsets 1), moons below Jupiter, 1-pixel moons, a 2-pixel Jupiter, the
// default colours on a black background, and the first spot phase.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "display/status_page.h"
#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "platform/paint/framebuffer.h"
#include "platform/paint/icon_image.h"
#include "platform/windows/message_loop.h"
#include "platform/paint/paint.h"
#include "platform/windows/window.h"
#include "resources/icons.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

// Colours of the marks with the default settings, and of the backgrounds.
constexpr PixelValue kYellow = 0xFFFFFF00u;
constexpr PixelValue kRed = 0xFFFF0000u;
constexpr PixelValue kWhite = 0xFFFFFFFFu;
constexpr PixelValue kGreen = 0xFF00FF00u;
constexpr PixelValue kLightGray = 0xFFC0C0C0u;
constexpr PixelValue kGray = 0xFF808080u;
constexpr PixelValue kDarkGray = 0xFF404040u;
constexpr PixelValue kBlack = 0xFF000000u;

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

class DisplayTest : public ::testing::Test {
 protected:
  static constexpr int kRestoredWidth = kStatusPageWidth;
  static constexpr int kRestoredHeight = kStatusPageHeight;

  void SetUp() override {
    ResetWindowLayer();
    ResetSettingsRecord();
    RegisterIconResources();
    ASSERT_TRUE(RegisterClass(WindowClass{"QuorvaleDisplayTest", 0, DefWindowProc, AppInstance,
                                          IDC_ARROW, 0}));
    GaliSatSettings& g = Settings.GaliSat;
    g.Radio2 = 1;
    g.MoonSize1 = 1;
    g.JupiterSize2 = 1;
    g.InclineAngle = 3;
    Settings.BackgroundSelection = 0;
    SpotIconName.Assign("SPOT01");
    MoonPositions = {{{323.97, 20, 1}, {50.70, 13, 1}, {4.07, 17, 1}, {14.56, 13, 1}}};
    CreateMarkPens();
  }

  void TearDown() override {
    DeleteMarkPens();
    ResetSettingsRecord();
    ResetWindowLayer();
    WindowSizeState = 0;
    MoonPositions = {};
    SpotIconName.Clear();
  }

  // A window born minimised (the icon) or restored at the main window's geometry.
  static WindowHandle MakeWindow(bool minimised) {
    const WindowHandle window =
        CreateWindow("QuorvaleDisplayTest", "", minimised ? WS_MINIMIZE : WS_OVERLAPPED, 125, 225,
                     kRestoredWidth, kRestoredHeight, kNoWindow, AppInstance);
    EXPECT_NE(window, kNoWindow);
    return window;
  }

  // Paints a fresh minimised window and returns its pixels.
  static Framebuffer PaintIcon() {
    const WindowHandle window = MakeWindow(true);
    WindowSizeState = 1;
    PaintMainWindow(window);
    Framebuffer pixels = WindowFramebuffer(window);
    DestroyWindow(window);
    return pixels;
  }

  static const IconImage& Icon(const char* name) {
    const IconImage* icon = FindIconResource(name);
    EXPECT_NE(icon, nullptr) << name;
    static const IconImage empty{};
    return icon != nullptr ? *icon : empty;
  }

  // The pixels of `picture` that hold `colour`.
  static PixelSet PixelsOf(const Framebuffer& picture, PixelValue colour) {
    PixelSet points;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (picture.Pixel(x, y) == colour) points.insert({x, y});
      }
    }
    return points;
  }

  // Compares `picture` with `expected` where it has a pixel, elsewhere with
  // `edge` on the outermost pixels and `inside` within; reports the first few
  // differences and returns how many there are.
  static int CountDifferences(const Framebuffer& picture,
                              const std::map<std::pair<int, int>, PixelValue>& expected,
                              PixelValue edge, PixelValue inside, const std::string& name) {
    int wrong = 0;
    const int right = picture.Width() - 1, bottom = picture.Height() - 1;
    for (int y = 0; y <= bottom; ++y) {
      for (int x = 0; x <= right; ++x) {
        const auto found = expected.find({x, y});
        const bool onEdge = x == 0 || y == 0 || x == right || y == bottom;
        const PixelValue want = found != expected.end() ? found->second : onEdge ? edge : inside;
        if (picture.Pixel(x, y) != want && ++wrong <= 5) {
          ADD_FAILURE() << name << " at (" << x << ", " << y << "): " << std::hex
                        << picture.Pixel(x, y) << " instead of " << want;
        }
      }
    }
    return wrong;
  }

  // The picture's pixels as the icons leave them, each drawn with its
  // top-left corner at `at` in the order given; pixels no icon covers are absent.
  static std::map<std::pair<int, int>, PixelValue> IconPixels(
      std::initializer_list<std::pair<const char*, Point>> icons) {
    std::map<std::pair<int, int>, PixelValue> pixels;
    for (const auto& [name, at] : icons) {
      const IconImage& icon = Icon(name);
      for (int row = 0; row < IconImage::kSize; ++row) {
        for (int column = 0; column < IconImage::kSize; ++column) {
          const auto i = static_cast<std::size_t>(row * IconImage::kSize + column);
          if (!icon.transparent[i]) pixels[{at.x + column, at.y + row}] = OpaquePixel(icon.rgb[i]);
        }
      }
    }
    return pixels;
  }
};
