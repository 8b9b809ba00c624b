// The terminal's canvas, its text helpers, the key line and pictures in
// half-blocks.
#include "platform/headless/terminal_canvas.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_picture.h"
#include "text/visible_controls.h"

namespace {

// The name both labels a failing case (through PrintTo) and becomes the test's name (through
// WrapName), so each name must be unique and usable as an identifier.
struct WrapCase {
  const char* name;
  std::u32string text;
  int width;
  std::vector<std::u32string> lines;
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

// The cases pin down these rules: empty text still gives one line, the blanks at a break vanish, a
// word longer than the width is cut at the width, leading blanks stay, and a width of 0 acts as 1.
TEST_P(Wrap, BreaksAtBlanksWithinTheWidth) { EXPECT_EQ(WrapText(GetParam().text, GetParam().width), GetParam().lines); }

std::string WrapName(const ::testing::TestParamInfo<WrapCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"Empty", U"", 10, {U""}},
                      WrapCase{"Fits", U"Io: 164.87\u00B0", 12, {U"Io: 164.87\u00B0"}},
                      WrapCase{"AtBlanks", U"Io: 164.87\u00B0  Europa: 286.30\u00B0", 14,
                               {U"Io: 164.87\u00B0", U"Europa:", U"286.30\u00B0"}},
                      WrapCase{"LongWordBroken", U"abcdefghij kl", 4, {U"abcd", U"efgh", U"ij", U"kl"}},
                      WrapCase{"LeadingBlanksKept", U"    Your changes", 20, {U"    Your changes"}},
                      WrapCase{"WidthZeroCountsAsOne", U"ab", 0, {U"a", U"b"}}),
    WrapName);

TEST(TextCanvas, DecodesUtf8AndWindows1252AndKeepsStrayBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC2\xB0z"), U"a\u00B0z");
  EXPECT_EQ(DecodeUtf8("\xB0x"), U"\u00B0x");  // a lone byte stands for itself
  // In Windows-1252 the byte 0x80 is the euro sign, and 0xB0 maps to U+00B0 just as a lone byte
  // does in DecodeUtf8.
  EXPECT_EQ(DecodeCp1252("327.25\xB0 \x80"), U"327.25\u00B0 \u20AC");
  // The three characters cover the two-byte, three-byte and four-byte UTF-8 forms.
  EXPECT_EQ(EncodeUtf8(U"\u00B0\u2580\U0001F311"), "\xC2\xB0\xE2\x96\x80\xF0\x9F\x8C\x91");
}

TEST(TextCanvas, WritesAreClippedAndRowsReadWithoutTrailingBlanks) {
  TextCanvas canvas(2, 5);
  // The return value counts every character written, clipped or not.
  EXPECT_EQ(canvas.PutUtf8(0, 3, "abc"), 3);  // counted, but only "ab" lands
  EXPECT_EQ(canvas.RowText(0), "   ab");
  // Only "y" lands: "x" falls at column -1, and nothing is written at column 1.
  canvas.Put(1, -1, U"xyz", kCellBold, 2);
  EXPECT_EQ(canvas.RowText(1), "y");
  EXPECT_EQ(canvas.At(1, 0).attr, kCellBold);
  // A read outside the canvas gives a default cell instead of failing.
  EXPECT_EQ(canvas.At(7, 7), TerminalCell{});
  canvas.Frame(0, 0, 2, 5);
  EXPECT_EQ(canvas.Text(), "\u250C\u2500\u2500\u2500\u2510\n\u2514\u2500\u2500\u2500\u2518\n");
}

// Text from a file (a site's name, a title) never carries a control
// character to the terminal: each is shown instead, as less(1) shows it.
TEST(TextCanvas, ControlCharactersAreShownNotObeyed) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string shown;
  } const cases[] = {
      {"plain", "Jupiter 35\xC2\xB0", "Jupiter 35\xC2\xB0"},
      {"a window title sequence", "Jupiter\x1B]0;owned\x07", "Jupiter^[]0;owned^G"},
      {"colours", "\x1B[31mred", "^[[31mred"},
      {"line ends and tabs", "a\rb\nc\td", "a^Mb^Jc^Id"},
      {"delete", "x\x7F", "x^?"},
      {"a C1 control", "\xC2\x9B" "2J", "<9B>2J"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowControls(c.utf8), c.shown) << c.name;
    TextCanvas canvas(1, 40);
    canvas.PutUtf8(0, 0, c.utf8);
    EXPECT_EQ(canvas.RowText(0), c.shown) << c.name;
  }
  // With the second argument true, the line end is kept as it is while the ESC is still shown.
  EXPECT_EQ(ShowControls("two\nlines\x1B", true), "two\nlines^[");
  TextCanvas canvas(1, 3);
  // Set stores the raw control character without ShowControls, and RowText prints it as "?".
  canvas.Set(0, 0, TerminalCell{U'\x1B'});
  EXPECT_EQ(canvas.RowText(0), "?");
}

