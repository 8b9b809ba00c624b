// Device contexts over a window's framebuffer, for the window layer: it opens
// them for BeginPaint and GetDC, closes them at EndPaint and ReleaseDC, and
// detaches them when their window goes away (they then draw nothing).
#pragma once

#include "platform/paint/framebuffer.h"
#include "platform/types.h"

enum class DcOrigin { kBeginPaint, kGetDC, kFramebuffer };

// A new device context drawing into `buffer`, which must stay where it is
// until the device context is closed or detached.
DeviceContext OpenDc(DcOrigin origin, WindowHandle window, Framebuffer* buffer);
// Closes a device context of the given origin and window; false if it is not one.
bool CloseDc(DeviceContext dc, DcOrigin origin, WindowHandle window);
// The window's open device contexts draw nothing any more.
void DetachDcsOf(WindowHandle window);
// Every window's open device contexts draw nothing any more.
void DetachAllWindowDcs();
