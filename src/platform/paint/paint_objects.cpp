// Stock brushes and pens, created pens, and selecting them into a device context.
#include <array>
#include <unordered_map>

#include "platform/paint/paint.h"
#include "platform/paint/paint_state.h"

namespace {

// Created pens are numbered from here on; stock objects are their index + 1.
constexpr GdiObject kFirstCreatedObject = 0x100;

// The handle is the index plus one, and FindTool maps handle h back to element h - 1, so the list
// below must stay in the order of the index constants.
DrawingTool StockTool(int index, ToolKind kind, bool visible, ColorRef colour) {
  return DrawingTool{static_cast<GdiObject>(index + 1), kind, visible, OpaquePixel(colour)};
}

const std::array<DrawingTool, NULL_PEN + 1>& StockTools() {
  static const std::array<DrawingTool, NULL_PEN + 1> tools = {
      StockTool(WHITE_BRUSH, ToolKind::kBrush, true, RGB(255, 255, 255)),
      StockTool(LTGRAY_BRUSH, ToolKind::kBrush, true, RGB(192, 192, 192)),
      StockTool(GRAY_BRUSH, ToolKind::kBrush, true, RGB(128, 128, 128)),
      StockTool(DKGRAY_BRUSH, ToolKind::kBrush, true, RGB(64, 64, 64)),
      StockTool(BLACK_BRUSH, ToolKind::kBrush, true, RGB(0, 0, 0)),
      StockTool(NULL_BRUSH, ToolKind::kBrush, false, RGB(0, 0, 0)),
      StockTool(WHITE_PEN, ToolKind::kPen, true, RGB(255, 255, 255)),
      StockTool(BLACK_PEN, ToolKind::kPen, true, RGB(0, 0, 0)),
      StockTool(NULL_PEN, ToolKind::kPen, false, RGB(0, 0, 0)),
  };
  return tools;
}

// Pens from CreatePen by handle, numbered from kFirstCreatedObject upward and never reused;
// IsStock takes 1 up to the stock count, so the two ranges stay apart while there are fewer than
// 0x100 stock tools.
struct CreatedObjects {
  std::unordered_map<GdiObject, DrawingTool> tools;
  GdiObject next = kFirstCreatedObject;
};

CreatedObjects& Created() {
  static CreatedObjects objects;
  return objects;
}

bool IsStock(GdiObject object) { return object >= 1 && object <= StockTools().size(); }

}  // namespace

const DrawingTool* FindTool(GdiObject object) {
  if (IsStock(object)) return &StockTools()[object - 1];
  const auto found = Created().tools.find(object);
  return found == Created().tools.end() ? nullptr : &found->second;
}

// Returns a copy, so each device context holds its own pen and brush.
DrawingTool DefaultPen() { return StockTools()[BLACK_PEN]; }
DrawingTool DefaultBrush() { return StockTools()[WHITE_BRUSH]; }

GdiObject GetStockObject(int index) {
  // Indexes outside the stock list give kNoObject.
  if (index < 0 || index > NULL_PEN) return kNoObject;
  return StockTools()[static_cast<std::size_t>(index)].handle;
}

GdiObject CreatePen(int style, int width, ColorRef colour) {
  // Only PS_SOLID and PS_NULL with width 0 or 1 are accepted; a PS_NULL pen is created invisible.
  if ((style != PS_SOLID && style != PS_NULL) || width < 0 || width > 1) return kNoObject;
  CreatedObjects& objects = Created();
  // The first pen created gets 0x100, the next 0x101.
  const GdiObject handle = objects.next++;
  objects.tools[handle] = DrawingTool{handle, ToolKind::kPen, style == PS_SOLID, OpaquePixel(colour)};
  return handle;
}

// Only created pens are erased, and a stock handle gives false; contexts that selected the pen
// keep drawing with their copy.
bool DeleteObject(GdiObject object) { return Created().tools.erase(object) == 1; }

GdiObject SelectObject(DeviceContext dc, GdiObject object) {
  DcRecord* record = FindDc(dc);
  const DrawingTool* tool = FindTool(object);
  if (record == nullptr || tool == nullptr) return kNoObject;
  // The tool's kind picks the slot, so selecting a brush leaves the pen alone; the replaced handle
  // is returned, or kNoObject for an unknown context or object.
  DrawingTool& slot = tool->kind == ToolKind::kPen ? record->pen : record->brush;
  const GdiObject previous = slot.handle;
  slot = *tool;
  return previous;
}
