// The restored status page and the plain maximised page.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "display_fixture.h"
#include "observing/observing_night.h"

namespace {

class PageTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ClockLine.Assign("Sat Jul 16 16:00:00 1994\n");
    MeridianLine.Assign("Current Meridian....: 327.250000\xB0\r\n");
    TransitLine.Assign("Local Transit times: 06:58, 16:54");
    MoonText.Assign("Io: 323.97\xB0  Europa: 50.70\xB0  Ganymede: 4.07\xB0  Callisto: 14.56\xB0\r\n");
    GrsLine.Assign("GRS longitude 102\xB0 (91\xB0 on 2026-06-01, +1.75\xB0/month)");
  }
  void TearDown() override {
    ClockLine.Clear();
    MeridianLine.Clear();
    TransitLine.Clear();
    MoonText.Clear();
    GrsLine.Clear();
    GrsAgeLine.Clear();
    DisplayTest::TearDown();
  }

  // Black pixels inside the outline on rows first..last.
  static int InkOnRows(const Framebuffer& page, int first, int last, int& leftmost) {
    int count = 0;
    leftmost = page.Width();
    for (int y = first; y <= last; ++y) {
      for (int x = 1; x < page.Width() - 1; ++x) {
        if (page.Pixel(x, y) == kBlack) {
          ++count;
          leftmost = std::min(leftmost, x);
        }
      }
    }
    return count;
  }
};

TEST_F(PageTest, RestoredShowsTheStatusLinesOnWhite) {
  const WindowHandle window = MakeWindow(false);
  WindowSizeState = 0;
  PaintMainWindow(window);
  const Framebuffer& page = WindowFramebuffer(window);
  ASSERT_EQ(page.Width(), kRestoredWidth);
  ASSERT_EQ(page.Height(), kRestoredHeight);

  // Only black and white: no planet, no marks.
  EXPECT_EQ(PixelsOf(page, kBlack).size() + PixelsOf(page, kWhite).size(),
            static_cast<std::size_t>(kRestoredWidth * kRestoredHeight));
  for (int x = 0; x < kRestoredWidth; ++x) {
    EXPECT_EQ(page.Pixel(x, 0), kBlack);
    EXPECT_EQ(page.Pixel(x, kRestoredHeight - 1), kBlack);
  }
  // The moons' line fits inside the page: the outline is whole on every row.
  for (int y = 0; y < kRestoredHeight; ++y) {
    EXPECT_EQ(page.Pixel(0, y), kBlack);
    EXPECT_EQ(page.Pixel(kRestoredWidth - 1, y), kBlack) << y;
  }

  // Each line in its 16-pixel band starting at x = 1; nothing between the bands.
  const std::array<int, 5> tops{1, 20, 40, 60, 80};
  int leftmost = 0;
  for (int top : tops) {
    EXPECT_GT(InkOnRows(page, top, top + 15, leftmost), 100) << "line at " << top;
    EXPECT_GE(leftmost, 1) << "line at " << top;
    EXPECT_LE(leftmost, 8) << "line at " << top;
  }
  EXPECT_EQ(InkOnRows(page, 17, 19, leftmost), 0);
  EXPECT_EQ(InkOnRows(page, 36, 39, leftmost), 0);
  EXPECT_EQ(InkOnRows(page, 56, 59, leftmost), 0);
  EXPECT_EQ(InkOnRows(page, 76, 79, leftmost), 0);
  // Without a warning about the measurement's age, a site or its sky, no more lines.
  EXPECT_EQ(InkOnRows(page, 96, kRestoredHeight - 2, leftmost), 0);
}

TEST_F(PageTest, TheLinesThatHaveSomethingToSayFollowOneUnderAnother) {
  GrsAgeLine.Assign("measured 14 months ago: check a current value");
  NextObservableLine.Assign("Next observable transit: Sun Dec 13 22:00, Jupiter 45\xB0 high");
  const WindowHandle window = MakeWindow(false);
  WindowSizeState = 0;
  PaintMainWindow(window);
  const Framebuffer& page = WindowFramebuffer(window);
  // The longitude at 80, its age at 100, then (no site line, no sky line) the next transit at 120.
  int leftmost = 0;
  for (int top : {80, 100, 120}) {
    EXPECT_GT(InkOnRows(page, top, top + 15, leftmost), 100) << top;
    EXPECT_LE(leftmost, 8) << top;
    EXPECT_EQ(InkOnRows(page, top - 4, top - 1, leftmost), 0) << top;
  }
  EXPECT_EQ(InkOnRows(page, 136, kRestoredHeight - 2, leftmost), 0);
  NextObservableLine.Clear();
}

TEST_F(PageTest, EveryLineTheProgramCanShowFitsThePage) {
  EXPECT_EQ(StatusLineTop(kMaxStatusLines - 1) + kStatusLineHeight, kStatusPageHeight - 9);
  EXPECT_EQ(StatusLineTop(0), 1);
  EXPECT_EQ(StatusLineTop(3), 60);
}

TEST_F(PageTest, MaximisedIsAPlainPage) {
  const WindowHandle window = MakeWindow(false);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  WindowSizeState = 2;
  PaintMainWindow(window);
  const Framebuffer& page = WindowFramebuffer(window);
  ASSERT_GT(page.Width(), kIconSize);
  ASSERT_GT(page.Height(), kIconSize);
  EXPECT_EQ(CountDifferences(page, {}, kBlack, kWhite, "maximised"), 0);
}

}  // namespace
