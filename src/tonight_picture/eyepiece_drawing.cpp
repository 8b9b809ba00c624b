// The eyepiece: Jupiter's oblate disk turned by its pole's position angle and
// the view's orientation, its main belts and zones, the Great Red Spot where
// it lies (on the disk only on the hemisphere facing the Earth, foreshortened
// toward the limb), the moons' shadows on the disk, the four moons labelled
// with their distances (hidden ones as dashed rings), the disk enlarged in
// a corner when the moons' reach makes it small, and the compass.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "moons/moon_events.h"
#include "text/number_text.h"
#include "tonight_picture/picture_drawing.h"
#include "tonight_view/tonight_texts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// Bands of the disk, planetographic latitudes in degrees, north positive:
// typical places of the main belts and of the polar regions (J.H. Rogers,
// The Giant Planet Jupiter, Cambridge 1995); the zones between are the
// disk's own colour.
struct Band {
  double fromLatitude, toLatitude;
  std::uint32_t colour;
  double alpha;
};
constexpr std::array<Band, 6> kBands{{
    {40, 90, picture_colour::kPolar, 0.9},    // north polar region
    {24, 31, picture_colour::kBelt, 0.45},    // North Temperate Belt
    {7, 18, picture_colour::kBelt, 0.95},     // North Equatorial Belt
    {-20, -7, picture_colour::kBelt, 0.9},    // South Equatorial Belt
    {-33, -26, picture_colour::kBelt, 0.45},  // South Temperate Belt
    {-90, -40, picture_colour::kPolar, 0.9},  // south polar region
}};

// The spot's half-length along the equator and half-width, equatorial radii:
// about 14 000 by 11 000 km, roughly its size in the 2020s.
constexpr double kSpotHalfLength = 0.10;
constexpr double kSpotHalfWidth = 0.075;

// The moons' radii, km (IAU mean radii), as equatorial radii of Jupiter
// (71492 km): the size of their disks and shadows at large scales.
constexpr std::array<double, 4> kMoonRadius{1821.6 / 71492, 1560.8 / 71492, 2631.2 / 71492, 2410.3 / 71492};
constexpr double kLeastMoonDot = 2.8;  // pixels
constexpr double kLeastShadowDot = 2.4;
constexpr double kLabelSize = 11;

PixelPoint Minus(PixelPoint a, PixelPoint b) { return PixelPoint{a.x - b.x, a.y - b.y}; }

// The disk's own frame: u along Jupiter's equator, v toward its north pole,
// in equatorial radii, mapped to the picture's pixels.
struct DiskFrame {
  SkyOffset uAxis, vAxis;  // on the sky
  cairo_matrix_t toPixels{};
};

DiskFrame FrameOf(const TonightScene& scene, const SkyView& sky) {
  DiskFrame frame;
  const double p = scene.view.poleAngle * kDegree;
  frame.uAxis = SkyOffset{std::cos(p), -std::sin(p)};
  frame.vAxis = SkyOffset{std::sin(p), std::cos(p)};
  const PixelPoint centre{sky.centerX, sky.centerY};
  const PixelPoint u = Minus(SkyPixel(sky, frame.uAxis, scene.orientation), centre);
  const PixelPoint v = Minus(SkyPixel(sky, frame.vAxis, scene.orientation), centre);
  cairo_matrix_init(&frame.toPixels, u.x, u.y, v.x, v.y, centre.x, centre.y);
  return frame;
}

double Along(const SkyOffset& offset, const SkyOffset& axis) {
  return offset.east * axis.east + offset.north * axis.north;
}

