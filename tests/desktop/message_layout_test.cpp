// A message box's lines wrapped to a width in pixels: each character 10
// pixels wide here, so a width of 100 holds ten of them.
#include "platform/fltk/message_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Ten pixels a character (a UTF-8 character counts once).
int TenPixelsEach(std::string_view utf8) {
  int characters = 0;
  for (const char c : utf8) {
    // UTF-8 continuation bytes have 10 as their top two bits (0x80 to 0xBF); counting only the
    // other bytes counts each character once, so "\xC3\xA9" is 10 pixels, not 20.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return characters * 10;
}

struct WrapRow {
  const char* name;
  const char* text;
  // In pixels; with TenPixelsEach a width of 100 holds exactly ten characters, and a line that
  // fills it exactly stays on its line, as "ExactFitStaysOnTheLine" checks.
  int maxWidth;
  // Expected lines without their newlines: the blank at a break between words is dropped, while
  // the blanks that begin a line of the text are kept.
  std::vector<std::string> lines;
};

// Lets gtest name a failing row by its name instead of dumping the bytes of the whole struct.
void PrintTo(const WrapRow& row, std::ostream* out) { *out << row.name; }

class WrapTest : public ::testing::TestWithParam<WrapRow> {};

TEST_P(WrapTest, LinesFitAndNothingIsLost) {
  const WrapRow& row = GetParam();
  // The measuring function is passed in, so the wrapping is checked without any font: each
  // character here is 10 pixels.
  const std::vector<std::string> lines = WrapMessageLines(row.text, row.maxWidth, TenPixelsEach);
  EXPECT_EQ(lines, row.lines);
}

// The rows show the order of breaks: between words first; inside a word too long for a line, after
// a slash or backslash ("/home/", "C:\\"); else between characters ("QUORVALE.I" then "NI"). A
// width narrower than one character still puts one character on each line, and empty text gives a
// single empty line.
INSTANTIATE_TEST_SUITE_P(
    Messages, WrapTest,
    ::testing::Values(
        WrapRow{"ShortLineStaysWhole", "Already loaded", 200, {"Already loaded"}},
        WrapRow{"BreaksBetweenWordsDroppingTheBlanks", "it must lie between -90 and 90", 100,
                {"it must", "lie", "between", "-90 and 90"}},
        WrapRow{"ExactFitStaysOnTheLine", "0123456789 next", 100, {"0123456789", "next"}},
        WrapRow{"LineBreaksAndEmptyLinesKept", "Quorvale will be using:\n\nQUORVALE.INI", 300,
                {"Quorvale will be using:", "", "QUORVALE.INI"}},
        WrapRow{"LeadingBlanksOfALineKept", "Read-Only\n    Your changes cannot be saved", 400,
                {"Read-Only", "    Your changes cannot be saved"}},
        WrapRow{"ALongWordBrokenBetweenCharacters", "Jupiter's-Great-Red-Spot", 100,
                {"Jupiter's-", "Great-Red-", "Spot"}},
        WrapRow{"APathBrokenAfterItsFolders", "/home/observer/astro/QUORVALE.INI", 140,
                {"/home/", "observer/", "astro/", "QUORVALE.INI"}},
        WrapRow{"AFolderNameLongerThanALine", "C:\\ASTRONOMY\\QUORVALE.INI", 100,
                {"C:\\", "ASTRONOMY\\", "QUORVALE.I", "NI"}},
        WrapRow{"ALongWordAfterShortOnes", "see /a/very/long/path", 100, {"see", "/a/very/", "long/path"}},
        WrapRow{"UTF8CharactersKeptWhole", "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 40,
                {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}},
        WrapRow{"NarrowerThanOneCharacterStillMovesOn", "abc", 5, {"a", "b", "c"}},
        WrapRow{"EmptyTextIsOneEmptyLine", "", 100, {""}}),
    [](const ::testing::TestParamInfo<WrapRow>& row) { return std::string(row.param.name); });

}  // namespace
