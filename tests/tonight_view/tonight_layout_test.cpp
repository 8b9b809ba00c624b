// The picture's layout: the orientations' mapping of the sky to pixels, a
// scale that keeps the moons in the eyepiece, parts that stay apart inside
// the picture at every size, and the timeline's time axis.
#include "tonight_view/tonight_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "scene_fixture.h"

namespace {

// Where one Jupiter radius east and one north are expected to land, in pixel radii from the
// eyepiece centre. Down is positive, because pixel rows grow downward, so north shown up is -1.
struct OrientationCase {
  const char* name;
  ViewOrientation orientation;
  double eastRight, eastDown;    // where one radius east lands, in radii of pixels
  double northRight, northDown;  // where one radius north lands
  friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

class Orientations : public ::testing::TestWithParam<OrientationCase> {};

// The mapping must be linear about the centre. The offset 2.5 east, 1.5 south lands at 2.5 times
// the east image minus 1.5 times the north image. For north-up that is x = centerX - 2.5r and y =
// centerY + 1.5r.
TEST_P(Orientations, EastAndNorthLandWhereTheEyepieceShowsThem) {
  const OrientationCase& c = GetParam();
  const TonightScene scene = HandMadeScene(c.orientation);
  const TonightLayout layout = LayOutTonight(scene, 800, 600);
  const double r = layout.pixelsPerRadius;
  const PixelPoint east = EyepiecePixel(layout, SkyOffset{1, 0}, c.orientation);
  const PixelPoint north = EyepiecePixel(layout, SkyOffset{0, 1}, c.orientation);
  EXPECT_DOUBLE_EQ(east.x, layout.centerX + c.eastRight * r);
  EXPECT_DOUBLE_EQ(east.y, layout.centerY + c.eastDown * r);
  EXPECT_DOUBLE_EQ(north.x, layout.centerX + c.northRight * r);
  EXPECT_DOUBLE_EQ(north.y, layout.centerY + c.northDown * r);
  const PixelPoint both = EyepiecePixel(layout, SkyOffset{2.5, -1.5}, c.orientation);
  EXPECT_DOUBLE_EQ(both.x, layout.centerX + (2.5 * c.eastRight - 1.5 * c.northRight) * r);
  EXPECT_DOUBLE_EQ(both.y, layout.centerY + (2.5 * c.eastDown - 1.5 * c.northDown) * r);
}

// North-up shows east to the left and north up. South-up turns both by 180 degrees. Mirrored keeps
// north up but puts east on the right.
INSTANTIATE_TEST_SUITE_P(Views, Orientations,
                         ::testing::Values(OrientationCase{"NorthUpEastLeft", ViewOrientation::kNorthUp, -1, 0, 0, -1},
                                           OrientationCase{"SouthUpTurned", ViewOrientation::kSouthUp, 1, 0, 0, 1},
                                           OrientationCase{"MirroredEastRight", ViewOrientation::kMirrored, 1, 0, 0, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

// A picture size in pixels to lay out.
struct SizeCase {
  const char* name;
  int width, height;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class Sizes : public ::testing::TestWithParam<SizeCase> {};

// Edges may touch: inner only fails when it passes outer on some side.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}
// Two rectangles that just share an edge count as apart, since Right and Bottom are compared with
// <=.
bool Apart(const PixelRect& a, const PixelRect& b) {
  return a.Right() <= b.left || b.Right() <= a.left || a.Bottom() <= b.top || b.Bottom() <= a.top;
}

// For each size, three things are checked. The three parts must lie pairwise apart inside the
// picture. The timeline's lanes must lie inside it, stacked in the order events, transits, chart,
// hours. The chart must stay taller than 40 pixels.
TEST_P(Sizes, ThePartsLieApartInsideThePictureAndTheMoonsInsideTheEyepiece) {
  const TonightScene scene = HandMadeScene();
  const TonightLayout layout = LayOutTonight(scene, GetParam().width, GetParam().height);
  const PixelRect picture{0, 0, static_cast<double>(GetParam().width), static_cast<double>(GetParam().height)};
  for (const PixelRect& part : {layout.eyepiece, layout.info, layout.timeline}) EXPECT_TRUE(Inside(part, picture));
  EXPECT_TRUE(Apart(layout.eyepiece, layout.info));
  EXPECT_TRUE(Apart(layout.eyepiece, layout.timeline));
  EXPECT_TRUE(Apart(layout.info, layout.timeline));
  for (const PixelRect& lane : {layout.timesLane, layout.eventLane, layout.transitLane, layout.chart, layout.hourLane}) {
    EXPECT_TRUE(Inside(lane, layout.timeline));
  }
  EXPECT_LE(layout.eventLane.Bottom(), layout.transitLane.top);
  EXPECT_LE(layout.transitLane.Bottom(), layout.chart.top);
  EXPECT_LE(layout.chart.Bottom(), layout.hourLane.top);
  EXPECT_GT(layout.chart.height, 40);
  // The moons' farthest reach stays inside the eyepiece, clear of its edges.
  for (const double east : {-scene.moonReach.east, scene.moonReach.east}) {
    for (const double north : {-scene.moonReach.north, scene.moonReach.north}) {
      const PixelPoint at = EyepiecePixel(layout, SkyOffset{east, north}, scene.orientation);
      EXPECT_GE(at.x, layout.eyepiece.left + 20);
      EXPECT_LE(at.x, layout.eyepiece.Right() - 20);
      EXPECT_GE(at.y, layout.eyepiece.top + 20);
      EXPECT_LE(at.y, layout.eyepiece.Bottom() - 20);
    }
  }
}

// The sizes run from the least the view accepts to a wide, short strip. 640 by 448 is 80 columns
// by 28 rows of 8 by 16 pixel cells.
INSTANTIATE_TEST_SUITE_P(Pictures, Sizes,
                         ::testing::Values(SizeCase{"Least", kTonightLeastWidth, kTonightLeastHeight},
                                           SizeCase{"Opening", 800, 600}, SizeCase{"Large", 1600, 1000},
                                           SizeCase{"Wide", 1900, 420}, SizeCase{"Terminal80x28", 640, 448}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LayoutScale, CloseMoonsMakeABigDiskThatStillLeavesSkyAround) {
  TonightScene scene = HandMadeScene();
  scene.moonReach = SkyOffset{0.5, 0.2};
  const TonightLayout layout = LayOutTonight(scene, 800, 600);
  EXPECT_LE(layout.pixelsPerRadius, 0.42 * layout.eyepiece.height / 2 + 1e-9);
  EXPECT_GT(layout.pixelsPerRadius, 40);
}

// At 50 by 30, below the least size, the layout must still give at least one pixel per radius and
// no part of negative width or height.
TEST(LayoutScale, ATinyPictureStillHasAPositiveScaleAndNoNegativeParts) {
  const TonightLayout layout = LayOutTonight(HandMadeScene(), 50, 30);
  EXPECT_GE(layout.pixelsPerRadius, 1);
  for (const PixelRect& part : {layout.eyepiece, layout.info, layout.timeline, layout.chart}) {
    EXPECT_GE(part.width, 0);
    EXPECT_GE(part.height, 0);
  }
}

// Noon maps to the chart's left edge and the next noon to its right edge. TimelineUt must undo
// TimelineX to within 1e-9 days at each sampled hour. Altitude 0 is the chart's bottom and 90 its
// top.
TEST(TimeAxis, TheNightRunsAcrossTheChartAndBackFromAnyPixel) {
  const TonightLayout layout = LayOutTonight(HandMadeScene(), 800, 600);
  EXPECT_DOUBLE_EQ(TimelineX(layout, kNoonUt), layout.chart.left);
  EXPECT_DOUBLE_EQ(TimelineX(layout, kNoonUt + 1), layout.chart.Right());
  for (const double hours : {0.0, 3.25, 12.0, 23.9}) {
    const double ut = kNoonUt + hours * kHour;
    EXPECT_NEAR(TimelineUt(layout, TimelineX(layout, ut)), ut, 1e-9) << hours;
  }
  EXPECT_DOUBLE_EQ(TimelineUt(layout, -100), kNoonUt);        // held at the ends
  EXPECT_DOUBLE_EQ(TimelineUt(layout, 10000), kNoonUt + 1);
  EXPECT_DOUBLE_EQ(AltitudeY(layout, 0), layout.chart.Bottom());
  EXPECT_DOUBLE_EQ(AltitudeY(layout, 90), layout.chart.top);
}

}  // namespace