void DiskPath(cairo_t* cr, double polarRadius) {
  cairo_save(cr);
  cairo_scale(cr, 1, polarRadius);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void DrawDisk(cairo_t* cr, const TonightScene& scene, const DiskFrame& frame) {
  const EyepieceView& view = scene.view;
  const double polar = view.polarRadius;
  cairo_save(cr);
  cairo_transform(cr, &frame.toPixels);
  DiskPath(cr, polar);
  cairo_clip_preserve(cr);
  SetColour(cr, picture_colour::kZone);
  cairo_fill(cr);
  for (const Band& band : kBands) {
    const double from = polar * std::sin(band.fromLatitude * kDegree);
    const double to = polar * std::sin(band.toLatitude * kDegree);
    cairo_rectangle(cr, -1, from, 2, to - from);
    SetColour(cr, band.colour, band.alpha);
    cairo_fill(cr);
  }
  const EyepieceSpot& spot = view.spot;
  if (spot.facing) {
    cairo_save(cr);
    cairo_translate(cr, Along(spot.place, frame.uAxis), Along(spot.place, frame.vAxis));
    cairo_scale(cr, kSpotHalfLength * std::max(spot.foreshortening, 0.12), kSpotHalfWidth * polar);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, picture_colour::kSpot);
    cairo_fill(cr);
  }
  // Limb darkening: the disk dims toward its edge.
  cairo_save(cr);
  cairo_scale(cr, 1, polar);
  cairo_pattern_t* limb = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(limb, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(limb, 0.65, 0, 0, 0, 0.06);
  cairo_pattern_add_color_stop_rgba(limb, 1, 0, 0, 0, 0.5);
  cairo_set_source(cr, limb);
  cairo_paint(cr);
  cairo_pattern_destroy(limb);
  cairo_restore(cr);
  cairo_restore(cr);
}

double DotRadius(const SkyView& sky, int moon, double least) {
  return std::max(least, kMoonRadius[static_cast<std::size_t>(moon - 1)] * sky.pixelsPerRadius);
}

void DrawShadows(cairo_t* cr, const TonightScene& scene, const SkyView& sky) {
  for (const EyepieceMoon& moon : scene.view.moons) {
    if (!moon.shadow) continue;
    const PixelPoint at = SkyPixel(sky, *moon.shadow, scene.orientation);
    cairo_arc(cr, at.x, at.y, DotRadius(sky, moon.moon, kLeastShadowDot), 0, 2 * kPi);
    SetColour(cr, picture_colour::kShadow, 0.95);
    cairo_fill(cr);
  }
}

void DrawMoon(cairo_t* cr, const EyepieceMoon& moon, PixelPoint at, double radius) {
  cairo_arc(cr, at.x, at.y, radius, 0, 2 * kPi);
  if (moon.Hidden()) {
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    SetColour(cr, picture_colour::kDimText, 0.8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  SetColour(cr, picture_colour::kMoon);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, 0x000000, 0.6);
  cairo_stroke(cr);
}

std::string MoonLabel(const EyepieceMoon& moon) {
  const std::string name = MoonName(moon.moon);
  if (moon.behindDisk) return name + " behind";
  if (moon.inShadow) return name + " eclipsed";
  return name + " " + FormatFixed(moon.distance, 1);
}

struct LabelBox {
  double left, top, right, bottom;
  bool Overlaps(const LabelBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// The moons' labels, each above its moon, else below, else further out,
// wherever it covers neither a moon nor the disk nor the close-up nor a
// label placed before, and inside the eyepiece; then the moons over them, so
// that nothing hides a moon.
void DrawMoons(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const SkyView sky = MainSkyView(layout);
  std::vector<const EyepieceMoon*> order;
  for (const EyepieceMoon& moon : scene.view.moons) order.push_back(&moon);
  const auto pixelOf = [&](const EyepieceMoon* moon) { return SkyPixel(sky, moon->place, scene.orientation); };
  std::sort(order.begin(), order.end(),
            [&](const EyepieceMoon* a, const EyepieceMoon* b) { return pixelOf(a).x < pixelOf(b).x; });
  const double disk = layout.pixelsPerRadius;
  const PixelRect& close = layout.closeUp;
  std::vector<LabelBox> placed{
      LabelBox{layout.centerX - disk, layout.centerY - disk, layout.centerX + disk, layout.centerY + disk},
      LabelBox{close.left, close.top, close.Right(), close.Bottom()}};
  for (const EyepieceMoon* moon : order) {
    const PixelPoint at = pixelOf(moon);
    const double radius = DotRadius(sky, moon->moon, kLeastMoonDot);
    placed.push_back(LabelBox{at.x - radius, at.y - radius, at.x + radius, at.y + radius});
  }
  const PixelRect& e = layout.eyepiece;
  for (const EyepieceMoon* moon : order) {
    const PixelPoint at = pixelOf(moon);
    const double radius = DotRadius(sky, moon->moon, kLeastMoonDot);
    const std::string label = MoonLabel(*moon);
    const double width = PictureTextWidth(cr, label, kLabelSize);
    // Centred on the moon, but whole inside the eyepiece.
    const double left = std::clamp(at.x - width / 2, e.left + 2, std::max(e.left + 2, e.Right() - 2 - width));
    const double step = kLabelSize + 2;
    const std::array<double, 4> baselines{at.y - radius - 4, at.y + radius + kLabelSize + 2,
                                          at.y - radius - 4 - step, at.y + radius + kLabelSize + 2 + step};
    const auto boxAt = [&](double baseline) { return LabelBox{left, baseline - kLabelSize, left + width, baseline + 2}; };
    double baseline = baselines[0];
    for (const double candidate : baselines) {
      const LabelBox box = boxAt(candidate);
      if (std::none_of(placed.begin(), placed.end(), [&](const LabelBox& other) { return box.Overlaps(other); })) {
        baseline = candidate;
        break;
      }
    }
    placed.push_back(boxAt(baseline));
    SetColour(cr, moon->Hidden() ? picture_colour::kDimText : picture_colour::kText);
    ShowPictureText(cr, left, baseline, label, kLabelSize);
  }
  for (const EyepieceMoon* moon : order) DrawMoon(cr, *moon, pixelOf(moon), DotRadius(sky, moon->moon, kLeastMoonDot));
}

// The disk enlarged, with its spot, the shadows and the moons before it.
void DrawCloseUp(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& r = layout.closeUp;
  if (r.width <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.width, r.height);
  cairo_clip_preserve(cr);
  SetColour(cr, kEyepieceSkyColour);
  cairo_fill(cr);
  const SkyView& sky = layout.closeUpView;
  DrawDisk(cr, scene, FrameOf(scene, sky));
  DrawShadows(cr, scene, sky);
  for (const EyepieceMoon& moon : scene.view.moons) {
    DrawMoon(cr, moon, SkyPixel(sky, moon.place, scene.orientation), DotRadius(sky, moon.moon, kLeastMoonDot));
  }
  cairo_restore(cr);
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.width - 1, r.height - 1);
  cairo_set_line_width(cr, 1);
  SetColour(cr, picture_colour::kDimText, 0.6);
  cairo_stroke(cr);
}

// E and W, N and S at the eyepiece's edges, where the orientation puts them.
void DrawCompass(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& e = layout.eyepiece;
  const bool eastLeft = EyepiecePixel(layout, SkyOffset{1, 0}, scene.orientation).x < layout.centerX;
  const bool northUp = EyepiecePixel(layout, SkyOffset{0, 1}, scene.orientation).y < layout.centerY;
  SetColour(cr, picture_colour::kDimText);
  const double y = layout.centerY + 5;
  ShowPictureText(cr, e.left + 8, y, eastLeft ? "E" : "W", 13, 0, true);
  ShowPictureText(cr, e.Right() - 8, y, eastLeft ? "W" : "E", 13, 1, true);
  ShowPictureText(cr, layout.centerX, e.top + 17, northUp ? "N" : "S", 13, 0.5, true);
  ShowPictureText(cr, layout.centerX, e.Bottom() - 7, northUp ? "S" : "N", 13, 0.5, true);
}

}  // namespace

void DrawEyepiece(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& e = layout.eyepiece;
  if (e.width <= 0 || e.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, e.left, e.top, e.width, e.height);
  cairo_clip(cr);
  SetColour(cr, kEyepieceSkyColour);
  cairo_paint(cr);
  const SkyView sky = MainSkyView(layout);
  DrawDisk(cr, scene, FrameOf(scene, sky));
  DrawShadows(cr, scene, sky);
  DrawCloseUp(cr, scene, layout);
  DrawMoons(cr, scene, layout);
  DrawCompass(cr, scene, layout);
  cairo_restore(cr);
}
