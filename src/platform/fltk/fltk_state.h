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

#include "panel/panel_item.h"
#include "platform/dialogs/dialog.h"
#include "platform/paint/framebuffer.h"
#include "platform/types.h"
#include "platform/windows/device.h"

class Fl_Image;
class Fl_Widget;
class Fl_Window;
class IconWindow;
class RestoredWindow;
class TitleWindow;
class DialogWindow;

// The mouse on the icon (or its title, or the catcher beneath it): a press,
// a drag, a click that waits to see whether a second one follows.
struct IconMouse {
  bool pressed = false;
  bool dragging = false;
  bool menuPending = false;  // a click waits for a second one before the menu opens
  bool doubleClicked = false;
  int pressRootX = 0;
  int pressRootY = 0;
  int grabX = 0;  // the pointer's place in the icon while dragging
  int grabY = 0;
  int menuRootX = 0;
  int menuRootY = 0;
  unsigned long releaseTime = 0;  // the X server's time of the last click's release (ms)
};

// What the desktop shows of one window of the layer: its icon with the title
// window beneath, or its restored window, and the pixels last presented.
struct WindowView {
  WindowHandle handle = kNoWindow;
  std::unique_ptr<IconWindow> icon;
  std::unique_ptr<TitleWindow> title;
  std::unique_ptr<RestoredWindow> restored;
  int width = 0;                         // the framebuffer's size
  int height = 0;
  std::vector<PixelValue> presented;     // the framebuffer as last presented
  // The picture as the screen shows it: each pixel of the framebuffer as
  // scale x scale pixels, shownWidth x shownHeight in all.
  int scale = 1;
  int shownWidth = 0;
  int shownHeight = 0;
  std::vector<unsigned char> rgb;        // 3 bytes a shown pixel, row by row
  std::vector<unsigned char> shapeBits;  // one bit a shown pixel, rows padded to bytes; 1 = painted
  bool seeThrough = false;               // some pixel lets the desktop show
  unsigned long shapedXid = 0;           // the X window the current shape was set on
  bool shapeChanged = false;             // shapeBits differ from the shape set on shapedXid
  // The catcher: an invisible window of the icon's size kept just beneath
  // it, so that clicks on see-through pixels reach the program too.
  unsigned long catcherXid = 0;
  unsigned long iconTopLevel = 0;        // the icon's frame (or the icon) the catcher stays beneath
  // The stacking state last asked for each window while it is shown, so that
  // an unchanged state sends the X server nothing.
  bool iconAbove = false;
  bool titleAbove = false;
  bool restoredAbove = false;
  bool paintAsked = false;               // a WM_PAINT was posted and not yet answered
  IconMouse mouse;
};

// One open dialog: its window and its controls by id.
struct DialogView {
  WindowHandle handle = kNoWindow;
  const DialogTemplate* dialogTemplate = nullptr;
  std::unique_ptr<DialogWindow> window;
  std::map<int, Fl_Widget*> controls;  // owned by the window
  std::vector<std::unique_ptr<Fl_Image>> pictures;  // the icons the window shows
  int focusLogged = 0;                 // the control last written to the log as focused
  int typedList = 0;                   // the list `typed` was typed on (0: none)
  std::string typed;                   // Windows-1252, since the focus or the key last did otherwise
};

// The keyboard Move of a window (system command Move).
struct MoveSession {
  WindowHandle window = kNoWindow;  // none: no move in progress
  bool icon = false;                // the icon moves, else the restored window
  int startX = 0;                   // where Escape puts it back
  int startY = 0;
  int x = 0;                        // where it is now
  int y = 0;
  int pointerX = 0;                 // the pointer's last place, to follow its moves
  int pointerY = 0;
};

// The window shown in the desktop's panel, and its item there.
struct PanelView {
  WindowHandle window = kNoWindow;
  std::unique_ptr<PanelItemOwner> owner;
  std::unique_ptr<PanelItem> item;           // goes before its owner
  PanelHostState state = PanelHostState::kWaiting;
  std::vector<PanelWaitDescriptor> watched;  // given to Fl::add_fd
  bool dispatching = false;                  // within the item's Dispatch()
  bool picturePending = false;               // presented since the item last had the picture
};

