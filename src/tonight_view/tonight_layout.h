// Where the parts of the Tonight picture lie in a picture of width x height
// pixels, and the mappings between the scene's quantities and pixels: the
// eyepiece's centre and scale (a sky offset to a pixel, by the orientation),
// time to x on the timeline and back, altitude to y. Plain arithmetic, so the
// window's mouse, the command line's JSON and the renderers agree to the
// pixel.
//
//   +---------------------------+-----------+
//   | eyepiece: the sky around  | info: the |
//   | Jupiter, its moons        | cursor's  |
//   |                           | times ... |
//   +---------------------------+-----------+
//   | timeline: the night's times, event    |
//   | labels, transits, the altitude chart, |
//   | the hours                             |
//   +---------------------------------------+
//
// Pixels count from the picture's top-left corner, x to the right and y
// downwards; a pixel's centre lies at +0.5.
#pragma once

#include <cstdint>

#include "tonight/sky_offset.h"
#include "tonight/view_orientation.h"
#include "tonight_view/tonight_scene.h"

// The colour of the sky around the planet, 0xRRGGBB.
constexpr std::uint32_t kEyepieceSkyColour = 0x0B1026;

// The smallest picture the window keeps, pixels.
constexpr int kTonightLeastWidth = 640;
constexpr int kTonightLeastHeight = 420;

// Heights of the renderers' text lines, pixels.
constexpr double kLabelLineHeight = 13;  // the event lane's rows, the hours, small labels
constexpr double kInfoLineHeight = 17;   // the texts beside the view

struct PixelRect {
  double left = 0, top = 0, width = 0, height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool Contains(double x, double y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
};

struct PixelPoint {
  double x = 0, y = 0;
};

// A view of the sky around Jupiter in the picture: its centre and scale.
struct SkyView {
  double centerX = 0, centerY = 0;  // Jupiter's centre
  double pixelsPerRadius = 0;       // pixels to one equatorial radius of Jupiter
};

struct TonightLayout {
  int width = 0, height = 0;
  PixelRect eyepiece;     // the sky around the planet
  PixelRect info;         // the texts beside it
  PixelRect timeline;     // the whole timeline, its lanes and the altitude scale
  PixelRect timesLane;    // two lines: the Sun's times; Jupiter's and the observing windows
  PixelRect eventLane;    // the labels of the moons' events, eventRows rows
  int eventRows = 0;
  PixelRect transitLane;  // the spot's transits and their viewing windows
  PixelRect chart;        // Jupiter's altitude over day, twilight and night
  PixelRect hourLane;     // the local hours beneath the chart
  double centerX = 0, centerY = 0;  // Jupiter's centre
  double pixelsPerRadius = 0;       // pixels to one equatorial radius of Jupiter
  // When the moons stray so far that the disk is small, the disk enlarged in
  // a corner of the eyepiece that the line of the moons does not cross (its
  // spot and the shadows then show); an empty rectangle otherwise.
  PixelRect closeUp;
  SkyView closeUpView;
  double fromUt = 0, untilUt = 0;   // the time axis, Julian days UT: the night's span
};

TonightLayout LayOutTonight(const TonightScene& scene, int width, int height);

// Where an offset on the sky lands in a view, and in the eyepiece's own.
PixelPoint SkyPixel(const SkyView& view, const SkyOffset& offset, ViewOrientation orientation);
SkyView MainSkyView(const TonightLayout& layout);
PixelPoint EyepiecePixel(const TonightLayout& layout, const SkyOffset& offset, ViewOrientation orientation);

// Time across the chart: x of an instant, and the instant at x (kept inside
// the axis).
double TimelineX(const TonightLayout& layout, double ut);
double TimelineUt(const TonightLayout& layout, double x);

// The chart's altitude scale: 0 degrees at its bottom, 90 at its top.
constexpr double kChartTopAltitude = 90;
double AltitudeY(const TonightLayout& layout, double degrees);
