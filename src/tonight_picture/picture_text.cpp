// Text in the picture: cairo's own text (its "toy" interface, enough for
// one-line labels in a Latin script) in DejaVu Sans (Debian fonts-dejavu-core),
// or whatever sans-serif font fontconfig offers in its place.
#include <string>

#include "tonight_picture/picture_drawing.h"
#include "text/cp1252.h"

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

void ChooseFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        alpha);
}

double PictureTextWidth(cairo_t* cr, std::string_view text, double size, bool bold) {
  ChooseFont(cr, size, bold);
  const std::string utf8 = Cp1252ToUtf8(text);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

double ShowPictureText(cairo_t* cr, double x, double y, std::string_view text, double size, double align,
                       bool bold) {
  ChooseFont(cr, size, bold);
  const std::string utf8 = Cp1252ToUtf8(text);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, utf8.c_str(), &extents);
  cairo_move_to(cr, x - align * extents.x_advance, y);
  cairo_show_text(cr, utf8.c_str());
  cairo_new_path(cr);
  return extents.x_advance;
}
