// The timeline of the night: local time across, from the local noon before to
// the local noon after. Above the chart the night's times, the moons' events
// as labelled marks (faint when they cannot be seen) and the spot's transits
// with their viewing windows; in the chart day, twilight and night as
// shading, the observing windows, Jupiter's altitude as a curve and the
// lowest altitude that counts; beneath it the hours; across it all the
// current time and the cursor.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sky/night.h"
#include "text/number_text.h"
#include "tonight_picture/picture_drawing.h"
#include "tonight_view/tonight_texts.h"

namespace {

using namespace picture_colour;

constexpr double kSmall = 11;  // label size, pixels
constexpr double kMinutesPerDay = 1440;
constexpr char kDegreeSign = '\xB0';

std::uint32_t SkyColour(double sunAltitude, double maxSunAltitude) {
  if (sunAltitude > kSunsetAltitude) return kDay;
  return sunAltitude > maxSunAltitude ? kTwilight : kNight;
}

void FillSpan(cairo_t* cr, const TonightLayout& layout, const PixelRect& lane, double fromUt, double untilUt) {
  const double left = std::max(lane.left, TimelineX(layout, fromUt));
  const double right = std::min(lane.Right(), TimelineX(layout, untilUt));
  if (right > left) cairo_rectangle(cr, left, lane.top, right - left, lane.height);
}

// Day, twilight and night, in runs of one colour.
void DrawSkyShading(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& chart = layout.chart;
  const std::vector<AltitudeSample>& samples = scene.altitudes;
  if (samples.size() < 2) {
    SetColour(cr, kTwilight, 0.5);
    cairo_rectangle(cr, chart.left, chart.top, chart.width, chart.height);
    cairo_fill(cr);
    return;
  }
  const double maxSun = scene.night.limits.MaxSunAltitude;
  std::size_t runStart = 0;
  for (std::size_t i = 1; i <= samples.size(); ++i) {
    const std::uint32_t colour = SkyColour(samples[runStart].sun, maxSun);
    if (i < samples.size() && SkyColour(samples[i].sun, maxSun) == colour) continue;
    // A run ends halfway between its last sample and the next one.
    const double from = runStart == 0 ? samples.front().ut : (samples[runStart - 1].ut + samples[runStart].ut) / 2;
    const double until = i == samples.size() ? samples.back().ut : (samples[i - 1].ut + samples[i].ut) / 2;
    SetColour(cr, colour);
    FillSpan(cr, layout, chart, from, until);
    cairo_fill(cr);
    runStart = i;
  }
}

void DrawAltitudeScale(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& chart = layout.chart;
  cairo_set_line_width(cr, 1);
  for (const int degrees : {0, 30, 60, 90}) {
    const double y = std::round(AltitudeY(layout, degrees)) + 0.5;
    SetColour(cr, kDimText);
    ShowPictureText(cr, chart.left - 4, y + 4, FormatInteger(degrees) + kDegreeSign, kSmall, 1);
    if (degrees == 0 || degrees == 90) continue;
    SetColour(cr, kText, 0.15);
    cairo_move_to(cr, chart.left, y);
    cairo_line_to(cr, chart.Right(), y);
    cairo_stroke(cr);
  }
  if (!scene.night.site.site) return;
  // The lowest altitude that counts.
  const double y = std::round(AltitudeY(layout, scene.night.limits.MinJupiterAltitude)) + 0.5;
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, kJupiter, 0.55);
  cairo_move_to(cr, chart.left, y);
  cairo_line_to(cr, chart.Right(), y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawObservingWindows(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& chart = layout.chart;
  const PixelRect strip{chart.left, chart.Bottom() - 4, chart.width, 4};
  for (const TimeSpan& window : scene.night.sky.observingWindows) {
    SetColour(cr, kObserving, 0.18);
    FillSpan(cr, layout, chart, window.fromUt, window.untilUt);
    cairo_fill(cr);
    SetColour(cr, kObserving);
    FillSpan(cr, layout, strip, window.fromUt, window.untilUt);
    cairo_fill(cr);
  }
}

void DrawJupiterCurve(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& chart = layout.chart;
  if (scene.altitudes.empty()) {
    SetColour(cr, kText);
    ShowPictureText(cr, chart.left + chart.width / 2, chart.top + chart.height / 2,
                    "No site: Jupiter's altitude is unknown", 12, 0.5);
    return;
  }
  cairo_save(cr);
  cairo_rectangle(cr, chart.left, chart.top, chart.width, chart.height);
  cairo_clip(cr);
  bool drawing = false;
  for (const AltitudeSample& sample : scene.altitudes) {
    const double x = TimelineX(layout, sample.ut);
    const double y = AltitudeY(layout, std::max(sample.jupiter, -5.0));
    if (drawing) {
      cairo_line_to(cr, x, y);
    } else {
      cairo_move_to(cr, x, y);
      drawing = true;
    }
  }
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kJupiter);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Each transit as a mark in its lane, its viewing window as a faint band and
// the part of it inside an observing window as a strong one.
void DrawTransits(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& lane = layout.transitLane;
  SetColour(cr, kDimText);
  ShowPictureText(cr, lane.left - 4, lane.top + 11, "GRS", kSmall, 1);
  const double half = scene.night.limits.SpotWindowMinutes / kMinutesPerDay;
  const PixelRect band{lane.left, lane.top + 3, lane.width, lane.height - 6};
  for (const TonightTransit& transit : scene.night.transits) {
    SetColour(cr, kSpot, 0.25);
    FillSpan(cr, layout, band, transit.ut - half, transit.ut + half);
    cairo_fill(cr);
    if (transit.sky.seen) {
      SetColour(cr, kSpot, 0.75);
      FillSpan(cr, layout, band, transit.sky.seen->fromUt, transit.sky.seen->untilUt);
      cairo_fill(cr);
    }
    const double x = TimelineX(layout, transit.ut);
    cairo_move_to(cr, x, lane.Bottom());
    cairo_line_to(cr, x - 5, lane.top);
    cairo_line_to(cr, x + 5, lane.top);
    cairo_close_path(cr);
    SetColour(cr, kSpot, transit.sky.seen ? 1.0 : 0.45);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x000000, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// The events' labels in the lane's rows: each in the first row where it
// clears the one before; a mark from it down to the chart.
void DrawEvents(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& lane = layout.eventLane;
  std::vector<double> rowEnds(static_cast<std::size_t>(std::max(1, layout.eventRows)), -1e9);
  cairo_set_line_width(cr, 1);
  for (const ObservedEvent& observed : scene.night.events) {
    const double x = std::round(TimelineX(layout, observed.event.jdUT)) + 0.5;
    if (x < lane.left || x > lane.Right()) continue;
    const double alpha = EventSeeable(observed) ? 1.0 : 0.35;
    const std::string label = EventLabel(observed.event);
    const double width = PictureTextWidth(cr, label, kSmall);
    // Near the right end a label reads leftward from its mark.
    const bool leftward = x + 3 + width > lane.Right();
    const double start = leftward ? x - 3 - width : x + 3;
    std::size_t row = 0;
    while (row < rowEnds.size() && rowEnds[row] > start) ++row;
    const bool labelled = row < rowEnds.size();
    const double top = lane.top + static_cast<double>(labelled ? row : rowEnds.size() - 1) * kLabelLineHeight;
    SetColour(cr, kText, alpha * 0.6);
    cairo_move_to(cr, x, top + 2);
    cairo_line_to(cr, x, layout.chart.top + layout.chart.height * 0.15);
    cairo_stroke(cr);
    if (!labelled) continue;
    rowEnds[row] = start + width + 6;
    SetColour(cr, kText, alpha);
    ShowPictureText(cr, start, top + kLabelLineHeight - 3, label, kSmall);
  }
}

// The whole local hours beneath the chart, every one, second, third ... as
// room allows.
void DrawHours(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& lane = layout.hourLane;
  const double hourWidth = layout.chart.width / std::max(1e-9, (layout.untilUt - layout.fromUt) * 24);
  const double labelWidth = PictureTextWidth(cr, "00", kSmall) + 8;
  int step = 1;
  for (const int candidate : {1, 2, 3, 4, 6, 12}) {
    step = candidate;
    if (candidate * hourWidth >= labelWidth) break;
  }
  cairo_set_line_width(cr, 1);
  for (const HourMark& mark : LocalHoursIn(scene.night.sky.span)) {
    const double x = std::round(TimelineX(layout, mark.ut)) + 0.5;
    SetColour(cr, kDimText);
    cairo_move_to(cr, x, layout.chart.Bottom());
    cairo_line_to(cr, x, layout.chart.Bottom() + (mark.hour % step == 0 ? 4 : 2));
    cairo_stroke(cr);
    if (mark.hour % step != 0) continue;
    ShowPictureText(cr, x, lane.Bottom() - 2, FormatPadded(mark.hour, 2), kSmall, 0.5);
  }
}

void DrawNowAndCursor(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& chart = layout.chart;
  const double top = layout.eventLane.top;
  if (scene.night.sky.span.Contains(scene.nowUt)) {
    const double x = std::round(TimelineX(layout, scene.nowUt)) + 0.5;
    SetColour(cr, kNow);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, chart.Bottom());
    cairo_stroke(cr);
  }
  const double x = TimelineX(layout, scene.cursorUt);
  SetColour(cr, kCursor);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x, chart.Bottom());
  cairo_stroke(cr);
  cairo_move_to(cr, x, chart.Bottom() - 6);
  cairo_line_to(cr, x - 6, chart.Bottom() + 3);
  cairo_line_to(cr, x + 6, chart.Bottom() + 3);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Its time in a box at the chart's top, on the side with room.
  const std::string text = LocalTimeText(scene.cursorUt);
  const double width = PictureTextWidth(cr, text, kSmall, true) + 8;
  const double left = x + 4 + width <= chart.Right() ? x + 4 : x - 4 - width;
  cairo_rectangle(cr, left, chart.top + 2, width, kLabelLineHeight + 2);
  SetColour(cr, kBackground, 0.85);
  cairo_fill(cr);
  SetColour(cr, kCursor);
  ShowPictureText(cr, left + 4, chart.top + kLabelLineHeight, text, kSmall, 0, true);
}

void DrawTimes(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& lane = layout.timesLane;
  std::string second = JupiterTimesLine(scene);
  const std::string windows = ObservingWindowsLine(scene);
  if (!windows.empty()) second += (second.empty() ? "" : ";  ") + windows;
  SetColour(cr, kText);
  ShowPictureText(cr, lane.left, lane.top + kLabelLineHeight - 3, SunTimesLine(scene), kSmall);
  ShowPictureText(cr, lane.left, lane.top + 2 * kLabelLineHeight - 3, second, kSmall);
}

}  // namespace

void DrawTimeline(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  if (layout.chart.width <= 0 || layout.chart.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, layout.timeline.left, layout.timeline.top, layout.timeline.width, layout.timeline.height);
  cairo_clip(cr);
  DrawTimes(cr, scene, layout);
  DrawSkyShading(cr, scene, layout);
  DrawAltitudeScale(cr, scene, layout);
  DrawObservingWindows(cr, scene, layout);
  DrawJupiterCurve(cr, scene, layout);
  DrawTransits(cr, scene, layout);
  DrawEvents(cr, scene, layout);
  DrawHours(cr, scene, layout);
  DrawNowAndCursor(cr, scene, layout);
  cairo_restore(cr);
}
