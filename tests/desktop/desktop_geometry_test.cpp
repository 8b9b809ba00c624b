// Where the desktop puts the icon, its title and the windows beside it, on
// two monitors side by side (1024x768, and 800x600 to its right, leaving a
// corner below the second that lies on no monitor); and the changed part of
// a picture.
#include "platform/fltk/desktop_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Rect kLeft{0, 0, 1024, 768};
constexpr Rect kRight{1024, 0, 1824, 600};
const std::vector<Rect> kMonitors{kLeft, kRight};

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

// ---- Which monitor.

struct MonitorRow {
  const char* name;
  Rect rect;  // a point when 1 pixel
  Rect expected;
};

class MonitorTest : public ::testing::TestWithParam<MonitorRow> {};

TEST_P(MonitorTest, TheMonitorThatHoldsItOrTheNearest) {
  const MonitorRow& row = GetParam();
  const bool point = row.rect.right - row.rect.left == 1 && row.rect.bottom - row.rect.top == 1;
  const Rect& found = point ? AreaAt(kMonitors, Point{row.rect.left, row.rect.top}) : AreaNearest(kMonitors, row.rect);
  EXPECT_TRUE(Same(found, row.expected)) << Show(found);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorTest,
    ::testing::Values(MonitorRow{"PointOnTheFirst", {500, 700, 501, 701}, kLeft},
                      MonitorRow{"PointOnTheSecond", {1024, 0, 1025, 1}, kRight},
                      MonitorRow{"PointBelowTheSecond", {1500, 700, 1501, 701}, kRight},
                      MonitorRow{"PointLeftOfEverything", {-50, 300, -49, 301}, kLeft},
                      MonitorRow{"IconMostlyOnTheSecond", {1010, 100, 1046, 136}, kRight},
                      MonitorRow{"IconMostlyOnTheFirst", {1000, 100, 1036, 136}, kLeft},
                      MonitorRow{"IconOffEveryMonitorNearestTheSecond", {1500, 700, 1536, 736}, kRight},
                      MonitorRow{"IconFarBelowTheFirst", {100, 2000, 136, 2036}, kLeft}),
    RowName<MonitorRow>);

// ---- The icon and its title.

struct IconRow {
  const char* name;
  Rect area;
  Point wanted;
  int titleWidth, titleHeight;
  Rect icon, title;
  int iconSide = kIconSize;  // 72 at scale 2, its title's font twice as large
};

class IconPlaceTest : public ::testing::TestWithParam<IconRow> {};

TEST_P(IconPlaceTest, IconAndTitleWholeInTheArea) {
  const IconRow& row = GetParam();
  const IconPlacement place = PlaceIcon(row.area, row.wanted, row.titleWidth, row.titleHeight, row.iconSide);
  EXPECT_TRUE(Same(place.icon, row.icon)) << "icon " << Show(place.icon);
  EXPECT_TRUE(Same(place.title, row.title)) << "title " << Show(place.title);
}

// The title is centred beneath the icon, 1 pixel below it.
INSTANTIATE_TEST_SUITE_P(
    Places, IconPlaceTest,
    ::testing::Values(
        IconRow{"InsideStaysPut", kLeft, {200, 300}, 100, 14, {200, 300, 236, 336}, {168, 337, 268, 351}},
        IconRow{"PastTheLeftEdge", kLeft, {-18, 282}, 60, 14, {0, 282, 36, 318}, {0, 319, 60, 333}},
        IconRow{"PastTheTop", kLeft, {282, -18}, 60, 14, {282, 0, 318, 36}, {270, 37, 330, 51}},
        IconRow{"PastTheBottomKeepsRoomForTheTitle", kLeft, {282, 749}, 60, 28, {282, 703, 318, 739},
                {270, 740, 330, 768}},
        IconRow{"PastTheRightOfTheSecond", kRight, {1805, 282}, 144, 28, {1788, 282, 1824, 318},
                {1680, 319, 1824, 347}},
        IconRow{"WideTitleAtTheLeftEdge", kLeft, {10, 100}, 150, 14, {10, 100, 46, 136}, {0, 137, 150, 151}},
        IconRow{"NoTitle", kLeft, {500, 760}, 0, 0, {500, 732, 536, 768}, {518, 769, 518, 769}},
        IconRow{"AreaTooSmallKeepsTheTopLeft", {0, 0, 20, 20}, {5, 5}, 60, 14, {0, 0, 36, 36}, {0, 37, 60, 51}}),
    RowName<IconRow>);

