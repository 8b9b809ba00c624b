// The restored status page and the plain maximised page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "display_fixture.h"
#include "display/status_page.h"
#include "observing/observing_night.h"
#include "platform/paint/font.h"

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

  // The restored window's page as painted from the records now.
  const Framebuffer& PaintRestoredPage() {
    const WindowHandle window = MakeWindow(false);
    WindowSizeState = 0;
    PaintMainWindow(window);
    return WindowFramebuffer(window);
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
  const Framebuffer& page = PaintRestoredPage();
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
  const Framebuffer& page = PaintRestoredPage();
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

struct BreakCase {
  const char* name;
  std::string added;               // the sky line as the record holds it
  std::vector<std::string> shown;  // its rows on the page, a continued one after two blanks
};

// Lines the program adds never lose a word: past 80 characters or the page's
// width in the system font they go on in the next row, broken after a word.
TEST_F(PageTest, ALongAddedLineGoesOnInTheNextRowBrokenAfterAWord) {
  const BreakCase cases[] = {
      {"fits", "Transits seen: 06:17 (Jupiter 38\xB0, dark)", {"Transits seen: 06:17 (Jupiter 38\xB0, dark)"}},
      {"three transits, past 80 characters",
       "Transits seen: 06:17 (Jupiter 38\xB0, dark), 16:13 (-12\xB0, light), 23:59 (-12\xB0, light)",
       {"Transits seen: 06:17 (Jupiter 38\xB0, dark), 16:13 (-12\xB0, light), 23:59 (-12\xB0,", "  light)"}},
      {"78 characters, wider than the page",
       "Now: Io transit, Europa shadow transit, Ganymede occultation, Callisto eclipse",
       {"Now: Io transit, Europa shadow transit, Ganymede occultation, Callisto", "  eclipse"}},
      {"three rows' worth",
       "Now: Io transit, Europa transit, Ganymede transit, Callisto transit, Io shadow transit, Europa shadow "
       "transit, Ganymede shadow transit, Callisto shadow transit",
       {"Now: Io transit, Europa transit, Ganymede transit, Callisto transit, Io",
        "  shadow transit, Europa shadow transit, Ganymede shadow transit,", "  Callisto shadow transit"}},
      {"one word wider than a row", std::string(100, 'x'), {std::string(64, 'x'), "  " + std::string(36, 'x')}},
  };
  for (const BreakCase& c : cases) {
    SkyLine.Assign(c.added);
    const StatusLines page = StatusPageLines();
    std::vector<std::string> shown;
    for (std::size_t i = 5; i < page.count; ++i) {  // after the four lines and the longitude
      EXPECT_EQ(page.continued[i], i > 5) << c.name;
      EXPECT_LE(page.lines[i].size() + (page.continued[i] ? 2 : 0), kStatusLineChars) << c.name;
      EXPECT_LE(SystemTextWidth(page.lines[i]) + (page.continued[i] ? kContinuationIndent : 0), kStatusTextWidth)
          << c.name;
      shown.push_back((page.continued[i] ? "  " : "") + std::string(page.lines[i]));
    }
    EXPECT_EQ(shown, c.shown) << c.name;
  }
  SkyLine.Clear();
}

TEST_F(PageTest, AContinuedLineIsPaintedIndentedInTheNextRowAndStaysInsideThePage) {
  SkyLine.Assign("Transits seen: 06:17 (Jupiter 38\xB0, dark), 16:13 (-12\xB0, light), 23:59 (-12\xB0, light)");
  NextObservableLine.Assign("Next observable transit: Sun Dec 13 22:00, Jupiter 45\xB0 high");
  const Framebuffer& page = PaintRestoredPage();
  // The longitude at 80, the sky at 100 and its end at 120 (indented), the next transit at 140.
  int leftmost = 0;
  for (const auto& [top, left] : {std::pair{80, 1}, std::pair{100, 1}, std::pair{120, 1 + kContinuationIndent},
                                  std::pair{140, 1}}) {
    EXPECT_GT(InkOnRows(page, top, top + 15, leftmost), 20) << top;
    EXPECT_GE(leftmost, left) << top;
    EXPECT_LE(leftmost, left + 7) << top;
  }
  // No text reaches the outline's column on the right.
  for (int y = 1; y < kRestoredHeight - 1; ++y) EXPECT_EQ(page.Pixel(kRestoredWidth - 2, y), kWhite) << y;
  SkyLine.Clear();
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
