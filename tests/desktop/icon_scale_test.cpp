// The icon's scale on the desktop: asked for in the settings, or taken from
// the screen's density in the X resources.
#include "platform/fltk/icon_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the density table: a resource database as text and what XftDpiOf should read from it,
// if anything.
struct DpiRow {
  const char* name;
  // Lines of "name:" then blanks then a value, as the X resource database gives them; the rows use
  // a tab or a space after the colon, and the last line may lack its newline.
  const char* resources;
  // Empty when no usable density is found: the key is absent, spelled another way (Xft.dpiX,
  // Xterm.dpi), not a number, zero or negative.
  std::optional<double> expected;
};

class XftDpiTest : public ::testing::TestWithParam<DpiRow> {};

// The optionals are compared as a whole, so a found value must equal the row's double exactly,
// e.g. 120.5 for "120.5", and an empty result matches only std::nullopt.
TEST_P(XftDpiTest, ReadFromTheResourceDatabase) { EXPECT_EQ(XftDpiOf(GetParam().resources), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Resources, XftDpiTest,
    ::testing::Values(DpiRow{"AmongOthers", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0},
                      DpiRow{"LastLineWithoutEnd", "*background:\tgray\nXft.dpi: 144", 144.0},
                      DpiRow{"Fractional", "Xft.dpi:\t120.5\n", 120.5},
                      DpiRow{"LastEntryWins", "Xft.dpi:\t96\nXft.dpi:\t288\n", 288.0},
                      DpiRow{"Missing", "Xft.antialias:\t1\n", std::nullopt},
                      DpiRow{"Empty", "", std::nullopt},
                      DpiRow{"AnotherProgramsDpi", "Xterm.dpi:\t192\nXft.dpiX:\t192\n", std::nullopt},
                      DpiRow{"NotANumber", "Xft.dpi:\thigh\n", std::nullopt},
                      DpiRow{"Zero", "Xft.dpi:\t0\n", std::nullopt},
                      DpiRow{"Negative", "Xft.dpi:\t-192\n", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// One row for ChooseIconScale: the scale asked for in the settings, the screen's density if one
// was read, and the scale expected.
struct ScaleRow {
  const char* name;
  // Zero or negative means nothing was asked; 1 to 4 is taken as it is, and anything above 4
  // becomes 4, as 9 does.
  int asked;
  // Used only when nothing is asked: the density over 96, rounded down and held between 1 and 4,
  // e.g. 288 / 96 = 3, 144 / 96 = 1.5 gives 1, 1000 / 96 ≈ 10.4 gives 4, 72 / 96 = 0.75 gives 1.
  std::optional<double> dpi;
  int expected;
};

class IconScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(IconScaleTest, AskedElseFromTheDensity) {
  EXPECT_EQ(ChooseIconScale(GetParam().asked, GetParam().dpi), GetParam().expected);
}

// "AskedOne" at 288 dpi shows that an asked scale wins over the density; with nothing asked and no
// density the scale is 1.
INSTANTIATE_TEST_SUITE_P(
    Scales, IconScaleTest,
    ::testing::Values(ScaleRow{"AskedOne", 1, 288.0, 1}, ScaleRow{"AskedTwo", 2, std::nullopt, 2},
                      ScaleRow{"AskedFour", 4, 96.0, 4}, ScaleRow{"AskedTooMuchIsFour", 9, 96.0, 4},
                      ScaleRow{"NotAskedNoDensity", 0, std::nullopt, 1},
                      ScaleRow{"NegativeIsNotAsked", -3, 192.0, 2}, ScaleRow{"Dpi96", 0, 96.0, 1},
                      ScaleRow{"Dpi144RoundsDown", 0, 144.0, 1}, ScaleRow{"Dpi191RoundsDown", 0, 191.0, 1},
                      ScaleRow{"Dpi192", 0, 192.0, 2}, ScaleRow{"Dpi288", 0, 288.0, 3},
                      ScaleRow{"Dpi384", 0, 384.0, 4}, ScaleRow{"Dpi1000AtMostFour", 0, 1000.0, 4},
                      ScaleRow{"Dpi72AtLeastOne", 0, 72.0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
