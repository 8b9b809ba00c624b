// The backend device: what the platform layer needs from a display (or from
// the stand-in for one). The layer keeps every window's state (rectangle,
// size state, title, topmost, framebuffer, system menu, dialog controls) and
// tells the device when something visible changes; the device reads that
// state through window.h, system_menu.h and dialog.h and shows it. What the
// user does comes back as DeviceEvents from WaitForEvents, which the layer
// turns into messages.
//
// A device is called on the program's one thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paint/framebuffer.h"
#include "platform/windows/messages.h"
#include "platform/types.h"

struct DialogTemplate;

// What changed about a window (bits of WindowChanged's `what`).
constexpr unsigned kWindowCreated = 0x01;
constexpr unsigned kWindowDestroyed = 0x02;
constexpr unsigned kWindowShown = 0x04;      // visibility changed
constexpr unsigned kWindowPlaced = 0x08;     // position, size or size state changed
constexpr unsigned kWindowTitled = 0x10;     // the title changed
constexpr unsigned kWindowStacked = 0x20;    // topmost changed

enum class DeviceEventKind {
  kPost,               // post `message` to `window` as it stands
  kBroadcast,          // post `message` to every top-level window (time change, end of session)
  kActivate,           // `window` gains (wParam WA_ACTIVE/WA_CLICKACTIVE) or loses (WA_INACTIVE) the focus
  kSystemCommand,      // the user chose a system-menu entry: wParam is its command
  kMoveTo,             // the user dragged `window` to (x, y) = (lParam low, high)
  kClickControl,       // in dialog `window`: a click on control `control`
  kTypeText,           // in dialog `window`: edit `control` now holds `text`
  kChooseEntry,        // in dialog `window`: list `control` entry `index` chosen
  kPressEnter,         // in dialog `window`
  kPressEscape,        // in dialog `window`
};

struct DeviceEvent {
  DeviceEventKind kind = DeviceEventKind::kPost;
  WindowHandle window = kNoWindow;
  std::uint32_t message = 0;
  MessageParam wParam = 0;
  MessageLong lParam = 0;
  int control = 0;
  int index = -1;
  std::string text;
};

class Device {
 public:
  virtual ~Device() = default;

  // The screen area windows and icons live in, in pixels.
  virtual Rect ScreenArea() { return Rect{0, 0, 1024, 768}; }

  // Windows. `what` is a set of the kWindow* bits. After kWindowDestroyed the
  // handle names nothing any more.
  virtual void WindowChanged(WindowHandle window, unsigned what) = 0;
  // The window's framebuffer holds new pixels to show.
  virtual void PresentWindow(WindowHandle window, const Framebuffer& pixels) = 0;
  // How large the program's windows are shown: the icon, its title and the
  // restored window with each pixel of their pictures as scale x scale
  // pixels of the screen (1 to 4; more counts as 4), their places still in
  // screen pixels; 0 or less: as the screen's density asks. Dialogs and
  // message boxes keep their size. A device without pixels of its own to
  // scale ignores it.
  virtual void SetIconScale(int scale) { (void)scale; }
  // The user is to move the window (system command Move): it follows the
  // arrow keys and the pointer until Enter or a click, and Escape puts it
  // back; the device reports the new place as a kMoveTo event.
  virtual void BeginMove(WindowHandle window) { (void)window; }
  // The user asked for the task list (system command Switch To): the
  // desktop's other windows, one of which the user may bring to the front.
  virtual void ShowTaskList(WindowHandle window) { (void)window; }
  // Whether ShowTaskList can show anything; the entry is greyed otherwise.
  virtual bool CanShowTaskList() { return false; }

  // Dialogs: shown at OpenDialog (after the controls hold their first state
  // and WM_INITDIALOG was answered), updated whenever a control's state
  // changes, by the program or by a user's action that the layer applied
  // (and for the control an action was aimed at even when the layer changed
  // nothing: what the device shows is the layer's state), and closed.
  virtual void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate,
                          WindowHandle owner) = 0;
  virtual void DialogControlChanged(WindowHandle dialog, int control) { (void)dialog, (void)control; }
  virtual void CloseDialog(WindowHandle dialog) = 0;

  // A modal message box; returns the button chosen (IDOK, IDCANCEL).
  virtual int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                             unsigned flags) = 0;
  virtual void Beep(unsigned soundType) = 0;

  // A notification outside the program's windows (the desktop's notification
  // service, the terminal's bell and message line): a short summary and a
  // body, Windows-1252. False when nothing could show it.
  virtual bool Notify(std::string_view summary, std::string_view body) {
    (void)summary, (void)body;
    return false;
  }

  // Help: show the document (a path, empty when none was found) for the help
  // file at its contents, or release it. Returns success.
  virtual bool ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) = 0;
  virtual void QuitHelp(WindowHandle window, std::string_view helpFile) = 0;

  // Waits until the user did something or `timeoutMs` passed (-1: no limit)
  // and appends what happened to `events`. A device may return early with no
  // events. With the virtual clock a device lets virtual time pass instead
  // of sleeping. Returns false when no event can ever come any more (the
  // caller then knows that waiting without a limit would never end).
  virtual bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) = 0;
};

// The device in use. Until SetDevice is called (and after SetDevice(nullptr))
// the null device serves: it shows nothing and reads no input.
void SetDevice(Device* device);
Device& CurrentDevice();
