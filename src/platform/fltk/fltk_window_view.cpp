// The program's windows on the desktop: the icon (an undecorated, shaped
// 36 x 36 window) with its title window beneath, and the restored window.
// Both show the layer's framebuffer as it was last presented.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

// How long a click on the icon waits for a second one before the system
// menu opens (a double-click restores instead).
constexpr double kDoubleClickSeconds = 0.4;
// How far the pointer moves before a press on the icon becomes a drag.
constexpr int kDragThreshold = 4;
// The widest title line beneath an icon before it wraps.
constexpr int kTitleWrapWidth = 150;
constexpr int kTitleFontSize = 10;

void* HandleData(WindowHandle window) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}
WindowHandle DataHandle(void* data) {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(data));
}

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

bool WindowManagerRunning() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), AtomNamed("_NET_SUPPORTING_WM_CHECK"),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  return status == Success && count == 1;
}

// The window's _NET_WM_STATE set by the program itself (before the window
// is mapped, or when no window manager keeps it).
void WriteAboveState(Window xid, bool above) {
  const Atom state = AtomNamed("_NET_WM_STATE");
  if (above) {
    Atom value = AtomNamed("_NET_WM_STATE_ABOVE");
    XChangeProperty(fl_display, xid, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
  } else {
    XDeleteProperty(fl_display, xid, state);
  }
}

bool HasShapeExtension() {
  static const bool present = [] {
    int event = 0, error = 0;
    return XShapeQueryExtension(fl_display, &event, &error) != 0;
  }();
  return present;
}

void OnMenuTimeout(void* data);

}  // namespace

// ---------------------------------------------------------------------------
// The windows.

PixelWindow::PixelWindow(WindowHandle window, ViewRole role)
    : Fl_Window(0, 0, kIconSize, kIconSize), window_(window), role_(role) {
  end();
  if (role == ViewRole::kIcon) {
    clear_border();
    xclass("quorvale-icon");
  } else {
    xclass("quorvale");
  }
  callback(OnClose, HandleData(window));
}

void PixelWindow::Place(int x, int y, int width, int height) {
  if (x == this->x() && y == this->y() && width == w() && height == h()) return;
  resize(x, y, width, height);
  if (!shown()) force_position(1);  // the window manager keeps the place asked for
  if (role_ == ViewRole::kRestored) size_range(width, height, width, height);
}

void TitleWindow::resize(int x, int y, int width, int height) {
  Fl_Window::resize(x, y, width, height);
  if (!shown()) force_position(1);
}

void PixelWindow::resize(int x, int y, int width, int height) {
  const bool moved = x != this->x() || y != this->y();
  Fl_Window::resize(x, y, width, height);
  // The window manager moved the restored window: the layer follows.
  if (moved && shown() && role_ == ViewRole::kRestored && Fltk().quiet == 0) {
    Report(UserEvent(DeviceEventKind::kMoveTo, window_, 0, 0, PackMessageLong(x, y)));
  }
}

void PixelWindow::draw() {
  WindowView* view = FindView(window_);
  const int shownWidth = view == nullptr ? 0 : std::min(w(), view->width);
  const int shownHeight = view == nullptr ? 0 : std::min(h(), view->height);
  if (shownWidth < w() || shownHeight < h()) fl_rectf(0, 0, w(), h(), FL_WHITE);
  if (shownWidth > 0 && shownHeight > 0) {
    fl_draw_image(view->rgb.data(), 0, 0, shownWidth, shownHeight, 3, view->width * 3);
  }
  // Uncovered by the desktop: the program paints the window again, as
  // windows are told to when they are exposed.
  if (view != nullptr && (damage() & FL_DAMAGE_EXPOSE) != 0 && !view->paintAsked) {
    view->paintAsked = true;
    Report(UserEvent(DeviceEventKind::kPost, window_, WM_PAINT, 0, 0));
  }
}

