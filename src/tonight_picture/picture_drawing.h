// The parts of the Tonight picture, drawn on a cairo context whose user space
// is the picture's pixels. For the library's own files only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "tonight_view/tonight_layout.h"
#include "tonight_view/tonight_scene.h"

// Colours of the picture, 0xRRGGBB.
namespace picture_colour {
constexpr std::uint32_t kBackground = 0x161A24;
constexpr std::uint32_t kText = 0xD8DEE9;
constexpr std::uint32_t kDimText = 0x8A93A6;
constexpr std::uint32_t kDay = 0x5E7FAA;
constexpr std::uint32_t kTwilight = 0x3B4C74;
constexpr std::uint32_t kNight = 0x0F1630;
constexpr std::uint32_t kJupiter = 0xF4C95D;
constexpr std::uint32_t kObserving = 0x57C785;
constexpr std::uint32_t kSpot = 0xD0583A;
constexpr std::uint32_t kNow = 0xFFB347;
constexpr std::uint32_t kCursor = 0x7FDBFF;
constexpr std::uint32_t kZone = 0xE9DCC2;
constexpr std::uint32_t kBelt = 0xB4865E;
constexpr std::uint32_t kPolar = 0xB8A78E;
constexpr std::uint32_t kMoon = 0xF5F1E6;
constexpr std::uint32_t kShadow = 0x050505;
}  // namespace picture_colour

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1);

// Text in the picture's sans-serif font, `size` pixels; `text` is
// Windows-1252. Drawn with its baseline at y; `align` 0 left, 0.5 centred,
// 1 right of x. Returns its width.
double ShowPictureText(cairo_t* cr, double x, double y, std::string_view text, double size, double align = 0,
                bool bold = false);
double PictureTextWidth(cairo_t* cr, std::string_view text, double size, bool bold = false);

void DrawEyepiece(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout);
void DrawInfo(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout);
void DrawTimeline(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout);
