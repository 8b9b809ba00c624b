// The backend's FLTK windows: the icon and restored window that show a
// framebuffer, the title beneath the icon, and the dialog window.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>

#include <string>

#include "platform/fltk/fltk_state.h"

enum class ViewRole { kIcon, kRestored };

// Shows the pixels last presented for a window of the layer.
class PixelWindow : public Fl_Window {
 public:
  PixelWindow(WindowHandle window, ViewRole role);
  // Moves and sizes the window; before it is shown, also tells the window
  // manager to keep that place.
  void Place(int x, int y, int width, int height);
  void resize(int x, int y, int width, int height) override;
  void draw() override;
  int handle(int event) override;

 private:
  static void OnClose(Fl_Widget* widget, void* data);
  WindowHandle window_;
  ViewRole role_;
};

// The icon's title, centred beneath it and wrapped like an icon title.
class TitleWindow : public Fl_Window {
 public:
  TitleWindow();
  void SetText(const std::string& utf8);
  const std::string& Text() const { return text_; }
  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  void resize(int x, int y, int width, int height) override;
  void draw() override;

 private:
  std::string text_;
  int textWidth_ = 1;
  int textHeight_ = 1;
};

// A modal dialog: Enter and Escape go to the dialog procedure, the window
// manager's close does nothing.
class DialogWindow : public Fl_Double_Window {
 public:
  DialogWindow(WindowHandle dialog, int width, int height);
  int handle(int event) override;

 private:
  WindowHandle dialog_;
};

// Maps the window with its stacking state set first; without `takeFocus` it
// asks the window manager not to give it the focus.
void MapWindow(Fl_Window& window, bool above, bool takeFocus);
// Moves the icon and its title together.
void MoveIconView(WindowView& view, int x, int y);
// Shapes the icon by the alpha of its pixels (alpha 0: the desktop shows).
void ApplyIconShape(WindowView& view);
// The FLTK window of an open dialog.
Fl_Window* DialogFlWindow(DialogView& dialog);