struct FltkState {
  std::map<WindowHandle, std::unique_ptr<WindowView>> windows;
  std::map<WindowHandle, std::unique_ptr<DialogView>> dialogs;
  std::vector<DeviceEvent> pending;      // what the user did, not yet handed out
  WindowHandle focusSeen = kNoWindow;    // the program's window that last held the focus
  bool focusMoved = true;                // a focus event arrived since the focus was last read
  int quiet = 0;                         // > 0 while the device itself shows, hides or moves windows
  std::vector<Rect> screens;             // the monitors' work areas, read at the user's actions
  int iconScale = 1;                     // screen pixels per picture pixel of the icon and the page
  MoveSession move;
  std::unique_ptr<Fl_Window> taskList;    // the Switch To list, while it is open
  int timeChangeFd = -1;
  int signalFd = -1;
  int watchFd = -1;  // WatchDescriptor's (not ours to close)
  std::uint32_t watchMessage = 0;
  // SIGTERM or SIGHUP arrived: a message box waiting for its answer ends
  // unanswered so that the program can save and end.
  bool sessionEnding = false;
  std::unique_ptr<PanelView> panel;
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
bool Logging();

// Windows (fltk_window_view.cpp).
void SyncWindowView(WindowHandle window, unsigned what);
void PresentPixels(WindowHandle window, const Framebuffer& pixels);
// Shows the icons, titles and restored windows at a new scale (1 to
// kMaxIconScale), sized and shaped anew from the pixels they show.
void RescaleViews(int scale);
WindowView* FindView(WindowHandle window);
// The program's window (or dialog) an X window belongs to; kNoWindow for none.
WindowHandle WindowOfXid(unsigned long xid);

// The icon (fltk_icon_view.cpp).
void ShowIcon(WindowView& view, const Rect& rect, bool above, const std::string& title);
void HideIcon(WindowView& view);
// Moves the icon and its title together, both kept whole on the monitor
// that holds `pointer` (the icon's top-left corner asked for at x, y).
void MoveIconView(WindowView& view, int x, int y, Point pointer);
// The mouse on the icon, its title or the catcher, in root coordinates.
void IconPress(WindowView& view, int button, int rootX, int rootY);
void IconDrag(WindowView& view, int rootX, int rootY);
void IconRelease(WindowView& view, int rootX, int rootY);
// X events about the icon's windows that FLTK does not handle: the catcher's
// mouse events (swallowed: returns true), and the moves, restacking and
// mapping of the icon and its frame, which the catcher follows.
bool HandleIconXEvent(const void* xevent);
// Whether an X error belongs to a request made after TolerateNextRequest
// (fltk_window_manager.cpp).
bool ToleratedXError(unsigned long serial);

// The monitors (fltk_screens.cpp): their work areas, read again by
// ReadScreens (a round trip to the X server, so only at the user's actions
// and when windows are shown or placed).
void ReadScreens();
const std::vector<Rect>& Screens();

// The system menu (fltk_system_menu.cpp): shown at a screen position, with
// the entries that cannot apply greyed; the chosen entry is reported as a
// system command.
void RunSystemMenu(WindowHandle window, int rootX, int rootY);

// The keyboard Move (fltk_move.cpp).
void BeginMoveSession(WindowHandle window);
bool MoveSessionActive();
// An FLTK event while a Move is in progress (keys, pointer moves, clicks);
// true when the session used it.
bool MoveSessionEvent(int event, int rootX, int rootY);
// Ends a Move of the window's icon (`icon`) or restored window without
// reporting it: what was moving went away.
void AbandonMoveSession(WindowHandle window, bool icon);

// The task list (fltk_task_list.cpp).
bool TaskListOffered();
void ShowTaskList(WindowHandle owner);

// Dialogs (fltk_dialog_view.cpp, fltk_dialog_keys.cpp).
void OpenDialogView(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner);
void SyncDialogControl(WindowHandle dialog, int control);
void CloseDialogView(WindowHandle dialog);
DialogView* FindDialogView(WindowHandle dialog);
// Takes the dialog keys of the shared keyboard rules (Tab, arrows on radio
// buttons and lists, Space on buttons, Enter, Escape) before FLTK's own
// navigation sees them.
void InstallDialogKeys();
void RemoveDialogKeys();
// Writes the focused control of each open dialog to the log when it changed.
void LogDialogFocus();
// Where a window of width x height goes for an owner: beside its icon, at the
// template's place from a restored owner, centred when there is no owner.
Point PlaceForOwner(WindowHandle owner, int width, int height, Point offsetFromRestored);

// Message boxes and sounds (fltk_message_box.cpp), help (fltk_help.cpp).
int ShowFltkMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags);
void FltkBeep(unsigned soundType);
bool ShowHelpDocument(const std::string& document);
void QuitHelpDocument();
// A notification by the session's notification service (fltk_notify.cpp),
// handed over without waiting; false when there is no session bus to try.
bool ShowDesktopNotification(std::string_view summary, std::string_view body);

// The panel item (fltk_panel.cpp). SyncPanel opens, updates or closes the
// item of a window the layer wants in the panel (from SyncWindowView);
// PresentToPanel notes that the window showed new pixels, which FlushPanel
// hands the item once the program waits for events again, so that the
// panel sees the pictures the program settled on, not the steps between;
// PanelHoldsIcon says that the item stands for the icon, which is then not
// shown on the desktop.
void SyncPanel(WindowHandle window, unsigned what);
void PresentToPanel(WindowHandle window);
void FlushPanel();
bool PanelHoldsIcon(WindowHandle window);
void ClosePanel();

// The clock-change and signal descriptors (fltk_session_events.cpp).
void WatchSessionEvents();
// A descriptor the program asked the device to watch (-1: none).
void WatchProgramDescriptor(int fd, std::uint32_t message);