int PixelWindow::handle(int event) {
  if (role_ == ViewRole::kRestored) {
    // Minimised by the window manager: the program's own Minimize does the rest.
    if (event == FL_HIDE && Fltk().quiet == 0 && IsWindowVisible(window_) && !IsIconic(window_)) {
      Report(UserEvent(DeviceEventKind::kSystemCommand, window_, 0, SC_MINIMIZE, 0));
    }
    // The window manager's title bar holds its own menu: the program's
    // system menu opens with the right button in the window.
    if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
      RunSystemMenu(window_, Fl::event_x_root(), Fl::event_y_root());
      return 1;
    }
    return Fl_Window::handle(event);
  }
  WindowView* view = FindView(window_);
  if (view == nullptr) return Fl_Window::handle(event);
  switch (event) {
    case FL_PUSH:
      if (view->menuPending) {
        Fl::remove_timeout(OnMenuTimeout, HandleData(window_));
        view->menuPending = false;
        view->doubleClicked = true;
        Report(UserEvent(DeviceEventKind::kSystemCommand, window_, 0, SC_RESTORE, 0));
        return 1;
      }
      if (Fl::event_button() == FL_RIGHT_MOUSE) {
        RunSystemMenu(window_, Fl::event_x_root(), Fl::event_y_root());
        return 1;
      }
      view->pressed = true;
      view->dragging = false;
      view->pressRootX = Fl::event_x_root();
      view->pressRootY = Fl::event_y_root();
      view->grabX = Fl::event_x_root() - x();
      view->grabY = Fl::event_y_root() - y();
      return 1;
    case FL_DRAG:
      if (!view->pressed) return 1;
      if (!view->dragging && std::abs(Fl::event_x_root() - view->pressRootX) +
                                     std::abs(Fl::event_y_root() - view->pressRootY) <
                                 kDragThreshold) {
        return 1;
      }
      view->dragging = true;
      MoveIconView(*view, Fl::event_x_root() - view->grabX, Fl::event_y_root() - view->grabY);
      return 1;
    case FL_RELEASE:
      if (view->doubleClicked) {
        view->doubleClicked = false;
      } else if (view->dragging) {
        Report(UserEvent(DeviceEventKind::kMoveTo, window_, 0, 0, PackMessageLong(x(), y())));
      } else if (view->pressed) {
        view->menuPending = true;
        view->menuRootX = Fl::event_x_root();
        view->menuRootY = Fl::event_y_root();
        Fl::add_timeout(kDoubleClickSeconds, OnMenuTimeout, HandleData(window_));
      }
      view->pressed = false;
      view->dragging = false;
      return 1;
    default:
      return Fl_Window::handle(event);
  }
}

void PixelWindow::OnClose(Fl_Widget*, void* data) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;  // Escape closes nothing
  Report(UserEvent(DeviceEventKind::kSystemCommand, DataHandle(data), 0, SC_CLOSE, 0));
}

TitleWindow::TitleWindow() : Fl_Window(0, 0, 1, 1) {
  end();
  clear_border();
  xclass("quorvale-title");
}

void TitleWindow::SetText(const std::string& utf8) {
  text_ = utf8;
  fl_font(FL_HELVETICA, kTitleFontSize);
  int width = kTitleWrapWidth, height = 0;
  fl_measure(text_.c_str(), width, height, 0);
  textWidth_ = width + 4;
  textHeight_ = height + 2;
  redraw();
}

void TitleWindow::draw() {
  fl_rectf(0, 0, w(), h(), FL_WHITE);
  fl_color(FL_BLACK);
  fl_font(FL_HELVETICA, kTitleFontSize);
  fl_draw(text_.c_str(), 0, 0, w(), h(), FL_ALIGN_CENTER | FL_ALIGN_WRAP, nullptr, 0);
}

// ---------------------------------------------------------------------------
// Showing and placing.

namespace {

void OnMenuTimeout(void* data) {
  const WindowHandle window = DataHandle(data);
  WindowView* view = FindView(window);
  if (view == nullptr || !view->menuPending) return;
  view->menuPending = false;
  RunSystemMenu(window, view->menuRootX, view->menuRootY);
}

// Centred beneath the icon; above it when the screen ends too soon below
// (icons sit close to the bottom edge), and never off the screen's sides.
void PlaceTitle(WindowView& view) {
  if (!view.title || !view.icon) return;
  TitleWindow& title = *view.title;
  const Rect screen = CurrentDevice().ScreenArea();
  const int width = title.TextWidth();
  const int height = title.TextHeight();
  const int x = std::clamp(view.icon->x() + kIconSize / 2 - width / 2, screen.left,
                           std::max(screen.left, screen.right - width));
  int y = view.icon->y() + kIconSize + 1;
  if (y + height > screen.bottom) y = view.icon->y() - height - 1;
  title.resize(x, y, width, height);
}

// The title is a window the window manager keeps in the icon's layer but
// never focuses, lists or decorates. (Not transient for the icon: window
// managers keep transients above the program's dialogs.)
void MapTitle(TitleWindow& title, bool above) {
  XGrabServer(fl_display);
  title.show();
  const Window xid = fl_xid(&title);
  if (XWMHints* hints = XGetWMHints(fl_display, xid)) {
    hints->flags |= InputHint;
    hints->input = False;
    XSetWMHints(fl_display, xid, hints);
    XFree(hints);
  }
  Atom states[3] = {AtomNamed("_NET_WM_STATE_SKIP_TASKBAR"), AtomNamed("_NET_WM_STATE_SKIP_PAGER"),
                    AtomNamed("_NET_WM_STATE_ABOVE")};
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), above ? 3 : 2);
  Atom type = AtomNamed("_NET_WM_WINDOW_TYPE_UTILITY");
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  long zero = 0;
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&zero), 1);
  XUngrabServer(fl_display);
  XFlush(fl_display);
}

