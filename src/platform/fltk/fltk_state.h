// The desktop backend's one record and the operations its source files share.
// Only the backend's own files include this header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/device.h"
#include "platform/dialogs/dialog.h"
#include "platform/paint/framebuffer.h"
#include "platform/types.h"

class Fl_Help_Dialog;
class Fl_Image;
class Fl_Widget;
class Fl_Window;
class PixelWindow;
class TitleWindow;
class DialogWindow;

// What the desktop shows of one window of the layer: its icon with the title
// window beneath, or its restored window, and the pixels last presented.
struct WindowView {
  WindowHandle handle = kNoWindow;
  std::unique_ptr<PixelWindow> icon;
  std::unique_ptr<TitleWindow> title;
  std::unique_ptr<PixelWindow> restored;
  int width = 0;
  int height = 0;
  std::vector<PixelValue> presented;     // the framebuffer as last presented
  std::vector<unsigned char> rgb;        // 3 bytes a pixel, row by row
  std::vector<unsigned char> shapeBits;  // one bit a pixel, rows padded to bytes; 1 = painted
  bool seeThrough = false;               // some pixel lets the desktop show
  unsigned long shapedXid = 0;           // the X window the current shape was set on
  bool shapeChanged = false;             // shapeBits differ from the shape set on shapedXid
  // The stacking state last asked for each window while it is shown, so that
  // an unchanged state sends the X server nothing.
  bool iconAbove = false;
  bool titleAbove = false;
  bool restoredAbove = false;
  bool paintAsked = false;               // a WM_PAINT was posted and not yet answered
  // The mouse on the icon.
  bool pressed = false;
  bool dragging = false;
  bool menuPending = false;  // a click waits to see whether a second one follows
  bool doubleClicked = false;
  int pressRootX = 0;
  int pressRootY = 0;
  int grabX = 0;  // the pointer's place in the icon while dragging
  int grabY = 0;
  int menuRootX = 0;
  int menuRootY = 0;
};

// One open dialog: its window and its controls by id.
struct DialogView {
  WindowHandle handle = kNoWindow;
  const DialogTemplate* dialogTemplate = nullptr;
  std::unique_ptr<DialogWindow> window;
  std::map<int, Fl_Widget*> controls;  // owned by the window
  std::vector<std::unique_ptr<Fl_Image>> pictures;  // the icons the window shows
};

struct FltkState {
  std::map<WindowHandle, std::unique_ptr<WindowView>> windows;
  std::map<WindowHandle, std::unique_ptr<DialogView>> dialogs;
  std::vector<DeviceEvent> pending;      // what the user did, not yet handed out
  WindowHandle focusSeen = kNoWindow;    // the program's window that last held the focus
  bool focusMoved = true;                // a focus event arrived since the focus was last read
  int quiet = 0;                         // > 0 while the device itself shows, hides or moves windows
  int timeChangeFd = -1;
  int signalFd = -1;
  std::unique_ptr<Fl_Help_Dialog> help;
  std::FILE* log = nullptr;
};

// The record of the device in use.
FltkState& Fltk();

// A user's action for the layer.
inline DeviceEvent UserEvent(DeviceEventKind kind, WindowHandle window, std::uint32_t message = 0,
                             MessageParam wParam = 0, MessageLong lParam = 0) {
  DeviceEvent event;
  event.kind = kind;
  event.window = window;
  event.message = message;
  event.wParam = wParam;
  event.lParam = lParam;
  return event;
}

// Hands a user's action to the layer at the next WaitForEvents.
void Report(const DeviceEvent& event);
// One line in the log of what was shown (QUORVALE_FLTK_LOG), if one is kept.
void LogShown(std::string_view line);

// Windows (fltk_window_view.cpp).
void SyncWindowView(WindowHandle window, unsigned what);
void PresentPixels(WindowHandle window, const Framebuffer& pixels);
WindowView* FindView(WindowHandle window);
// The program's window (or dialog) an X window belongs to; kNoWindow for none.
WindowHandle WindowOfXid(unsigned long xid);
// Asks the window manager to keep the window above others, or not.
void SetKeptAbove(Fl_Window& window, bool above);

// The system menu (fltk_system_menu.cpp): shown at a screen position; the
// chosen entry is reported as a system command.
void RunSystemMenu(WindowHandle window, int rootX, int rootY);

// Dialogs (fltk_dialog_view.cpp).
void OpenDialogView(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner);
void SyncDialogControl(WindowHandle dialog, int control);
void CloseDialogView(WindowHandle dialog);

// Message boxes, sounds and help (fltk_boxes.cpp).
int ShowFltkMessageBox(std::string_view text, std::string_view caption, unsigned flags);
void FltkBeep(unsigned soundType);
bool ShowHelpDocument(const std::string& document);
void QuitHelpDocument();

// The clock-change and signal descriptors (fltk_session_events.cpp).
void WatchSessionEvents();
