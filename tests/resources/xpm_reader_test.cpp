/*
 * Tests of ReadXpmIcon, which takes the lines of an XPM image as C strings and fills an
 * IconImage's rgb and transparent arrays. It returns null on success or a fixed problem string
 * otherwise. ValidImage builds one known-good 32 by 32 text. The rejection tests spoil one detail
 * of it at a time and compare the exact problem string returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/icons.h"

namespace {

// XPM text held as strings, handed to the reader as C strings.
struct XpmText {
  std::vector<std::string> lines;

  // The pointers borrow from lines, which stays alive and unchanged for the whole call.
  const char* Read(IconImage& image) const {
    std::vector<const char*> pointers;
    for (const std::string& line : lines) pointers.push_back(line.c_str());
    return ReadXpmIcon(pointers, image);
  }
};

// Row-major index into an image's arrays.
std::size_t At(int x, int y) { return static_cast<std::size_t>(y * IconImage::kSize + x); }

// A valid image with one character per pixel: transparent, then a red
// diagonal on a blue ground in every row but the last.
XpmText ValidImage() {
  XpmText xpm{{"32 32 3 1", ". c None", "r c #FF0000", "b c #0000ff"}};
  for (int y = 0; y < 32; ++y) {
    std::string row(32, y == 31 ? '.' : 'b');
    // Row y has its red pixel at column y, which makes a diagonal across rows 0..30.
    if (y < 31) row[static_cast<std::size_t>(y)] = 'r';
    xpm.lines.push_back(row);
  }
  return xpm;
}

TEST(XpmReader, ReadsColoursAndTransparencyPixelByPixel) {
  IconImage image;
  ASSERT_EQ(ValidImage().Read(image), nullptr);
  EXPECT_EQ(image.rgb[At(0, 0)], 0xFF0000u);
  EXPECT_EQ(image.rgb[At(30, 30)], 0xFF0000u);
  // The red checks use upper-case hex digits, while the blue key's colour is written in lower
  // case.
  EXPECT_EQ(image.rgb[At(1, 0)], 0x0000FFu);  // lower-case hex digits
  EXPECT_EQ(image.rgb[At(0, 30)], 0x0000FFu);
  EXPECT_FALSE(image.transparent[At(5, 30)]);
  for (int x = 0; x < 32; ++x) {
    EXPECT_TRUE(image.transparent[At(x, 31)]) << x;
    // A transparent pixel is expected to have colour 0.
    EXPECT_EQ(image.rgb[At(x, 31)], 0u) << x;  // a transparent pixel has colour 0
  }
}

TEST(XpmReader, ReadsTwoCharactersPerPixel) {
  // The keys "ab" and "a " share their first character, so the reader must match both characters
  // of a key. "none" in lower case and mixed-case hex are accepted too.
  XpmText xpm{{"32 32 3 2", "   c none", "ab c #12Ab3f", "a  c #FFFFFF"}};
  for (int y = 0; y < 32; ++y) {
    std::string row;
    // Columns 0..15 use "ab". Columns 16..31 are white in rows 0..15 and transparent in rows
    // 16..31, which the last two checks sample on either side of row 16.
    for (int x = 0; x < 32; ++x) row += x < 16 ? "ab" : (y < 16 ? "a " : "  ");
    xpm.lines.push_back(row);
  }
  IconImage image;
  ASSERT_EQ(xpm.Read(image), nullptr);
  EXPECT_EQ(image.rgb[At(15, 31)], 0x12AB3Fu);
  EXPECT_EQ(image.rgb[At(16, 15)], 0xFFFFFFu);
  EXPECT_FALSE(image.transparent[At(16, 15)]);
  EXPECT_TRUE(image.transparent[At(16, 16)]);
}

TEST(XpmReader, RejectsWhatItDoesNotRead) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    const char* problem;
  };
  // l[2] is the red key's line and l[3] the blue one. l[10] is pixel row 6, and l[20][7] is column
  // 7 of pixel row 16. "32 x 31" also drops a row so the line count fits the new header, leaving
  // the size as the only fault. "key defined twice" must be reported even though the blue key is
  // then undefined.
  const Case cases[] = {
      {"no lines", [](auto& l) { l.clear(); }, "no header line"},
      {"hot spot in the header", [](auto& l) { l[0] = "32 32 3 1 0 0"; }, "header is not four counts"},
      {"word in the header", [](auto& l) { l[0] = "32 wide 3 1"; }, "header is not four counts"},
      {"negative count", [](auto& l) { l[0] = "32 32 -3 1"; }, "header is not four counts"},
      {"three counts", [](auto& l) { l[0] = "32 32 3"; }, "header is not four counts"},
      {"16 x 16", [](auto& l) { l[0] = "16 16 3 1"; }, "image is not 32 x 32"},
      {"32 x 31", [](auto& l) { l[0] = "32 31 3 1"; l.pop_back(); }, "image is not 32 x 32"},
      {"three characters per pixel", [](auto& l) { l[0] = "32 32 3 3"; }, "unsupported characters per pixel"},
      {"no characters per pixel", [](auto& l) { l[0] = "32 32 3 0"; }, "unsupported characters per pixel"},
      {"no colours", [](auto& l) { l[0] = "32 32 0 1"; }, "unsupported number of colours"},
      {"missing row", [](auto& l) { l.pop_back(); }, "wrong number of lines"},
      {"extension lines", [](auto& l) { l.push_back("XPMEXT ext"); }, "wrong number of lines"},
      {"colour by name", [](auto& l) { l[2] = "r c red"; }, "colour is neither #RRGGBB nor None"},
      {"short hex colour", [](auto& l) { l[2] = "r c #F00"; }, "colour is neither #RRGGBB nor None"},
      {"bad hex digit", [](auto& l) { l[2] = "r c #FG0000"; }, "colour is neither #RRGGBB nor None"},
      {"no colour value", [](auto& l) { l[2] = "r c"; }, "colour is neither #RRGGBB nor None"},
      {"monochrome context only", [](auto& l) { l[2] = "r m #000000"; }, "colour line without a colour"},
      {"second context", [](auto& l) { l[2] = "r c #FF0000 m #000000"; }, "colour line has more than one colour"},
      {"key defined twice", [](auto& l) { l[3] = "r c #0000FF"; }, "colour key defined twice"},
      {"short row", [](auto& l) { l[10].pop_back(); }, "pixel row of the wrong length"},
      {"long row", [](auto& l) { l[10] += "b"; }, "pixel row of the wrong length"},
      {"undefined key", [](auto& l) { l[20][7] = 'x'; }, "pixel with an undefined colour key"},
  };
  for (const Case& c : cases) {
    // A fresh valid text for each case keeps one spoil from leaking into the next.
    XpmText xpm = ValidImage();
    c.spoil(xpm.lines);
    IconImage image;
    const char* problem = xpm.Read(image);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_STREQ(problem, c.problem) << c.name;
  }
}

TEST(XpmReader, RejectsMissingLines) {
  const std::vector<std::string> valid = ValidImage().lines;
  for (std::size_t missing : {std::size_t{0}, std::size_t{2}, std::size_t{30}}) {
    std::vector<const char*> pointers;
    for (const std::string& line : valid) pointers.push_back(line.c_str());
    // A null pointer in place of the header (0), a colour line (2) or pixel row 26 (30) must be
    // reported as a problem.
    pointers[missing] = nullptr;
    IconImage image;
    EXPECT_NE(ReadXpmIcon(pointers, image), nullptr) << "line " << missing;
  }
}

}  // namespace
