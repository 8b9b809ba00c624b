// The picture on its surfaces: the window's framebuffer (cairo draws straight
// into its pixels: both are 32-bit words 0xAARRGGBB), a PNG image, an SVG
// document.
#include "tonight_picture/tonight_picture.h"

#include <cairo-svg.h>

#include "tonight_picture/picture_drawing.h"

namespace {

// Lays the picture out for this size, paints the whole surface in the opaque background, then
// draws the eyepiece, the texts and the timeline in that order, each over what came before.
void DrawTonight(cairo_t* cr, const TonightScene& scene, int width, int height) {
  const TonightLayout layout = LayOutTonight(scene, width, height);
  SetColour(cr, picture_colour::kBackground);
  cairo_paint(cr);
  DrawEyepiece(cr, scene, layout);
  DrawInfo(cr, scene, layout);
  DrawTimeline(cr, scene, layout);
}

// Draws on the surface and lets it go; false when cairo failed.
bool DrawOn(cairo_surface_t* surface, const TonightScene& scene, int width, int height) {
  cairo_t* cr = cairo_create(surface);
  DrawTonight(cr, scene, width, height);
  // The context's status is read before it is destroyed, and the flush pushes any pending drawing
  // into the surface before the caller reads the pixels or writes the file.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// cairo's write callback: the closure is the std::string handed to cairo, and each chunk is
// appended to it in the order cairo writes them.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool PaintTonightPicture(const TonightScene& scene, Framebuffer& pixels) {
  const int width = pixels.Width();
  const int height = pixels.Height();
  // An empty framebuffer has nothing to draw, so it counts as success.
  if (width <= 0 || height <= 0) return true;
  const int stride = width * static_cast<int>(sizeof(PixelValue));
  // cairo draws straight into the framebuffer, so its stride for this width must equal the packed
  // row length; with a 4-byte PixelValue and width 100 both are 400 bytes, and any mismatch would
  // misplace rows.
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != stride) return false;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.Data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
  const bool drawn = DrawOn(surface, scene, width, height);
  cairo_surface_destroy(surface);
  return drawn;
}

bool EncodeTonightPicture(const TonightScene& scene, int width, int height, PictureFormat format,
                          std::string& bytes) {
  bytes.clear();
  if (width < 1 || height < 1 || width > kMostPictureSide || height > kMostPictureSide) return false;
  bool done = false;
  if (format == PictureFormat::kPng) {
    // RGB24 has no alpha channel.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    done = DrawOn(surface, scene, width, height) &&
           cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  } else {
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
    done = DrawOn(surface, scene, width, height);
    // The SVG surface writes the end of its document to the stream only on finish, so finishing
    // must come before its status is checked and before the bytes are complete.
    cairo_surface_finish(surface);
    done = done && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  }
  // Partial output is dropped, so on false the caller gets no bytes.
  if (!done) bytes.clear();
  return done;
}

// Inside the module itself the picture can be drawn, so there is no problem to report.
std::string TonightPictureProblem() { return {}; }
