// A window's device contexts: BeginPaint/EndPaint and GetDC/ReleaseDC.
#include "platform/windows/window_paint.h"

#include "platform/paint/window_dc.h"
#include "platform/windows/layer_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

namespace {

bool WindowExists(WindowHandle window) {
  Rect client{};
  return window != kNoWindow && GetClientRect(window, client);
}

}  // namespace

DeviceContext BeginPaint(WindowHandle window, PaintInfo& paint) {
  Rect client{};
  if (window == kNoWindow || !GetClientRect(window, client)) return 0;
  paint.dc = OpenDc(DcOrigin::kBeginPaint, window, &WindowFramebuffer(window));
  paint.paintRect = client;
  if (WindowRecord* record = FindWindow(window)) ++record->paintsOpen;
  // A window invalidated with erasing has its background erased first.
  if (WindowEraseWanted(window)) SendMessage(window, WM_ERASEBKGND, paint.dc, 0);
  return paint.dc;
}

bool EndPaint(WindowHandle window, const PaintInfo& paint) {
  if (!CloseDc(paint.dc, DcOrigin::kBeginPaint, window)) return false;
  if (WindowRecord* record = FindWindow(window); record != nullptr && record->paintsOpen > 0) --record->paintsOpen;
  if (!WindowExists(window)) return true;
  ValidateWindow(window);
  PresentWindow(window);
  return true;
}

DeviceContext GetDC(WindowHandle window) {
  if (!WindowExists(window)) return 0;
  return OpenDc(DcOrigin::kGetDC, window, &WindowFramebuffer(window));
}

bool ReleaseDC(WindowHandle window, DeviceContext dc) {
  if (!CloseDc(dc, DcOrigin::kGetDC, window)) return false;
  // Drawn during a paint, the pixels show with the paint's end: the screen
  // never shows a picture half painted.
  const WindowRecord* record = FindWindow(window);
  if (record != nullptr && record->paintsOpen == 0) PresentWindow(window);
  return true;
}