// Asks for the stacking state only when it differs from the one last asked
// for the shown window (each request costs the X server a round trip).
void KeepAbove(Fl_Window& window, bool& current, bool above) {
  if (above == current) return;
  SetKeptAbove(window, above);
  current = above;
}

// A label changed on a shown window rewrites four X properties: only a new
// text is set.
void SetLabel(Fl_Window& window, const std::string& text) {
  const char* shown = window.label();
  if (shown != nullptr && text == shown) return;
  window.copy_label(text.c_str());
}

void ShowTitle(WindowView& view, const std::string& text, bool above) {
  if (!view.title) view.title = std::make_unique<TitleWindow>();
  TitleWindow& title = *view.title;
  if (text != title.Text()) title.SetText(text);
  PlaceTitle(view);
  if (text.empty()) {
    title.hide();
  } else if (!title.shown()) {
    MapTitle(title, above);
    view.titleAbove = above;
  } else {
    KeepAbove(title, view.titleAbove, above);
  }
}

void HideIcon(WindowView& view) {
  if (view.menuPending) Fl::remove_timeout(OnMenuTimeout, HandleData(view.handle));
  view.menuPending = view.pressed = view.dragging = view.doubleClicked = false;
  if (view.icon) view.icon->hide();
  if (view.title) view.title->hide();
}

void HideRestored(WindowView& view) {
  if (view.restored) view.restored->hide();
}

void ShowIcon(WindowView& view, const Rect& rect, bool above, const std::string& title) {
  if (!view.icon) view.icon = std::make_unique<PixelWindow>(view.handle, ViewRole::kIcon);
  PixelWindow& icon = *view.icon;
  if (!view.dragging) icon.Place(rect.left, rect.top, kIconSize, kIconSize);
  SetLabel(icon, title);
  if (!icon.shown()) {
    MapWindow(icon, above, false);
    view.iconAbove = above;
    ApplyIconShape(view);
  } else {
    KeepAbove(icon, view.iconAbove, above);
  }
  ShowTitle(view, title, above);
}

void ShowRestored(WindowView& view, const Rect& rect, bool above, const std::string& title) {
  if (!view.restored) view.restored = std::make_unique<PixelWindow>(view.handle, ViewRole::kRestored);
  PixelWindow& restored = *view.restored;
  restored.Place(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  SetLabel(restored, title);
  if (!restored.shown()) {
    MapWindow(restored, above, true);
    view.restoredAbove = above;
  } else {
    KeepAbove(restored, view.restoredAbove, above);
  }
}

}  // namespace

void MapWindow(Fl_Window& window, bool above, bool takeFocus) {
  // With the server held, the window manager sees the new window only with
  // the properties below already set: a user time of 0 (do not focus it)
  // and the stacking state it is to start with.
  XGrabServer(fl_display);
  window.show();
  const Window xid = fl_xid(&window);
  if (!takeFocus) {
    long zero = 0;
    XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&zero), 1);
  }
  WriteAboveState(xid, above);
  XUngrabServer(fl_display);
  XFlush(fl_display);
}

void SetKeptAbove(Fl_Window& window, bool above) {
  if (!window.shown()) return;
  const Window xid = fl_xid(&window);
  if (!WindowManagerRunning()) {
    WriteAboveState(xid, above);
    if (above) XRaiseWindow(fl_display, xid);
    XFlush(fl_display);
    return;
  }
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = xid;
  message.xclient.message_type = AtomNamed("_NET_WM_STATE");
  message.xclient.format = 32;
  message.xclient.data.l[0] = above ? 1 : 0;  // add : remove
  message.xclient.data.l[1] = static_cast<long>(AtomNamed("_NET_WM_STATE_ABOVE"));
  message.xclient.data.l[3] = 1;  // from an application
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(fl_display);
}

void MoveIconView(WindowView& view, int x, int y) {
  if (!view.icon) return;
  ++Fltk().quiet;
  view.icon->position(x, y);
  PlaceTitle(view);
  --Fltk().quiet;
}

