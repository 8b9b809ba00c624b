// Snapshots of the icon and the status page, painted into a window of their
// own on the current device (the null device unless another is installed).
#include "display/snapshot.h"

#include <string_view>

#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "display/status_page.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"
#include "resources/icons.h"
#include "shell/shell_state.h"

namespace {

constexpr std::string_view kSnapshotClass = "QuorvaleSnapshot";

// The main window's restored geometry; minimised it is the icon.
constexpr int kRestoredLeft = 125;
constexpr int kRestoredTop = 225;
constexpr int kRestoredWidth = kStatusPageWidth;
constexpr int kRestoredHeight = kStatusPageHeight;

// The largest enlargement written: a 450 x 125 page at 64x is already 115 MB.
constexpr int kMaxScale = 64;

bool AnyMarkPen() {
  for (GdiObject pen : MarkPens) {
    if (pen != kNoObject) return true;
  }
  return false;
}

}  // namespace

bool PaintSnapshot(bool restored, Framebuffer& picture, std::string& error) {
  RegisterIconResources();
  // A class left over from an earlier snapshot is fine: the window needs only its name.
  RegisterClass(WindowClass{kSnapshotClass, 0, DefWindowProc, AppInstance, IDC_ARROW, 0});
  const std::uint32_t style = WS_OVERLAPPED | (restored ? 0u : WS_MINIMIZE);
  const WindowHandle window = CreateWindow(kSnapshotClass, "", style, kRestoredLeft, kRestoredTop,
                                           kRestoredWidth, kRestoredHeight, kNoWindow, AppInstance);
  if (window == kNoWindow) {
    error = "no window could be made to paint the snapshot in";
    return false;
  }
  const int savedSizeState = WindowSizeState;
  WindowSizeState = restored ? 0 : 1;
  // The program's own pens when it has them; the command-line tool has none.
  const bool borrowedPens = !AnyMarkPen();
  if (borrowedPens) CreateMarkPens();

  PaintMainWindow(window);
  picture = WindowFramebuffer(window);

  if (borrowedPens) DeleteMarkPens();
  WindowSizeState = savedSizeState;
  DestroyWindow(window);
  UnregisterClass(kSnapshotClass, AppInstance);
  return true;
}

bool WriteSnapshotPng(const std::string& path, bool restored, int scale, std::string& error) {
  if (scale < 1 || scale > kMaxScale) {
    error = "the scale must be a whole number from 1 to " + std::to_string(kMaxScale);
    return false;
  }
  Framebuffer picture;
  if (!PaintSnapshot(restored, picture, error)) return false;
  if (!WriteFramebufferPng(picture, path, scale)) {
    error = "cannot write the PNG file \"" + path + "\"";
    return false;
  }
  return true;
}
