// Painting a window: the device contexts that draw into a window's
// framebuffer (the drawing itself is paint/paint.h).
#pragma once

#include "platform/paint/paint.h"
#include "platform/types.h"

// What BeginPaint hands out: the paint device context and the area to paint
// (always the whole client area).
struct PaintInfo {
  DeviceContext dc = 0;
  Rect paintRect{};
};

// A window's device context draws into its framebuffer and starts like every
// device context (paint.h). Each returns 0 for a window that does not exist.
// BeginPaint has the background erased first when the window was invalidated
// with erasing.
DeviceContext BeginPaint(WindowHandle window, PaintInfo& paint);
// Ends a paint begun by BeginPaint: the window is valid again and its new
// pixels are shown. False (and nothing done) when `paint` is not a paint of the window.
bool EndPaint(WindowHandle window, const PaintInfo& paint);
DeviceContext GetDC(WindowHandle window);
// Releases a device context from GetDC and shows the window's new pixels;
// released during a paint of the window, they show at the paint's EndPaint.
bool ReleaseDC(WindowHandle window, DeviceContext dc);
