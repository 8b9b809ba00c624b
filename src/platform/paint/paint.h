// Painting: device contexts over framebuffers, stock brushes and pens, solid pens, rectangles, lines, text in the system font and icons.
// Every operation clips to the framebuffer; nothing ever writes outside it.
//
// Colours are 0x00RRGGBB (RGB). Coordinates are pixels from the top-left of
// the client area, x to the right and y downwards. Rectangles cover
// left..right-1 and top..bottom-1; a line leaves out its end point.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/paint/framebuffer.h"
#include "platform/types.h"

using GdiObject = std::uint32_t;  // a pen or a brush; 0 names nothing
using IconHandle = std::uint32_t;  // 0 names no icon
using ColorRef = std::uint32_t;   // 0x00RRGGBB

constexpr GdiObject kNoObject = 0;
constexpr IconHandle kNoIcon = 0;

// A colour from its red, green and blue bytes (each taken modulo 256).
constexpr ColorRef RGB(int red, int green, int blue) {
  return (static_cast<ColorRef>(red & 0xFF) << 16) | (static_cast<ColorRef>(green & 0xFF) << 8) |
         static_cast<ColorRef>(blue & 0xFF);
}

// Stock objects: the system's own brushes and pens, never deleted.
enum StockObjectIndex : int {
  WHITE_BRUSH,
  LTGRAY_BRUSH,   // (192, 192, 192)
  GRAY_BRUSH,     // (128, 128, 128)
  DKGRAY_BRUSH,   // (64, 64, 64)
  BLACK_BRUSH,
  NULL_BRUSH,     // hollow: fills nothing
  WHITE_PEN,
  BLACK_PEN,
  NULL_PEN,       // draws nothing
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 1;

// Text alignment flags. Text is always placed by its top-left corner;
// TA_UPDATECP draws at the current position and moves it past the text.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned kTextAlignFailed = 0xFFFFFFFFu;

// Device contexts draw into a framebuffer. Every device context starts with
// WHITE_BRUSH, BLACK_PEN, the current position (0, 0) and the text alignment
// TA_LEFT | TA_TOP. A window's device contexts (BeginPaint, GetDC) belong to
// the window layer (windows/window_paint.h); this one draws into a
// framebuffer of the caller's, which must outlive it, for off-screen
// pictures and tests. DeleteDC ends it.
DeviceContext CreateFramebufferDC(Framebuffer& buffer);
bool DeleteDC(DeviceContext dc);

// Drawing objects. GetStockObject gives 0 for an index that is no stock object.
GdiObject GetStockObject(int index);
// A pen of style PS_SOLID or PS_NULL; width 0 and 1 both mean one pixel.
// Returns 0 for any other style or width.
GdiObject CreatePen(int style, int width, ColorRef colour);
// Deletes a pen made by CreatePen. A device context that still has it
// selected keeps drawing in its colour until another pen is selected.
// False for stock objects, unknown and already deleted handles.
bool DeleteObject(GdiObject object);
// Selects a pen or a brush and returns the one of the same kind it replaces;
// 0 (and nothing changed) when the device context or the object is unknown.
GdiObject SelectObject(DeviceContext dc, GdiObject object);

// The rectangle left..right-1, top..bottom-1: its edge pixels in the pen and
// the pixels inside them filled with the brush. With the null pen the brush
// fills the whole rectangle. Corners given in any order are put in order.
bool Rectangle(DeviceContext dc, int left, int top, int right, int bottom);
bool MoveTo(DeviceContext dc, int x, int y);
bool GetCurrentPosition(DeviceContext dc, Point& position);
// A one-pixel line in the pen from the current position to (x, y), the end
// point left out; the current position becomes (x, y).
bool LineTo(DeviceContext dc, int x, int y);

// Returns the previous alignment, or kTextAlignFailed for an unknown dc.
unsigned SetTextAlign(DeviceContext dc, unsigned flags);
// Draws `length` bytes of Windows-1252 text (-1: up to the terminating 0) on
// one line, black on white in the system font, clipped to `rect`. It is placed
// at the current position with TA_UPDATECP (which then moves past it), else
// at the top-left corner of `rect`. Control characters such as "\r" and "\n"
// take no room. `format` is accepted for the caller's sake; this single-line,
// left- and top-aligned form is the only one. The framebuffer keeps the text
// as a run (framebuffer.h) when its start lies inside the clip and the
// framebuffer. Returns the text's height in pixels, 0 on failure.
int DrawText(DeviceContext dc, const char* text, int length, const Rect& rect, unsigned format);

// Icons from the program's resources (AddIconResource), by name. A name is
// loaded once and shared; icons are never destroyed. 0 for an unknown name.
IconHandle LoadIcon(InstanceHandle instance, std::string_view name);
// Draws the 32 x 32 icon with its top-left corner at (x, y); its transparent
// pixels leave what lies beneath.
bool DrawIcon(DeviceContext dc, int x, int y, IconHandle icon);

// Fills the device context's whole framebuffer with see-through desktop
// pixels (alpha 0, the desktop colour): what the default handling of an
// icon's background erase paints.
void EraseToDesktop(DeviceContext dc);
