#include "tonight_view/tonight_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 8;
// The timeline's share of the height, and its least height, pixels.
constexpr double kTimelineShare = 0.44;
constexpr double kTimelineLeast = 160;
// The info column's share of the width, and its bounds, pixels.
constexpr double kInfoShare = 0.3;
constexpr double kInfoLeast = 180;
constexpr double kInfoMost = 280;
// Room left of the chart for the altitude scale's labels.
constexpr double kScaleGutter = 34;
constexpr double kTransitLaneHeight = 14;
constexpr int kMostEventRows = 4;
// Room kept free around the moons in the eyepiece for their labels and the
// compass letters, pixels.
constexpr double kLabelRoomAcross = 30;
constexpr double kLabelRoomUpDown = 26;
// The scale fits the moons' reach, but at least this many radii either way
// (the disk and a little sky), and the disk never takes more than this share
// of the eyepiece's half height.
constexpr double kLeastReachAcross = 1.6;
constexpr double kLeastReachUpDown = 1.3;
constexpr double kMostDiskShare = 0.42;

// The close-up: its side's share of the eyepiece, its distance from the
// eyepiece's edges, its least side, the share of its side the disk takes
// across, and how much larger than the eyepiece's disk it must show it.
constexpr double kCloseUpHeightShare = 0.46;
constexpr double kCloseUpWidthShare = 0.32;
constexpr double kCloseUpMargin = 6;
constexpr double kCloseUpLeast = 70;
constexpr double kCloseUpDiskShare = 0.36;
constexpr double kCloseUpLeastEnlargement = 2.2;
constexpr double kPi = 3.14159265358979323846;

PixelRect MakeRect(double left, double top, double width, double height) {
  return PixelRect{left, top, std::max(0.0, width), std::max(0.0, height)};
}

// The close-up in the lower corner that the line of the moons (Jupiter's
// equator on the sky, turned by the orientation) leaves free: a line that
// falls to the right crosses the lower right, one that rises the lower left.
void PlaceCloseUp(const TonightScene& scene, TonightLayout& layout) {
  const PixelRect& e = layout.eyepiece;
  const double side = std::floor(std::min(e.height * kCloseUpHeightShare, e.width * kCloseUpWidthShare));
  const double enlarged = side * kCloseUpDiskShare;
  if (side < kCloseUpLeast || enlarged < kCloseUpLeastEnlargement * layout.pixelsPerRadius) return;
  const double p = scene.view.poleAngle * kPi / 180;
  const PictureOffset equator = OrientOffset(SkyOffset{std::cos(p), -std::sin(p)}, scene.orientation);
  const bool fallsRight = equator.right * equator.up < 0;  // up is toward the top, rows count down
  const double left = fallsRight ? e.left + kCloseUpMargin : e.Right() - kCloseUpMargin - side;
  layout.closeUp = MakeRect(left, e.Bottom() - kCloseUpMargin - side, side, side);
  layout.closeUpView = SkyView{std::round(left + side / 2), std::round(layout.closeUp.top + side / 2), enlarged};
}

}  // namespace

TonightLayout LayOutTonight(const TonightScene& scene, int width, int height) {
  TonightLayout layout;
  layout.width = std::max(0, width);
  layout.height = std::max(0, height);
  const double w = layout.width;
  const double h = layout.height;

  const double timelineHeight = std::min(std::max(kTimelineLeast, std::round(h * kTimelineShare)), h);
  const double topHeight = h - timelineHeight - 3 * kMargin;
  const double infoWidth = std::clamp(std::round(w * kInfoShare), kInfoLeast, kInfoMost);
  layout.eyepiece = MakeRect(kMargin, kMargin, w - 3 * kMargin - infoWidth, topHeight);
  layout.info = MakeRect(layout.eyepiece.Right() + kMargin, kMargin, infoWidth, topHeight);
  layout.timeline = MakeRect(kMargin, h - kMargin - timelineHeight, w - 2 * kMargin, timelineHeight);

  const PixelRect& t = layout.timeline;
  const double chartLeft = t.left + kScaleGutter;
  const double chartWidth = t.Right() - 6 - chartLeft;
  layout.timesLane = MakeRect(t.left, t.top, t.width, 2 * kLabelLineHeight);
  const double below = t.height - layout.timesLane.height;
  layout.eventRows = std::clamp(static_cast<int>(below * 0.3 / kLabelLineHeight), 1, kMostEventRows);
  layout.eventLane =
      MakeRect(chartLeft, layout.timesLane.Bottom() + 2, chartWidth, layout.eventRows * kLabelLineHeight);
  layout.transitLane = MakeRect(chartLeft, layout.eventLane.Bottom(), chartWidth, kTransitLaneHeight);
  layout.hourLane = MakeRect(chartLeft, t.Bottom() - kLabelLineHeight - 3, chartWidth, kLabelLineHeight + 3);
  const double chartTop = layout.transitLane.Bottom() + 2;
  layout.chart = MakeRect(chartLeft, chartTop, chartWidth, layout.hourLane.top - chartTop);

  const PixelRect& e = layout.eyepiece;
  layout.centerX = std::round(e.left + e.width / 2);
  layout.centerY = std::round(e.top + e.height / 2);
  const double across = std::max(0.0, e.width / 2 - kLabelRoomAcross);
  const double upDown = std::max(0.0, e.height / 2 - kLabelRoomUpDown);
  const double scale = std::min(across / std::max(scene.moonReach.east, kLeastReachAcross),
                                upDown / std::max(scene.moonReach.north, kLeastReachUpDown));
  layout.pixelsPerRadius = std::max(1.0, std::min(scale, kMostDiskShare * e.height / 2));
  PlaceCloseUp(scene, layout);

  layout.fromUt = scene.night.sky.span.fromUt;
  layout.untilUt = scene.night.sky.span.untilUt;
  return layout;
}

PixelPoint SkyPixel(const SkyView& view, const SkyOffset& offset, ViewOrientation orientation) {
  const PictureOffset turned = OrientOffset(offset, orientation);
  return PixelPoint{view.centerX + turned.right * view.pixelsPerRadius, view.centerY - turned.up * view.pixelsPerRadius};
}

SkyView MainSkyView(const TonightLayout& layout) {
  return SkyView{layout.centerX, layout.centerY, layout.pixelsPerRadius};
}

PixelPoint EyepiecePixel(const TonightLayout& layout, const SkyOffset& offset, ViewOrientation orientation) {
  return SkyPixel(MainSkyView(layout), offset, orientation);
}

double TimelineX(const TonightLayout& layout, double ut) {
  const double days = layout.untilUt - layout.fromUt;
  if (days <= 0) return layout.chart.left;
  return layout.chart.left + (ut - layout.fromUt) / days * layout.chart.width;
}

double TimelineUt(const TonightLayout& layout, double x) {
  if (layout.chart.width <= 0) return layout.fromUt;
  const double share = std::clamp((x - layout.chart.left) / layout.chart.width, 0.0, 1.0);
  return layout.fromUt + share * (layout.untilUt - layout.fromUt);
}

double AltitudeY(const TonightLayout& layout, double degrees) {
  return layout.chart.Bottom() - degrees / kChartTopAltitude * layout.chart.height;
}
