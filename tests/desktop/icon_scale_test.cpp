// The icon's scale on the desktop: asked for in the settings, or taken from
// the screen's density in the X resources.
#include "platform/fltk/icon_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fltk/desktop_geometry.h"

namespace {

struct DpiRow {
  const char* name;
  const char* resources;
  std::optional<double> expected;
};

class XftDpiTest : public ::testing::TestWithParam<DpiRow> {};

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

struct ScaleRow {
  const char* name;
  int asked;
  std::optional<double> dpi;
  int expected;
};

class IconScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(IconScaleTest, AskedElseFromTheDensity) {
  EXPECT_EQ(ChooseIconScale(GetParam().asked, GetParam().dpi), GetParam().expected);
}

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

// The icon at scale 2 (72 x 72) and its title in a font twice as large, on
// two monitors side by side: kept whole on the monitor as at scale 1.
struct ScaledPlaceRow {
  const char* name;
  Rect area;
  Point wanted;
  int titleWidth, titleHeight;
  Rect icon, title;
};

class ScaledIconPlaceTest : public ::testing::TestWithParam<ScaledPlaceRow> {};

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_P(ScaledIconPlaceTest, IconAndTitleWholeInTheArea) {
  const ScaledPlaceRow& row = GetParam();
  const IconPlacement place = PlaceIcon(row.area, row.wanted, row.titleWidth, row.titleHeight, 2 * kIconSize);
  EXPECT_TRUE(Same(place.icon, row.icon)) << place.icon.left << "," << place.icon.top;
  EXPECT_TRUE(Same(place.title, row.title)) << place.title.left << "," << place.title.top;
}

constexpr Rect kLeft{0, 0, 1024, 768};
constexpr Rect kRight{1024, 0, 1824, 600};

INSTANTIATE_TEST_SUITE_P(
    Places, ScaledIconPlaceTest,
    ::testing::Values(
        ScaledPlaceRow{"InsideStaysPut", kLeft, {200, 300}, 200, 28, {200, 300, 272, 372}, {136, 373, 336, 401}},
        ScaledPlaceRow{"PastTheBottomKeepsRoomForTheTitle", kLeft, {282, 749}, 120, 28, {282, 667, 354, 739},
                       {258, 740, 378, 768}},
        ScaledPlaceRow{"PastTheRightOfTheSecond", kRight, {1805, 282}, 288, 56, {1752, 282, 1824, 354},
                       {1536, 355, 1824, 411}},
        ScaledPlaceRow{"PastTheLeftEdge", kLeft, {-30, 100}, 60, 28, {0, 100, 72, 172}, {6, 173, 66, 201}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
