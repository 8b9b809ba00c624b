// The painting layer's own records, shared by its source files only.
#pragma once

#include "platform/paint/framebuffer.h"
#include "platform/paint/paint.h"
#include "platform/paint/window_dc.h"

enum class ToolKind { kPen, kBrush };

// A pen or a brush as it draws: a colour, or nothing at all.
struct DrawingTool {
  GdiObject handle = kNoObject;
  ToolKind kind = ToolKind::kPen;
  bool visible = true;
  PixelValue pixel = kOpaque;
};

struct DcRecord {
  DcOrigin origin = DcOrigin::kFramebuffer;
  WindowHandle window = kNoWindow;  // for kBeginPaint and kGetDC
  Framebuffer* buffer = nullptr;    // where it draws; nullptr once its window is gone
  DrawingTool pen;                  // copies of the selected objects
  DrawingTool brush;
  Point position{0, 0};
  unsigned textAlign = TA_LEFT | TA_TOP;
};

// The device context's record, or nullptr for an unknown handle.
DcRecord* FindDc(DeviceContext dc);
// Where the device context draws, or nullptr when its window is gone.
inline Framebuffer* DcTarget(const DcRecord& record) { return record.buffer; }
// The stock or created object, or nullptr for an unknown or deleted handle.
const DrawingTool* FindTool(GdiObject object);
// The tools a new device context starts with.
DrawingTool DefaultPen();
DrawingTool DefaultBrush();
