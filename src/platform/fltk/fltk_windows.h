// The backend's FLTK windows: the icon and the restored window that show a
// framebuffer, the title beneath the icon, the dialog window; and what the
// window manager is told about each (fltk_window_manager.cpp).
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>

#include <optional>
#include <string>
#include <vector>

#include "platform/fltk/fltk_state.h"

// Shows the pixels last presented for a window of the layer; an exposed part
// is painted again by the program (WM_PAINT). While a Move of the window is
// in progress it takes every key and pointer event (it holds the grab).
class PixelWindow : public Fl_Window {
 public:
  PixelWindow(WindowHandle window, int width, int height);
  void draw() override;
  int handle(int event) override;
  WindowHandle Handle() const { return window_; }

 private:
  WindowHandle window_;
};

// The icon: an undecorated window of 36 x 36 pixels at scale 1 (72 x 72 at
// scale 2, ...), shaped by its pixels' alpha.
class IconWindow : public PixelWindow {
 public:
  explicit IconWindow(WindowHandle window);
  // Moves the window; before it is shown, also tells the window manager to
  // keep that place.
  void Place(int x, int y);
  // The catcher beneath follows every move, the window manager's too.
  void resize(int x, int y, int width, int height) override;
  int handle(int event) override;

 private:
  bool placed_ = false;
  int placedX_ = 0;
  int placedY_ = 0;
};

// The restored (or maximised) window, a normal window of the window manager.
class RestoredWindow : public PixelWindow {
 public:
  explicit RestoredWindow(WindowHandle window);
  void Place(int x, int y, int width, int height);
  void resize(int x, int y, int width, int height) override;
  int handle(int event) override;

 private:
  static void OnClose(Fl_Widget* widget, void* data);
};

// The icon's title, centred beneath it and wrapped like an icon title, in a
// font as many times larger as the icon's scale. It takes the mouse as the
// icon does.
class TitleWindow : public Fl_Window {
 public:
  explicit TitleWindow(WindowHandle window);
  void SetText(const std::string& utf8, int scale);
  const std::string& Text() const { return text_; }
  int Scale() const { return scale_; }
  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  // Moves and sizes the window (nothing is sent when nothing changes).
  void Place(const Rect& place);
  void resize(int x, int y, int width, int height) override;
  void draw() override;
  int handle(int event) override;

 private:
  WindowHandle window_;
  std::optional<Rect> placed_;  // the place last asked for
  std::string text_;
  int scale_ = 1;
  int textWidth_ = 1;
  int textHeight_ = 1;
};

// A modal dialog; its keys are taken by the dialog keyboard rules
// (fltk_dialog_keys.cpp), the window manager's close does nothing.
class DialogWindow : public Fl_Double_Window {
 public:
  DialogWindow(WindowHandle dialog, int width, int height);
  WindowHandle Handle() const { return dialog_; }

 private:
  WindowHandle dialog_;
};

// What a window is to the window manager.
enum class WindowRole {
  kIcon,      // the program's icon: on every workspace, never focused when it appears
  kTitle,     // the icon's title: on every workspace, never focused, listed or decorated
  kRestored,  // the restored window: a normal window
  kDialog,    // dialogs, message boxes, the task list: dialog windows with a name
};

// Maps the window with its role's properties and stacking state set first,
// so the window manager sees them when it takes the window on.
void MapWindow(Fl_Window& window, WindowRole role, bool above);
// Asks the window manager to keep the window above others, or not.
void SetKeptAbove(Fl_Window& window, WindowRole role, bool above);
// On a bare X server (no window manager), gives the keyboard focus to a
// window the user has just asked for (a dialog, a message box).
void FocusWithoutWindowManager(Fl_Window& window);
// Whether a window manager runs (a round trip to the X server).
bool WindowManagerRunning();
// Leaves property-change notices out of the window's X events: the program
// changes its own titles and need not be woken by the echo.
void IgnorePropertyNotices(Fl_Window& window);
// The top-level X window that holds `xid` (its frame under a window manager).
unsigned long TopLevelOf(unsigned long xid);
// The next X request is about a window of the window manager's, which may
// change or go at any moment: its error is harmless and ends nothing.
void TolerateNextRequest();

// The window manager's list of client windows, in its order; `offered` is
// false when it keeps none.
std::vector<unsigned long> ClientWindows(bool& offered);
// Whether a client window belongs in a task list (not a dock, desktop or a
// window that asks to stay out of task bars).
bool ListedInTaskList(unsigned long xid);
// The client window's name (UTF-8), or empty.
std::string ClientName(unsigned long xid);
// Asks the window manager to bring the client window to the front and focus it.
void ActivateClient(unsigned long xid);

// Shapes the icon by the alpha of its pixels (alpha 0: the desktop shows).
void ApplyIconShape(WindowView& view);
// The FLTK window of an open dialog.
Fl_Window* DialogFlWindow(DialogView& dialog);
