// Device contexts: opening and closing them, their current position and text
// alignment, and the framebuffer each one draws into.
#include <unordered_map>

#include "platform/paint/paint.h"
#include "platform/paint/paint_state.h"
#include "platform/paint/window_dc.h"

namespace {

// Every open device context's record, keyed by its handle; next starts at 1 and only grows, so a
// closed context's number is not given out again.
struct DcTable {
  std::unordered_map<DeviceContext, DcRecord> records;
  DeviceContext next = 1;
};

DcTable& Dcs() {
  static DcTable table;
  return table;
}

}  // namespace

DeviceContext OpenDc(DcOrigin origin, WindowHandle window, Framebuffer* buffer) {
  DcTable& table = Dcs();
  const DeviceContext dc = table.next++;
  // operator[] default-constructs the record, so position starts at (0, 0) and textAlign at
  // TA_LEFT | TA_TOP before the fields below are filled in.
  DcRecord& record = table.records[dc];
  record.origin = origin;
  record.window = window;
  record.buffer = buffer;
  record.pen = DefaultPen();
  record.brush = DefaultBrush();
  return dc;
}

bool CloseDc(DeviceContext dc, DcOrigin origin, WindowHandle window) {
  const DcRecord* record = FindDc(dc);
  // Origin and window must both match, so DeleteDC cannot close a BeginPaint or GetDC context, and
  // an unknown or already closed handle gives false.
  if (record == nullptr || record->origin != origin || record->window != window) return false;
  Dcs().records.erase(dc);
  return true;
}

void DetachDcsOf(WindowHandle window) {
  for (auto& [dc, record] : Dcs().records) {
    // Framebuffer contexts keep their buffer; window contexts get nullptr, so DcTarget yields
    // nullptr and drawing through them does nothing, while their records stay until they are
    // closed.
    if (record.origin != DcOrigin::kFramebuffer && record.window == window) record.buffer = nullptr;
  }
}

void DetachAllWindowDcs() {
  for (auto& [dc, record] : Dcs().records) {
    if (record.origin != DcOrigin::kFramebuffer) record.buffer = nullptr;
  }
}

DcRecord* FindDc(DeviceContext dc) {
  const auto found = Dcs().records.find(dc);
  // The pointer stays valid while the record is in the map, since inserting into an unordered_map
  // does not move its elements.
  return found == Dcs().records.end() ? nullptr : &found->second;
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
  // Any flags are stored as given; DrawText tests only the TA_UPDATECP bit.
  record->textAlign = flags;
  return previous;
}