void ApplyIconShape(WindowView& view) {
  if (!view.icon || !view.icon->shown() || !HasShapeExtension()) return;
  if (view.width != kIconSize || view.height != kIconSize) return;
  const Window xid = fl_xid(view.icon.get());
  if (!view.seeThrough) {
    XShapeCombineMask(fl_display, xid, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    const Pixmap mask = XCreateBitmapFromData(fl_display, xid, reinterpret_cast<char*>(view.shapeBits.data()),
                                              static_cast<unsigned>(view.width),
                                              static_cast<unsigned>(view.height));
    XShapeCombineMask(fl_display, xid, ShapeBounding, 0, 0, mask, ShapeSet);
    XFreePixmap(fl_display, mask);
  }
  view.shapedXid = xid;
  view.shapeChanged = false;
}

WindowView* FindView(WindowHandle window) {
  auto& windows = Fltk().windows;
  const auto it = windows.find(window);
  return it == windows.end() ? nullptr : it->second.get();
}

void SyncWindowView(WindowHandle window, unsigned what) {
  FltkState& state = Fltk();
  if (state.dialogs.count(window) != 0) return;  // dialogs are shown by their own view
  ++state.quiet;
  // Hidden or destroyed, a focused window loses the focus without a focus
  // event the program sees: the focus is read again after the next wait.
  if ((what & ~(kWindowTitled | kWindowStacked)) != 0) state.focusMoved = true;
  if ((what & kWindowDestroyed) != 0) {
    if (WindowView* view = FindView(window)) {
      HideIcon(*view);
      HideRestored(*view);
    }
    state.windows.erase(window);
    if (state.focusSeen == window) state.focusSeen = kNoWindow;
    --state.quiet;
    return;
  }
  std::unique_ptr<WindowView>& slot = state.windows[window];
  if (!slot) {
    slot = std::make_unique<WindowView>();
    slot->handle = window;
  }
  WindowView& view = *slot;
  Rect rect{};
  if (IsWindow(window) && GetWindowRect(window, rect)) {
    const std::string title = Cp1252ToUtf8(WindowText(window));
    if ((what & kWindowTitled) != 0) LogShown("title|" + title);
    const bool above = IsTopmost(window);
    if (!IsWindowVisible(window)) {
      HideIcon(view);
      HideRestored(view);
    } else if (IsIconic(window)) {
      HideRestored(view);
      ShowIcon(view, rect, above, title);
    } else {
      HideIcon(view);
      ShowRestored(view, rect, above, title);
    }
  }
  --state.quiet;
}

void PresentPixels(WindowHandle window, const Framebuffer& pixels) {
  WindowView* view = FindView(window);
  if (view == nullptr) return;
  view->paintAsked = false;
  // The same pixels again (a tick that changed nothing): the windows show
  // them already, and the X server is sent nothing.
  if (pixels.Width() == view->width && pixels.Height() == view->height && pixels.Pixels() == view->presented) {
    return;
  }
  view->presented = pixels.Pixels();
  view->width = pixels.Width();
  view->height = pixels.Height();
  const int bytesPerRow = (view->width + 7) / 8;
  std::vector<unsigned char> shapeBits(static_cast<std::size_t>(bytesPerRow) * view->height, 0);
  bool seeThrough = false;
  view->rgb.resize(static_cast<std::size_t>(view->width) * view->height * 3);
  for (int y = 0; y < view->height; ++y) {
    for (int x = 0; x < view->width; ++x) {
      const PixelValue pixel = pixels.Pixel(x, y);
      unsigned char* rgb = &view->rgb[(static_cast<std::size_t>(y) * view->width + x) * 3];
      rgb[0] = static_cast<unsigned char>(pixel >> 16);
      rgb[1] = static_cast<unsigned char>(pixel >> 8);
      rgb[2] = static_cast<unsigned char>(pixel);
      if ((pixel & kOpaque) != 0) {
        shapeBits[static_cast<std::size_t>(y) * bytesPerRow + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
      } else {
        seeThrough = true;
      }
    }
  }
  if (seeThrough != view->seeThrough || shapeBits != view->shapeBits) {
    view->shapeBits = std::move(shapeBits);
    view->seeThrough = seeThrough;
    view->shapeChanged = true;
  }
  if (view->icon && view->icon->shown()) {
    // The shape is set again only when the mask changed or the icon is a new X window.
    if (view->shapeChanged || view->shapedXid != fl_xid(view->icon.get())) ApplyIconShape(*view);
    view->icon->redraw();
  }
  if (view->restored && view->restored->shown()) view->restored->redraw();
}

WindowHandle WindowOfXid(unsigned long xid) {
  const auto is = [xid](Fl_Window* window) {
    return window != nullptr && window->shown() && fl_xid(window) == xid;
  };
  FltkState& state = Fltk();
  for (const auto& [handle, view] : state.windows) {
    if (is(view->icon.get()) || is(view->restored.get()) || is(view->title.get())) return handle;
  }
  for (const auto& [handle, dialog] : state.dialogs) {
    if (is(DialogFlWindow(*dialog))) return handle;
  }
  return kNoWindow;
}
