// The item's conversions: menu labels into dbusmenu's mnemonic marks, and
// the picture into the pixmaps a StatusNotifierItem hands the panel.
#include "panel/panel_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One row per case: name becomes the test's suffix, label is menu text with "&" mnemonics, and
// expected is what DbusmenuLabel must return.
struct LabelCase {
  const char* name;
  const char* label;
  const char* expected;
};

// The rows pin the rule: "&x" becomes "_x", "&&" becomes one "&", a literal "_" doubles to "__",
// and a lone "&" at the end is dropped. For example, "&_x" gives "_" for the mark and then "__"
// for the underscore, so "___x". Multibyte UTF-8 passes through byte for byte.
const LabelCase kLabelCases[] = {
    {"Mnemonic", "&About Quorvale...", "_About Quorvale..."},
    {"MnemonicInside", "GRS &Transit Times", "GRS _Transit Times"},
    {"NoMnemonic", "Close", "Close"},
    {"Ampersand", "R&&D", "R&D"},
    {"Underscore", "under_score", "under__score"},
    {"MarkedUnderscore", "&_x", "___x"},
    {"LoneAmpersandAtTheEnd", "Tonight&", "Tonight"},
    {"Utf8Kept", "Jupiter \xC2\xB0 &Tonight", "Jupiter \xC2\xB0 _Tonight"},
    {"Empty", "", ""},
};

class DbusmenuLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DbusmenuLabels, MarkTheMnemonicAsDbusmenuDoes) {
  EXPECT_EQ(DbusmenuLabel(GetParam().label), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Labels, DbusmenuLabels, ::testing::ValuesIn(kLabelCases),
                         [](const auto& p) { return std::string(p.param.name); });

// 0xFF102030 splits into FF 10 20 30, with alpha first. The second pixel has alpha 0, so its
// colour 008080 is not kept and all four bytes come out zero.
TEST(Pixmaps, ArePixelsAsArgbInNetworkOrderWithSeeThroughPixelsZero) {
  const PanelPicture picture{2, 1, {0xFF102030u, 0x00008080u}};
  EXPECT_EQ(PixmapBytes(picture, 1), (std::vector<std::uint8_t>{0xFF, 0x10, 0x20, 0x30, 0, 0, 0, 0}));
}

// At scale 2 the 2x2 picture becomes 4x4, each source pixel filling a 2x2 block. Byte 3 of a pixel
// is its blue, which carries the pixel's number 1 to 4, and byte 0 is its alpha.
TEST(Pixmaps, AScaledPixmapHasEachPixelAsABlock) {
  const PanelPicture picture{2, 2, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}};
  const std::vector<std::uint8_t> bytes = PixmapBytes(picture, 2);
  ASSERT_EQ(bytes.size(), 4u * 4u * 4u);
  const int expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(bytes[static_cast<std::size_t>((y * 4 + x) * 4 + 3)], expected[y][x]) << x << "," << y;
      EXPECT_EQ(bytes[static_cast<std::size_t>((y * 4 + x) * 4)], 0xFF) << x << "," << y;
    }
  }
}

// Each case yields an empty vector rather than partial bytes: zero area, fewer pixels than width
// times height, a negative width, and a scale of 0.
TEST(Pixmaps, NothingForAPictureThatDoesNotAddUp) {
  struct Case {
    const char* name;
    PanelPicture picture;
    int scale;
  } const cases[] = {
      {"empty", {0, 0, {}}, 1},
      {"too few pixels", {2, 2, {0xFF000000u}}, 1},
      {"negative size", {-1, 2, {}}, 1},
      {"scale 0", {1, 1, {0xFF000000u}}, 0},
  };
  for (const Case& c : cases) EXPECT_TRUE(PixmapBytes(c.picture, c.scale).empty()) << c.name;
}

// Scale 2 is still offered at 64 pixels (128 doubled) but not at 72. A picture of size zero still
// gets scale 1.
TEST(Pixmaps, ThePictureIsOfferedAtTwiceItsSizeWhileThatStaysSmall) {
  EXPECT_EQ(PixmapScales(PanelPicture{36, 36, {}}), (std::vector<int>{1, 2}));
  EXPECT_EQ(PixmapScales(PanelPicture{64, 64, {}}), (std::vector<int>{1, 2}));
  EXPECT_EQ(PixmapScales(PanelPicture{72, 72, {}}), std::vector<int>{1});
  EXPECT_EQ(PixmapScales(PanelPicture{0, 0, {}}), std::vector<int>{1});
}

}  // namespace
