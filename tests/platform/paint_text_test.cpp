/*
 * Tests text drawing through a framebuffer device context. It covers DrawText with and without
 * TA_UPDATECP, how the current position advances by each glyph's advance in the system font,
 * clipping to the given rectangle and to the buffer, and the TextRuns record the buffer keeps of
 * drawn strings. PaintText builds on PaintTest, using its dc_, buffer_, Drawn() and kCanvas. It
 * stops every test at SetUp when the system font file is absent and restores the default font path
 * at TearDown. PaintOwnFont writes a per-process hex font file into the temporary directory so
 * single glyph pixels can be checked, and removes the file afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "paint_fixture.h"
#include "platform/paint/font.h"
#include "platform/paint/paint.h"

namespace {

// Each text cell is painted in these two values, ink for glyph bits and paper for the rest, so any
// other value in a drawn pixel is a failure.
constexpr PixelValue kInk = 0xFF000000u;
constexpr PixelValue kPaper = 0xFFFFFFFFu;

class PaintText : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    // An ASSERT in SetUp ends the test before its body runs, so a missing font reports here once
    // instead of as many unrelated pixel failures.
    ASSERT_TRUE(SystemFontAvailable()) << "the font of package unifont is missing: " << kDefaultFontPath;
  }
  void TearDown() override {
    // PaintOwnFont tests point the system font at their own file, so the default path must be
    // restored before the next test starts.
    UseSystemFontFile(kDefaultFontPath);
    PaintTest::TearDown();
  }
  // Uses EXPECT rather than ASSERT because an ASSERT cannot sit in a function that returns a
  // value; on failure the zero-initialised point is returned.
  Point Position() const {
    Point position{};
    EXPECT_TRUE(GetCurrentPosition(dc_, position));
    return position;
  }
  const Rect client_{0, 0, kWidth, kHeight};
};

TEST_F(PaintText, TextAlignmentReturnsThePreviousOne) {
  // SetTextAlign answers with the alignment it replaces. The second call expects back exactly
  // TA_UPDATECP, so TA_LEFT | TA_TOP must add nothing to the stored value.
  EXPECT_EQ(SetTextAlign(dc_, TA_UPDATECP | TA_LEFT | TA_TOP), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetTextAlign(dc_, TA_LEFT), TA_UPDATECP);
  // A handle that names no device context is refused with kTextAlignFailed.
  EXPECT_EQ(SetTextAlign(0xDEAD, TA_LEFT), kTextAlignFailed);
}

TEST_F(PaintText, TextAtTheCurrentPositionMovesItPastTheText) {
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 1, 1);
  const int advanceA = SystemGlyphAdvance('A');
  const int advanceDegree = SystemGlyphAdvance(0xB0);
  // A length of -1 draws up to the terminating NUL. "\xB0" is one byte, drawn as the degree sign,
  // and the return value is the line height.
  EXPECT_EQ(DrawText(dc_, "A\xB0", -1, client_, 0), kCharHeight);
  // With TA_UPDATECP the position moves right by the sum of the advances. For example, advances of
  // 8 and 8 give x = 1 + 16 = 17, while y stays put.
  EXPECT_EQ(Position().x, 1 + advanceA + advanceDegree);
  EXPECT_EQ(Position().y, 1);

  // Each cell is opaque, black on white; nothing else changed.
  int inkA = 0;
  int inkDegreeTop = 0;
  int inkDegreeBottom = 0;
  for (const auto& [x, y] : Drawn()) {
    // The literal 17 is the row just below a 16-row cell drawn from y = 1.
    ASSERT_TRUE(x >= 1 && x < 1 + advanceA + advanceDegree && y >= 1 && y < 17) << x << "," << y;
    const PixelValue pixel = buffer_.Pixel(x, y);
    ASSERT_TRUE(pixel == kInk || pixel == kPaper);
    if (pixel != kInk) continue;
    // Ink left of 1 + advanceA belongs to "A"; the rest is the degree sign, split into its top
    // eight rows (y 1 to 8) and the rows below.
    if (x < 1 + advanceA) ++inkA;
    else if (y < 9) ++inkDegreeTop;
    else ++inkDegreeBottom;
  }
  // Paper pixels count as drawn too, so the whole cell area is changed: total advance times
  // kCharHeight.
  EXPECT_EQ(Drawn().size(), static_cast<std::size_t>((advanceA + advanceDegree) * kCharHeight));
  EXPECT_GT(inkA, 0);
  EXPECT_GT(inkDegreeTop, 0);  // the degree sign is a raised ring
  EXPECT_EQ(inkDegreeBottom, 0);
}

TEST_F(PaintText, TextInPiecesMatchesTextInOneGo) {
  // A reference buffer with its own context draws the same text in a single call; its context is
  // deleted before the buffers are compared.
  Framebuffer whole(kWidth, kHeight, kCanvas);
  const DeviceContext wholeDc = CreateFramebufferDC(whole);
  SetTextAlign(wholeDc, TA_UPDATECP);
  MoveTo(wholeDc, 1, 2);
  DrawText(wholeDc, "Hi\r\n", -1, client_, 0);
  DeleteDC(wholeDc);

  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 1, 2);
  DrawText(dc_, "H", -1, client_, 0);
  // Line ends have zero advance, so the position must still be just past "H".
  DrawText(dc_, "\r\n", -1, client_, 0);  // takes no room, draws nothing
  EXPECT_EQ(Position().x, 1 + SystemGlyphAdvance('H'));
  // The length counts bytes, so only "i" is drawn.
  DrawText(dc_, "iXYZ", 1, client_, 0);  // only the first byte
  EXPECT_EQ(Position().x, 1 + SystemGlyphAdvance('H') + SystemGlyphAdvance('i'));
  // Comparing whole buffers shows that splitting the text changes no pixel.
  EXPECT_EQ(buffer_, whole);
}

TEST_F(PaintText, WithoutUpdatingTheTextGoesToTheRectangleCorner) {
  MoveTo(dc_, 30, 20);
  // Without TA_UPDATECP the text starts at the rectangle's top-left corner, ignores the current
  // position set by MoveTo and leaves that position where it was.
  DrawText(dc_, "x", -1, Rect{5, 7, kWidth, kHeight}, 0);
  EXPECT_EQ(Drawn().begin()->first, 5);
  EXPECT_EQ(Drawn().begin()->second, 7);
  EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(SystemGlyphAdvance('x') * kCharHeight));
  EXPECT_EQ(Position().x, 30);
}

TEST_F(PaintText, TextIsClippedToTheRectangleAndTheBuffer) {
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 1, 1);
  // The rectangle clips a drawing that starts at (1,1) to columns 1 to 4 and rows 1 to 8: 4 × 8 =
  // 32 pixels, whatever the glyph widths.
  DrawText(dc_, "WWWW", -1, Rect{0, 0, 5, 9}, 0);
  for (const auto& [x, y] : Drawn()) ASSERT_TRUE(x < 5 && y < 9) << x << "," << y;
  EXPECT_EQ(Drawn().size(), 4u * 8u);
  EXPECT_EQ(Position().x, 1 + 4 * SystemGlyphAdvance('W'));  // the position moves past all of it

  // These placements lie partly or wholly outside the buffer, one of them far to the left. The
  // rectangle is far larger than the buffer, so only the buffer bounds the drawing.
  for (const auto& [x, y] : {std::pair{-4, -8}, {kWidth - 4, 3}, {3, kHeight - 4}, {-1000, 5}}) {
    MoveTo(dc_, x, y);
    DrawText(dc_, "MMMM", -1, Rect{-2000, -2000, 2000, 2000}, 0);
  }
  EXPECT_EQ(buffer_.Width(), kWidth);

  // An 80-character status line is far wider than the window.
  MoveTo(dc_, 1, 20);
  const std::string line(80, 'x');
  DrawText(dc_, line.c_str(), -1, client_, 0);
  EXPECT_EQ(Position().x, 1 + 80 * SystemGlyphAdvance('x'));
  // The position is not clamped to the buffer, so it can end well past the right edge.
  EXPECT_GT(Position().x, kWidth);
}

TEST_F(PaintText, TheBufferKeepsTheTextWithoutItsLineEnds) {
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 1, 2);
  // The trailing "\r\n" is left out of the recorded run. The run's left and top come from the
  // current position, and its width is the sum of the advances.
  DrawText(dc_, "A\xB0\r\n", -1, client_, 0);
  MoveTo(dc_, 3, 20);
  DrawText(dc_, "\r\n", -1, client_, 0);  // nothing that takes room: no run
  ASSERT_EQ(buffer_.TextRuns().size(), 1u);
  const TextRun& run = buffer_.TextRuns()[0];
  EXPECT_EQ(run.text, "A\xB0");
  EXPECT_EQ(run.left, 1);
  EXPECT_EQ(run.top, 2);
  EXPECT_EQ(run.width, SystemGlyphAdvance('A') + SystemGlyphAdvance(0xB0));
  EXPECT_EQ(run.height, kCharHeight);
}

TEST_F(PaintText, ATextCutByTheClipIsKeptWholeOneOutOfSightIsNotKept) {
  SetTextAlign(dc_, TA_UPDATECP);
  const std::string line(80, 'x');  // far wider than the buffer
  MoveTo(dc_, 1, 1);
  // A run only partly visible is kept with all 80 characters, not only the part inside the buffer.
  DrawText(dc_, line.c_str(), -1, client_, 0);
  ASSERT_EQ(buffer_.TextRuns().size(), 1u);
  EXPECT_EQ(buffer_.TextRuns()[0].text, line);

  for (const auto& [x, y] : {std::pair{-4, 1}, {kWidth, 1}, {1, kHeight}, {1, -20}}) {
    MoveTo(dc_, x, y);
    DrawText(dc_, "out", -1, client_, 0);
  }
  MoveTo(dc_, 1, 14);
  // The text's top row, 14, is already below the clip's bottom edge at 10, so nothing of it can
  // show and no run is added.
  DrawText(dc_, "clip", -1, Rect{0, 0, kWidth, 10}, 0);  // starts below the clip's bottom
  EXPECT_EQ(buffer_.TextRuns().size(), 1u);
}

TEST_F(PaintText, ProportionalGlyphsLetTheMoonsLineFitThePage) {
  // The glyphs are proportional: ':' must be narrower than 'M', a space is kBlankAdvance wide, and
  // a carriage return takes no room.
  EXPECT_LT(SystemGlyphAdvance(':'), SystemGlyphAdvance('M'));
  EXPECT_EQ(SystemGlyphAdvance(' '), kBlankAdvance);
  EXPECT_EQ(SystemGlyphAdvance('\r'), 0);
  // The longest moons' line three-digit angles can make: 66 characters.
  const char* line = "Io: 323.97\xB0  Europa: 250.70\xB0  Ganymede: 304.07\xB0  Callisto: 314.56\xB0";
  // Drawn from x = 1, the 66-character line must end no later than column 449, inside a 450-pixel
  // page.
  EXPECT_LE(1 + SystemTextWidth(line), 450 - 1);  // inside the page's right outline
}

// A font file of the test's own, so that glyphs can be checked bit by bit.
class PaintOwnFont : public PaintText {
 protected:
  void SetUp() override {
    PaintText::SetUp();
    // The process id in the file name keeps test processes running at the same time from sharing
    // one font file.
    path_ = std::filesystem::temp_directory_path() /
            ("quorvale_font_" + std::to_string(::getpid()) + ".hex");
  }
  void TearDown() override {
    // The font file is removed before PaintText::TearDown restores the default font path.
    std::filesystem::remove(path_);
    PaintText::TearDown();
  }
  std::filesystem::path path_;
};

TEST_F(PaintOwnFont, GlyphBitsBecomeBlackPixelsOnWhite) {
  // Each font line is a code point, a colon and 32 hex digits of glyph rows. The unreadable middle
  // line must be skipped without losing the lines after it.
  std::ofstream(path_) << "0041:FF818181818181818181818181818180\n"
                          "garbage line\n"
                          "00B0:0102040810204080FF00000000000001\n"
                          "2122:000000000000000000000000000000AA\n";
  UseSystemFontFile(path_.string());
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 0, 0);
  // Each byte is one character, so the cells start at x = 0, 8, 16 and 24. The 0x99 byte is drawn
  // from the file's 2122 entry.
  DrawText(dc_, "A\xB0\x99Z", -1, client_, 0);  // 0x99 is the trade mark sign

  EXPECT_EQ(buffer_.Pixel(0, 0), kInk);
  EXPECT_EQ(buffer_.Pixel(7, 0), kInk);
  EXPECT_EQ(buffer_.Pixel(1, 1), kPaper);
  EXPECT_EQ(buffer_.Pixel(7, 15), kPaper);
  EXPECT_EQ(buffer_.Pixel(0, 15), kInk);
  // One ink pixel per row along a diagonal in the top eight rows of the degree cell, from column
  // 15 on row 0 to column 8 on row 7.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(buffer_.Pixel(8 + 7 - row, row), kInk) << row;
  EXPECT_EQ(buffer_.Pixel(8 + 7, 15), kInk);
  EXPECT_EQ(buffer_.Pixel(16, 15), kInk);
  EXPECT_EQ(buffer_.Pixel(17, 15), kPaper);
  // "Z" is not in this font: a blank glyph, as narrow as a blank.
  for (int row = 0; row < kCharHeight; ++row) {
    for (int column = 24; column < 24 + kBlankAdvance; ++column) {
      ASSERT_EQ(buffer_.Pixel(column, row), kPaper);
    }
    ASSERT_EQ(buffer_.Pixel(24 + kBlankAdvance, row), kCanvas);
  }
  EXPECT_EQ(Position().x, 24 + kBlankAdvance);
}

TEST_F(PaintOwnFont, AMissingFontDrawsNothingButKeepsTheLayout) {
  // Points the font at a file that does not exist in the temporary directory, so
  // SystemFontAvailable reports false.
  UseSystemFontFile((path_.parent_path() / "no_such_font.hex").string());
  EXPECT_FALSE(SystemFontAvailable());
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 1, 1);
  // Without a font, DrawText still returns the line height and still moves the position, but draws
  // no pixel.
  EXPECT_EQ(DrawText(dc_, "Next Transit", -1, client_, 0), kCharHeight);
  EXPECT_TRUE(Drawn().empty());
  // The fallback advance is kCharWidth for every character: 12 characters give x = 1 + 12 *
  // kCharWidth.
  EXPECT_EQ(Position().x, 1 + 12 * kCharWidth);
}

}  // namespace