TEST(KeyLine, LongLabelsShrinkToTheirKeysWordThenTheGapsThenTheLongestGo) {
  const std::vector<KeyHint> hints{{"r", "page"}, {"a", "About Quorvale"}, {"g", "Galilean Satellites"},
                                   {"s", "Observing Site"}, {"q", "quit"}};
  const auto line = [&hints](int width) {
    TextCanvas canvas(1, width);
    DrawKeyLine(canvas, 0, "", hints);
    return canvas.RowText(0);
  };
  // Each hint's label shrinks to the word that starts with its key, longest first. The full line
  // is 73 wide; at 60, "Galilean Satellites" drops to "Galilean" (62), then "About Quorvale" to
  // "About" (53). At 50, "Observing Site" drops to "Site" (43). At 36, the gaps shrink (39), then
  // whole labels go longest first: "Galilean" (30), "About" (24), "page" (19) and "Site" (14).
  EXPECT_EQ(line(80), "r page  a About Quorvale  g Galilean Satellites  s Observing Site  q quit");
  EXPECT_EQ(line(60), "r page  a About  g Galilean  s Observing Site  q quit");  // ties: the first
  EXPECT_EQ(line(50), "r page  a About  g Galilean  s Site  q quit");
  EXPECT_EQ(line(44), "r page  a About  g Galilean  s Site  q quit");
  EXPECT_EQ(line(36), "r page a About g s Site q quit");  // one blank between hints, then labels go
  EXPECT_EQ(line(25), "r page a g s Site q quit");
  EXPECT_EQ(line(19), "r a g s Site q quit");
  EXPECT_EQ(line(15), "r a g s q quit");
  TextCanvas canvas(1, 40);
  DrawKeyLine(canvas, 0, "List", {{"Enter", "open"}});
  // The title is bold and followed by ": ", and the key that follows it is drawn in reverse.
  EXPECT_EQ(canvas.RowText(0), "List: Enter open");
  EXPECT_EQ(canvas.At(0, 0).attr, kCellBold);
  EXPECT_EQ(canvas.At(0, 6).attr, kCellReverse);  // the key
}

TEST(Picture, EachCellShowsTwoBlocksSeeThroughOnesTakeTheTerminalsColour) {
  Framebuffer pixels(3, 4);  // all see-through
  pixels.SetPixel(0, 0, OpaquePixel(0xFF0000));
  pixels.SetPixel(0, 1, OpaquePixel(0x0000FF));
  pixels.SetPixel(1, 1, OpaquePixel(0x00FF00));
  pixels.SetPixel(2, 0, OpaquePixel(0xFFFF00));
  // Each cell row shows two pixel rows, so a 3 x 4 picture at scale 1 takes 2 rows of 3 cells.
  EXPECT_EQ(PictureRows(pixels, 1), 2);
  EXPECT_EQ(PictureCols(pixels, 1), 3);
  TextCanvas canvas(3, 4);
  DrawPicture(canvas, 1, 1, pixels, 1);
  // The upper pixel is the foreground of an upper half block and the lower pixel is its
  // background; where only the lower pixel is painted, a lower half block is drawn in that pixel's
  // colour.
  EXPECT_EQ(canvas.At(1, 1), (TerminalCell{kUpperHalfBlock, kCellPlain, 0xFF0000, 0x0000FF}));
  EXPECT_EQ(canvas.At(1, 2), (TerminalCell{kLowerHalfBlock, kCellPlain, 0x00FF00, kTerminalColour}));
  EXPECT_EQ(canvas.At(1, 3), (TerminalCell{kUpperHalfBlock, kCellPlain, 0xFFFF00, kTerminalColour}));
  // The pixels in the second pair of rows are all see-through, so that cell keeps the default.
  EXPECT_EQ(canvas.At(2, 1), TerminalCell{});
}

TEST(Picture, ABlockIsTheAverageOfItsPaintedPixels) {
  Framebuffer pixels(450, 125, OpaquePixel(0xFFFFFF));
  pixels.FillRect(0, 0, 6, 6, OpaquePixel(0x000000));
  const int scale = PictureScaleToFit(pixels, 10, 80);
  EXPECT_EQ(scale, 7);  // 450 / 80 rounded up is 6, 125 / 20 rounded up 7
  EXPECT_LE(PictureCols(pixels, scale), 80);
  EXPECT_LE(PictureRows(pixels, scale), 10);
  TextCanvas canvas(10, 80);
  DrawPicture(canvas, 0, 0, pixels, scale);
  // 36 black pixels of the 49 in the first block.
  const std::uint32_t grey = (255 * 13 / 49) * 0x010101u;
  // At scale 7 a block is 7 x 7 pixels; the 13 white pixels of the first block average to 255 * 13
  // / 49, which is 67 in integer division, on each channel.
  EXPECT_EQ(canvas.At(0, 0).fg, grey);
  // Pixels 7 to 13 of the top row are all white, so the next block is pure white.
  EXPECT_EQ(canvas.At(0, 1).fg, 0xFFFFFFu);
}

}  // namespace
