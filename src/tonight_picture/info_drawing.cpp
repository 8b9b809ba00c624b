// The texts beside the eyepiece: the night's date and site, the cursor's
// local time and UT, the central meridian (System II) and the spot, each
// moon's distance or why it is hidden, and the keys.
#include <string>

#include "moons/moon_events.h"
#include "sky/site.h"
#include "time/local_clock.h"
#include "tonight_picture/picture_drawing.h"
#include "tonight_view/tonight_texts.h"

namespace {

// Lines from the top of a column, each left out once it would pass `bottom`.
class Column {
 public:
  Column(cairo_t* cr, double left, double top, double width, double bottom)
      : cr_(cr), left_(left), y_(top), width_(width), bottom_(bottom) {}

  void Line(const std::string& text, double size, std::uint32_t colour, bool bold = false, double gap = 4) {
    if (y_ + size > bottom_) return;
    y_ += size;
    SetColour(cr_, colour);
    ShowPictureText(cr_, left_, y_, Fitted(text, size, bold), size, 0, bold);
    y_ += gap;
  }
  void Space(double pixels) { y_ += pixels; }

 private:
  // The text cut to the column's width, "..." at its end.
  std::string Fitted(std::string text, double size, bool bold) const {
    if (PictureTextWidth(cr_, text, size, bold) <= width_) return text;
    while (!text.empty() && PictureTextWidth(cr_, text + "...", size, bold) > width_) text.pop_back();
    return text + "...";
  }

  cairo_t* cr_;
  double left_, y_, width_, bottom_;
};

}  // namespace

void DrawInfo(cairo_t* cr, const TonightScene& scene, const TonightLayout& layout) {
  const PixelRect& r = layout.info;
  if (r.width <= 0 || r.height <= 0) return;
  using namespace picture_colour;
  // The keys at the bottom when the column has room for them beside the rest.
  constexpr double kKeysHeight = 30;
  constexpr double kRestHeight = 250;
  const bool keys = r.height >= kRestHeight + kKeysHeight;
  Column column(cr, r.left + 4, r.top, r.width - 8, r.Bottom() - (keys ? kKeysHeight : 0));
  const Tonight& night = scene.night;
  column.Line("Tonight", 16, kText, true);
  column.Line(std::string(WeekdayAbbrevs[WeekdayOf(night.date)]) + " " + FormatCalendarDate(night.date), 13, kText);
  if (night.site.site) {
    column.Line(night.site.name, 12, kDimText, false, 2);
    if (keys) column.Line(DescribeSite(*night.site.site), 12, kDimText);
  } else {
    column.Line(night.site.note.empty() ? "No site: the sky is unknown" : night.site.note, 12, kDimText);
  }
  column.Space(6);
  column.Line(LocalTimeText(scene.cursorUt) + (scene.cursorUt == scene.nowUt ? "  now" : ""), 20, kCursor, true);
  column.Line(UtTimeText(scene.cursorUt) + " UT", 13, kText, false, 3);
  column.Line(CentralMeridianText(scene.view), 13, kText, false, 3);
  column.Line(SpotText(scene.view), 13, scene.view.spot.facing ? kSpot : kDimText, false, 3);
  column.Line(OrientationName(scene.orientation), 12, kDimText);
  column.Space(4);
  for (const EyepieceMoon& moon : scene.view.moons) {
    column.Line(MoonStateText(moon), 12, moon.Hidden() ? kDimText : kText, false, 3);
  }
  if (!keys) return;
  SetColour(cr, kDimText);
  ShowPictureText(cr, r.left + 4, r.Bottom() - kKeysHeight + 11, "Left, Right: 10 min (Shift: 1 hour)", 11);
  ShowPictureText(cr, r.left + 4, r.Bottom() - kKeysHeight + 25, "Home: now   Esc: close", 11);
}
