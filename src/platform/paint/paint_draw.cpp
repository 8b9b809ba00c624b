// Rectangles, lines, text and the desktop erase, into a device context's
// framebuffer. Everything is clipped to the framebuffer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/paint/font.h"
#include "platform/paint/paint.h"
#include "platform/paint/paint_state.h"

namespace {

// The device space is limited to +-2^27 pixels, so that the line arithmetic
// below stays within 64 bits; coordinates beyond it are taken at the limit.
constexpr long long kCoordinateLimit = 1LL << 27;

long long Limit(long long value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

constexpr PixelValue kTextPixel = OpaquePixel(RGB(0, 0, 0));
constexpr PixelValue kTextBackgroundPixel = OpaquePixel(RGB(255, 255, 255));

Framebuffer* TargetOf(DeviceContext dc, DcRecord*& record) {
  record = FindDc(dc);
  return record == nullptr ? nullptr : DcTarget(*record);
}

// Sets a pixel given in 64-bit coordinates, if it lies in the buffer.
void Plot(Framebuffer& buffer, long long x, long long y, PixelValue pixel) {
  if (x < 0 || y < 0 || x >= buffer.Width() || y >= buffer.Height()) return;
  buffer.SetPixel(static_cast<int>(x), static_cast<int>(y), pixel);
}

// The pixels of the line from `from` towards `to`, end point left out, by
// Bresenham's rule: along the longer axis one pixel per step, the other
// coordinate rounded to nearest (halves away from the start). Only the steps
// that fall inside the buffer along the longer axis are visited.
void DrawLine(Framebuffer& buffer, long long x0, long long y0, long long x1, long long y1,
              PixelValue pixel) {
  const long long dx = x1 - x0;
  const long long dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return;
  const long long minorLength = xMajor ? std::llabs(dy) : std::llabs(dx);
  const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long majorStart = xMajor ? x0 : y0;
  const long long minorStart = xMajor ? y0 : x0;
  const long long majorSize = xMajor ? buffer.Width() : buffer.Height();

  // Steps i with 0 <= majorStart + majorSign * i < majorSize.
  long long first = 0;
  long long last = steps - 1;
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorSize - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorSize - 1));
    last = std::min(last, majorStart);
  }
  for (long long i = first; i <= last; ++i) {
    const long long major = majorStart + majorSign * i;
    const long long minor = minorStart + minorSign * ((2 * minorLength * i + steps) / (2 * steps));
    if (xMajor) Plot(buffer, major, minor, pixel);
    else Plot(buffer, minor, major, pixel);
  }
}

// The glyph's columns of `span` at (x, y), black on white, inside `clip` only.
void DrawGlyph(Framebuffer& buffer, long long x, long long y, const FontGlyph& glyph,
               GlyphSpan span, const Rect& clip) {
  for (int row = 0; row < kCharHeight; ++row) {
    const long long py = y + row;
    if (py < clip.top || py >= clip.bottom) continue;
    const unsigned bits = glyph.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < span.advance; ++column) {
      const long long px = x + column;
      if (px < clip.left || px >= clip.right) continue;
      const bool ink = (bits & (0x80u >> (span.first + column))) != 0;
      Plot(buffer, px, py, ink ? kTextPixel : kTextBackgroundPixel);
    }
  }
}

}  // namespace

bool Rectangle(DeviceContext dc, int left, int top, int right, int bottom) {
  DcRecord* record = nullptr;
  Framebuffer* buffer = TargetOf(dc, record);
  if (buffer == nullptr) return false;
  const int l = static_cast<int>(Limit(std::min(left, right)));
  const int r = static_cast<int>(Limit(std::max(left, right)));
  const int t = static_cast<int>(Limit(std::min(top, bottom)));
  const int b = static_cast<int>(Limit(std::max(top, bottom)));
  if (l == r || t == b) return true;

  if (!record->pen.visible) {
    if (record->brush.visible) buffer->FillRect(l, t, r, b, record->brush.pixel);
    return true;
  }
  if (record->brush.visible) buffer->FillRect(l + 1, t + 1, r - 1, b - 1, record->brush.pixel);
  const PixelValue edge = record->pen.pixel;
  buffer->FillRect(l, t, r, t + 1, edge);
  buffer->FillRect(l, b - 1, r, b, edge);
  buffer->FillRect(l, t, l + 1, b, edge);
  buffer->FillRect(r - 1, t, r, b, edge);
  return true;
}

bool LineTo(DeviceContext dc, int x, int y) {
  DcRecord* record = FindDc(dc);
  if (record == nullptr) return false;
  Framebuffer* buffer = DcTarget(*record);
  if (buffer != nullptr && record->pen.visible) {
    DrawLine(*buffer, Limit(record->position.x), Limit(record->position.y), Limit(x), Limit(y),
             record->pen.pixel);
  }
  record->position = Point{x, y};
  return buffer != nullptr;
}

int DrawText(DeviceContext dc, const char* text, int length, const Rect& rect, unsigned format) {
  static_cast<void>(format);
  DcRecord* record = nullptr;
  Framebuffer* buffer = TargetOf(dc, record);
  if (buffer == nullptr || text == nullptr) return 0;
  const std::string_view bytes =
      length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));

  const bool atCurrentPosition = (record->textAlign & TA_UPDATECP) != 0;
  const long long x = Limit(atCurrentPosition ? record->position.x : rect.left);
  const long long y = Limit(atCurrentPosition ? record->position.y : rect.top);
  long long cell = x;
  std::string shown;  // the characters that take room, for the buffer's text runs
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const GlyphSpan span = SystemGlyphSpan(byte);
    if (span.advance == 0) continue;
    if (cell < rect.right && cell + span.advance > rect.left) {
      if (const FontGlyph* glyph = SystemFontGlyph(byte)) DrawGlyph(*buffer, cell, y, *glyph, span, rect);
    }
    shown += c;
    cell += span.advance;
  }
  // The whole text is kept, also where the clip cut it off: a reader of the
  // runs wants what was meant, a line whose start is in sight.
  const bool startsInSight = x >= std::max(rect.left, 0) && x < std::min(rect.right, buffer->Width()) &&
                             y >= std::max(rect.top, 0) && y < std::min(rect.bottom, buffer->Height());
  if (!shown.empty() && startsInSight) {
    buffer->AddTextRun(TextRun{static_cast<int>(x), static_cast<int>(y), static_cast<int>(cell - x),
                               kCharHeight, std::move(shown)});
  }
  if (atCurrentPosition) record->position.x = static_cast<int>(Limit(cell));
  return kCharHeight;
}

void EraseToDesktop(DeviceContext dc) {
  DcRecord* record = nullptr;
  if (Framebuffer* buffer = TargetOf(dc, record)) buffer->Fill(kDesktopPixel);
}
