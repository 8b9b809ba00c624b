// Device contexts: opening and closing them, their current position and text
// alignment, and the framebuffer each one draws into.
#include <unordered_map>

#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/paint_state.h"
#include "platform/window.h"

namespace {

struct DcTable {
  std::unordered_map<DeviceContext, DcRecord> records;
  DeviceContext next = 1;
};

DcTable& Dcs() {
  static DcTable table;
  return table;
}

// A window counts as existing when GetClientRect succeeds for it; the rectangle itself is thrown
// away.
bool WindowExists(WindowHandle window) {
  Rect client{};
  return window != kNoWindow && GetClientRect(window, client);
}

DeviceContext OpenDc(DcOrigin origin, WindowHandle window, Framebuffer* buffer) {
  DcTable& table = Dcs();
  // Numbers start at 1 and only grow, so a context never gets 0, which BeginPaint and GetDC return
  // on failure.
  const DeviceContext dc = table.next++;
  DcRecord& record = table.records[dc];
  record.origin = origin;
  record.window = window;
  record.buffer = buffer;
  record.pen = DefaultPen();
  record.brush = DefaultBrush();
  return dc;
}

// Closes a device context of the given origin and window; false if it is not one.
bool CloseDc(DeviceContext dc, DcOrigin origin, WindowHandle window) {
  const DcRecord* record = FindDc(dc);
  // Origin and window must both match, so a BeginPaint context cannot be closed by ReleaseDC or
  // DeleteDC, nor any context through another window.
  if (record == nullptr || record->origin != origin || record->window != window) return false;
  Dcs().records.erase(dc);
  return true;
}

}  // namespace

DcRecord* FindDc(DeviceContext dc) {
  const auto found = Dcs().records.find(dc);
  return found == Dcs().records.end() ? nullptr : &found->second;
}

// Window contexts are opened with a null buffer and their framebuffer is looked up on each call,
// so once the window is gone they draw nothing without being detached.
Framebuffer* DcTarget(const DcRecord& record) {
  if (record.origin == DcOrigin::kFramebuffer) return record.buffer;
  return WindowExists(record.window) ? &WindowFramebuffer(record.window) : nullptr;
}

DeviceContext BeginPaint(WindowHandle window, PaintInfo& paint) {
  Rect client{};
  // 0 for no window or one GetClientRect rejects; paintRect is the whole client area.
  if (window == kNoWindow || !GetClientRect(window, client)) return 0;
  paint.dc = OpenDc(DcOrigin::kBeginPaint, window, nullptr);
  paint.paintRect = client;
  // A window invalidated with erasing has its background erased first.
  if (WindowEraseWanted(window)) SendMessage(window, WM_ERASEBKGND, paint.dc, 0);
  return paint.dc;
}

bool EndPaint(WindowHandle window, const PaintInfo& paint) {
  // Closed first; if the window went away meanwhile the call still succeeds, but nothing is
  // validated or presented.
  if (!CloseDc(paint.dc, DcOrigin::kBeginPaint, window)) return false;
  if (!WindowExists(window)) return true;
  ValidateWindow(window);
  PresentWindow(window);
  return true;
}

DeviceContext GetDC(WindowHandle window) {
  if (!WindowExists(window)) return 0;
  return OpenDc(DcOrigin::kGetDC, window, nullptr);
}

bool ReleaseDC(WindowHandle window, DeviceContext dc) {
  // Releasing shows what was drawn, as EndPaint does, but leaves the window's invalid state alone.
  if (!CloseDc(dc, DcOrigin::kGetDC, window)) return false;
  if (WindowExists(window)) PresentWindow(window);
  return true;
}

DeviceContext CreateFramebufferDC(Framebuffer& buffer) {
  return OpenDc(DcOrigin::kFramebuffer, kNoWindow, &buffer);
}

bool DeleteDC(DeviceContext dc) { return CloseDc(dc, DcOrigin::kFramebuffer, kNoWindow); }

bool MoveTo(DeviceContext dc, int x, int y) {
  DcRecord* record = FindDc(dc);
  if (record == nullptr) return false;
  record->position = Point{x, y};
  return true;
}

bool GetCurrentPosition(DeviceContext dc, Point& position) {
  const DcRecord* record = FindDc(dc);
  if (record == nullptr) return false;
  position = record->position;
  return true;
}

unsigned SetTextAlign(DeviceContext dc, unsigned flags) {
  DcRecord* record = FindDc(dc);
  if (record == nullptr) return kTextAlignFailed;
  const unsigned previous = record->textAlign;
  // The new flags are stored without any check; the old ones are returned.
  record->textAlign = flags;
  return previous;
}