// At scale 2 the icon is 72 x 72 and its title twice as large: kept whole
// on the monitor as at scale 1.
INSTANTIATE_TEST_SUITE_P(
    ScaledPlaces, IconPlaceTest,
    ::testing::Values(
        IconRow{"InsideStaysPut", kLeft, {200, 300}, 200, 28, {200, 300, 272, 372}, {136, 373, 336, 401}, 72},
        IconRow{"PastTheBottomKeepsRoomForTheTitle", kLeft, {282, 749}, 120, 28, {282, 667, 354, 739},
                {258, 740, 378, 768}, 72},
        IconRow{"PastTheRightOfTheSecond", kRight, {1805, 282}, 288, 56, {1752, 282, 1824, 354},
                {1536, 355, 1824, 411}, 72},
        IconRow{"PastTheLeftEdge", kLeft, {-30, 100}, 60, 28, {0, 100, 72, 172}, {6, 173, 66, 201}, 72}),
    RowName<IconRow>);

// ---- Windows placed by the window they belong to: dialogs beside the icon,
// message boxes centred on their dialog or icon; either moved onto the area.

using PlaceByAnchor = Point (*)(const Rect& area, const Rect& anchor, int width, int height);

struct AnchoredRow {
  const char* name;
  PlaceByAnchor place;
  Rect anchor;
  int width, height;
  Point expected;
};

void PrintTo(const AnchoredRow& row, std::ostream* out) { *out << row.name; }

class AnchoredTest : public ::testing::TestWithParam<AnchoredRow> {};

TEST_P(AnchoredTest, PlacedByItsAnchorAlwaysInside) {
  const AnchoredRow& row = GetParam();
  const Point place = row.place(kLeft, row.anchor, row.width, row.height);
  EXPECT_EQ(place.x, row.expected.x);
  EXPECT_EQ(place.y, row.expected.y);
}

// Right of the icon with the top edges level, else left of it.
INSTANTIATE_TEST_SUITE_P(
    Beside, AnchoredTest,
    ::testing::Values(AnchoredRow{"RoomOnTheRight", PlaceBeside, {200, 300, 236, 336}, 546, 426, {244, 300}},
                      AnchoredRow{"NoRoomOnTheRight", PlaceBeside, {900, 100, 936, 136}, 300, 230, {592, 100}},
                      AnchoredRow{"RoomOnNeitherSide", PlaceBeside, {500, 100, 536, 136}, 700, 200, {324, 100}},
                      AnchoredRow{"TooLowMovesUp", PlaceBeside, {200, 700, 236, 736}, 300, 230, {244, 538}}),
    RowName<AnchoredRow>);

INSTANTIATE_TEST_SUITE_P(
    CentredOn, AnchoredTest,
    ::testing::Values(
        AnchoredRow{"OnADialog", PlaceCentredOn, {244, 300, 702, 646}, 535, 104, {206, 421}},
        AnchoredRow{"OnTheIcon", PlaceCentredOn, {500, 300, 536, 336}, 300, 100, {368, 268}},
        AnchoredRow{"IconNearTheLeftEdge", PlaceCentredOn, {10, 300, 46, 336}, 300, 100, {0, 268}},
        AnchoredRow{"IconNearTheBottomRight", PlaceCentredOn, {980, 740, 1016, 768}, 300, 100, {724, 668}},
        AnchoredRow{"LargerThanTheArea", PlaceCentredOn, {400, 300, 436, 336}, 1200, 900, {0, 0}}),
    RowName<AnchoredRow>);

TEST(PlaceCentred, MiddleOfTheAreaOrItsCorner) {
  const Point middle = PlaceCentred(kRight, 200, 100);
  EXPECT_EQ(middle.x, 1024 + 300);
  EXPECT_EQ(middle.y, 250);
  const Point large = PlaceCentred(kRight, 1000, 1000);
  EXPECT_EQ(large.x, 1024);
  EXPECT_EQ(large.y, 0);
}

TEST(PlaceInside, MovedTheLeastOntoTheArea) {
  const Point moved = PlaceInside(kLeft, Point{900, -20}, 300, 100);
  EXPECT_EQ(moved.x, 724);
  EXPECT_EQ(moved.y, 0);
}

// ---- The changed part of a picture.

TEST(ChangedBox, NothingChangedIsEmpty) {
  const std::vector<PixelValue> picture(36 * 36, kOpaque);
  const Rect box = ChangedBox(picture, picture, 36, 36);
  EXPECT_TRUE(Same(box, Rect{0, 0, 0, 0})) << Show(box);
}

TEST(ChangedBox, SpansEveryChangedPixel) {
  const std::vector<PixelValue> before(36 * 36, kOpaque);
  std::vector<PixelValue> after = before;
  after[10 * 36 + 20] = kOpaque | 0xFF0000u;  // (20, 10)
  EXPECT_TRUE(Same(ChangedBox(before, after, 36, 36), Rect{20, 10, 21, 11}));
  after[26 * 36 + 13] = 0;                     // (13, 26) becomes see-through
  const Rect box = ChangedBox(before, after, 36, 36);
  EXPECT_TRUE(Same(box, Rect{13, 10, 21, 27})) << Show(box);
}

}  // namespace
