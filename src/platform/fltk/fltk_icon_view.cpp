// The icon on the desktop: an undecorated window shaped by its pixels' alpha,
// its title beneath, and the catcher.
//
// The X server lets a shaped window take the mouse only inside its shape,
// whatever its input shape says, so a see-through icon would take clicks on
// its painted pixels alone. The catcher is an invisible (InputOnly) window of
// the icon's size kept directly beneath the icon (beneath its frame under a
// window manager): a click that passes through the icon's see-through pixels
// lands on it, and counts as a click on the icon. Windows raised over the
// icon cover both.
//
// The mouse, on the icon, its title or the catcher alike: a click opens the
// system menu once the double-click time has passed without a second click,
// a double-click restores, a drag moves the icon and its title, kept whole on
// the monitor that holds the pointer.
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fltk/desktop_geometry.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/windows/window.h"

namespace {

// How long a click on the icon waits for a second one before the system
// menu opens (a double-click restores instead). Whether a second click came
// in time is told by the X server's times of the events, so that a program
// slow to see them still tells a double-click from two clicks.
constexpr double kDoubleClickSeconds = 0.4;
constexpr unsigned long kDoubleClickMs = 400;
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

bool HasShapeExtension() {
  static const bool present = [] {
    int event = 0, error = 0;
    return XShapeQueryExtension(fl_display, &event, &error) != 0;
  }();
  return present;
}

void OnMenuNow(void* data) {
  const WindowHandle window = DataHandle(data);
  if (const WindowView* view = FindView(window)) RunSystemMenu(window, view->mouse.menuRootX, view->mouse.menuRootY);
}

void OnMenuTimeout(void* data) {
  const WindowHandle window = DataHandle(data);
  WindowView* view = FindView(window);
  if (view == nullptr || !view->mouse.menuPending) return;
  // Events wait to be read (a second click among them?): they go first.
  if (XEventsQueued(fl_display, QueuedAfterReading) > 0) {
    Fl::add_timeout(0.0, OnMenuTimeout, data);
    return;
  }
  view->mouse.menuPending = false;
  RunSystemMenu(window, view->mouse.menuRootX, view->mouse.menuRootY);
}

int TitleWidth(const WindowView& view) {
  return view.title && !view.title->Text().empty() ? view.title->TextWidth() : 0;
}
int TitleHeight(const WindowView& view) {
  return view.title && !view.title->Text().empty() ? view.title->TextHeight() : 0;
}

// ---------------------------------------------------------------------------
// The catcher.

// The catcher's sibling is the window manager's frame, which may change or go
// at any moment: restacking may fail, harmlessly.
void StackCatcher(WindowView& view) {
  if (view.catcherXid == 0 || view.iconTopLevel == 0) return;
  XWindowChanges changes{};
  changes.sibling = view.iconTopLevel;
  changes.stack_mode = Below;
  TolerateNextRequest();
  XConfigureWindow(fl_display, view.catcherXid, CWSibling | CWStackMode, &changes);
}

// The frame's restacking is reported to the program from now on.
void WatchTopLevel(unsigned long topLevel) {
  TolerateNextRequest();
  XSelectInput(fl_display, topLevel, StructureNotifyMask);
}

// The catcher has the icon's place and size, at every scale.
void PlaceCatcher(WindowView& view) {
  if (view.catcherXid == 0 || !view.icon) return;
  XMoveResizeWindow(fl_display, view.catcherXid, view.icon->x(), view.icon->y(),
                    static_cast<unsigned>(view.icon->w()), static_cast<unsigned>(view.icon->h()));
}

// Made when the icon is first shown; mapped and unmapped with it.
void MakeCatcher(WindowView& view) {
  if (view.catcherXid != 0 || !view.icon || !view.icon->shown()) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // the window manager leaves it alone
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  view.catcherXid = XCreateWindow(fl_display, RootWindow(fl_display, fl_screen), view.icon->x(), view.icon->y(),
                                  static_cast<unsigned>(view.icon->w()), static_cast<unsigned>(view.icon->h()), 0,
                                  0, InputOnly, CopyFromParent,
                                  CWOverrideRedirect | CWEventMask, &attributes);
  view.iconTopLevel = TopLevelOf(fl_xid(view.icon.get()));
  if (view.iconTopLevel != fl_xid(view.icon.get())) WatchTopLevel(view.iconTopLevel);
  StackCatcher(view);
  XMapWindow(fl_display, view.catcherXid);
}

WindowView* ViewOfCatcher(unsigned long xid) {
  for (const auto& [handle, view] : Fltk().windows) {
    if (view->catcherXid == xid) return view.get();
  }
  return nullptr;
}

WindowView* ViewOfIconXid(unsigned long xid) {
  for (const auto& [handle, view] : Fltk().windows) {
    if (view->icon && view->icon->shown() && fl_xid(view->icon.get()) == xid) return view.get();
  }
  return nullptr;
}

WindowView* ViewOfTopLevel(unsigned long xid) {
  for (const auto& [handle, view] : Fltk().windows) {
    if (view->iconTopLevel == xid && view->catcherXid != 0) return view.get();
  }
  return nullptr;
}

// The window manager took the icon into a frame (or gave it back): the
// catcher stays beneath the window that now stands among the root's children.
void FollowReparent(WindowView& view) {
  const unsigned long iconXid = fl_xid(view.icon.get());
  const unsigned long topLevel = TopLevelOf(iconXid);
  if (topLevel == view.iconTopLevel) return;
  view.iconTopLevel = topLevel;
  if (topLevel != iconXid) WatchTopLevel(topLevel);
  StackCatcher(view);
}

bool CatcherEvent(WindowView& view, const XEvent& event) {
  // While a modal window is open, or a menu holds the grab, the icon takes no
  // clicks (FLTK keeps its own windows so).
  if ((Fl::modal() != nullptr || Fl::grab() != nullptr) && !MoveSessionActive()) return true;
  switch (event.type) {
    case ButtonPress:
      fl_event_time = event.xbutton.time;
      if (MoveSessionActive()) {
        MoveSessionEvent(FL_PUSH, event.xbutton.x_root, event.xbutton.y_root);
      } else {
        IconPress(view, event.xbutton.button == Button3 ? FL_RIGHT_MOUSE : FL_LEFT_MOUSE, event.xbutton.x_root,
                  event.xbutton.y_root);
      }
      break;
    case ButtonRelease:
      fl_event_time = event.xbutton.time;
      if (!MoveSessionActive()) IconRelease(view, event.xbutton.x_root, event.xbutton.y_root);
      break;
    case MotionNotify:
      fl_event_time = event.xmotion.time;
      if (MoveSessionActive()) {
        MoveSessionEvent(FL_MOVE, event.xmotion.x_root, event.xmotion.y_root);
      } else {
        IconDrag(view, event.xmotion.x_root, event.xmotion.y_root);
      }
      break;
    default:
      break;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Placing.

// The title, already placed, is shown or hidden as it has text.
void ShowTitle(WindowView& view, const std::string& text, bool above) {
  TitleWindow& title = *view.title;
  if (text.empty()) {
    title.hide();
  } else if (!title.shown()) {
    MapWindow(title, WindowRole::kTitle, above);
    view.titleAbove = above;
  } else if (above != view.titleAbove) {
    SetKeptAbove(title, WindowRole::kTitle, above);
    view.titleAbove = above;
  }
}

void PlaceViewAt(WindowView& view, const IconPlacement& place) {
  view.icon->Place(place.icon.left, place.icon.top);
  if (view.title) view.title->Place(place.title);
}

}  // namespace

// ---------------------------------------------------------------------------
// The windows.

IconWindow::IconWindow(WindowHandle window) : PixelWindow(window, kIconSize, kIconSize) {
  clear_border();
  xclass("quorvale-icon");
}

void IconWindow::Place(int x, int y) {
  // Compared with the place last asked for: x() and y() may still show an
  // earlier place the X server reported while the last request is on its way.
  if (placed_ && x == placedX_ && y == placedY_) return;
  placed_ = true;
  placedX_ = x;
  placedY_ = y;
  position(x, y);
  if (!shown()) force_position(1);  // the window manager keeps the place asked for
}

void IconWindow::resize(int x, int y, int width, int height) {
  PixelWindow::resize(x, y, width, height);
  if (WindowView* view = FindView(Handle())) PlaceCatcher(*view);
}

namespace {

// The icon's and its title's mouse events, as FLTK reports them: true when
// the event was one of the icon's (outside a keyboard move).
bool IconMouseEvent(WindowHandle window, int event) {
  if (MoveSessionActive()) return false;
  WindowView* view = FindView(window);
  if (view == nullptr) return false;
  switch (event) {
    case FL_PUSH:
      IconPress(*view, Fl::event_button(), Fl::event_x_root(), Fl::event_y_root());
      return true;
    case FL_DRAG:
      IconDrag(*view, Fl::event_x_root(), Fl::event_y_root());
      return true;
    case FL_RELEASE:
      IconRelease(*view, Fl::event_x_root(), Fl::event_y_root());
      return true;
    default:
      return false;
  }
}

}  // namespace

int IconWindow::handle(int event) {
  return IconMouseEvent(Handle(), event) ? 1 : PixelWindow::handle(event);
}

TitleWindow::TitleWindow(WindowHandle window) : Fl_Window(0, 0, 1, 1), window_(window) {
  end();
  clear_border();
  xclass("quorvale-title");
}

void TitleWindow::SetText(const std::string& utf8, int scale) {
  text_ = utf8;
  scale_ = scale;
  fl_font(FL_HELVETICA, kTitleFontSize * scale);
  int width = kTitleWrapWidth * scale, height = 0;
  fl_measure(text_.c_str(), width, height, 0);
  textWidth_ = width + 4 * scale;
  textHeight_ = height + 2 * scale;
  redraw();
}

void TitleWindow::Place(const Rect& place) {
  // Compared with the place last asked for, as the icon's.
  if (placed_ && place.left == placed_->left && place.top == placed_->top && place.right == placed_->right &&
      place.bottom == placed_->bottom) {
    return;
  }
  placed_ = place;
  resize(place.left, place.top, place.right - place.left, place.bottom - place.top);
}

void TitleWindow::resize(int x, int y, int width, int height) {
  // Also called by FLTK when the X server reports a move: always passed on.
  Fl_Window::resize(x, y, width, height);
  if (!shown()) force_position(1);
}

void TitleWindow::draw() {
  fl_rectf(0, 0, w(), h(), FL_WHITE);
  fl_color(FL_BLACK);
  fl_font(FL_HELVETICA, kTitleFontSize * scale_);
  fl_draw(text_.c_str(), 0, 0, w(), h(), FL_ALIGN_CENTER | FL_ALIGN_WRAP, nullptr, 0);
}

int TitleWindow::handle(int event) {
  return IconMouseEvent(window_, event) ? 1 : Fl_Window::handle(event);
}

// ---------------------------------------------------------------------------
// The mouse.

void IconPress(WindowView& view, int button, int rootX, int rootY) {
  IconMouse& mouse = view.mouse;
  if (mouse.menuPending) {
    Fl::remove_timeout(OnMenuTimeout, HandleData(view.handle));
    mouse.menuPending = false;
    if (fl_event_time - mouse.releaseTime < kDoubleClickMs) {
      mouse.doubleClicked = true;
      Report(UserEvent(DeviceEventKind::kSystemCommand, view.handle, 0, SC_RESTORE, 0));
    } else {
      // Two clicks too far apart for a double-click, seen late: the first
      // one's menu opens.
      RunSystemMenu(view.handle, mouse.menuRootX, mouse.menuRootY);
    }
    return;
  }
  if (button == FL_RIGHT_MOUSE) {
    // Opened from the event loop rather than from inside this event.
    mouse.menuRootX = rootX;
    mouse.menuRootY = rootY;
    Fl::add_timeout(0.0, OnMenuNow, HandleData(view.handle));
    return;
  }
  ReadScreens();  // a drag may follow: the monitors as they are now
  mouse.pressed = true;
  mouse.dragging = false;
  mouse.pressRootX = rootX;
  mouse.pressRootY = rootY;
  mouse.grabX = rootX - view.icon->x();
  mouse.grabY = rootY - view.icon->y();
}

void IconDrag(WindowView& view, int rootX, int rootY) {
  IconMouse& mouse = view.mouse;
  if (!mouse.pressed) return;
  if (!mouse.dragging &&
      std::abs(rootX - mouse.pressRootX) + std::abs(rootY - mouse.pressRootY) < kDragThreshold) {
    return;
  }
  mouse.dragging = true;
  MoveIconView(view, rootX - mouse.grabX, rootY - mouse.grabY, Point{rootX, rootY});
}

void IconRelease(WindowView& view, int rootX, int rootY) {
  IconMouse& mouse = view.mouse;
  if (mouse.doubleClicked) {
    mouse.doubleClicked = false;
  } else if (mouse.dragging) {
    Report(UserEvent(DeviceEventKind::kMoveTo, view.handle, 0, 0,
                     PackMessageLong(view.icon->x(), view.icon->y())));
  } else if (mouse.pressed) {
    mouse.menuPending = true;
    mouse.menuRootX = rootX;
    mouse.menuRootY = rootY;
    mouse.releaseTime = fl_event_time;
    Fl::add_timeout(kDoubleClickSeconds, OnMenuTimeout, HandleData(view.handle));
  }
  mouse.pressed = false;
  mouse.dragging = false;
}

// ---------------------------------------------------------------------------
// Showing and placing.

void ShowIcon(WindowView& view, const Rect& rect, bool above, const std::string& title) {
  if (!view.icon) view.icon = std::make_unique<IconWindow>(view.handle);
  if (!view.title) view.title = std::make_unique<TitleWindow>(view.handle);
  IconWindow& icon = *view.icon;
  if (icon.label() == nullptr || title != icon.label()) icon.copy_label(title.c_str());
  // Each pixel of the picture as scale x scale pixels of the screen; the
  // title's font as large.
  const int scale = Fltk().iconScale;
  if (icon.w() != kIconSize * scale || icon.h() != kIconSize * scale) icon.size(kIconSize * scale, kIconSize * scale);
  // A place off every monitor (a saved place on a monitor gone) is shown on
  // the nearest one; the layer keeps the place it was given until the user
  // moves the icon. Mid-move the device places it itself.
  const bool moving = view.mouse.dragging || (MoveSessionActive() && Fltk().move.window == view.handle);
  const Rect& area = AreaNearest(Screens(), rect);
  const auto placeAll = [&] {
    const IconPlacement place =
        PlaceIcon(area, Point{rect.left, rect.top}, TitleWidth(view), TitleHeight(view), icon.w());
    if (!moving) PlaceViewAt(view, place);
  };
  if (!icon.shown()) {
    // The icon appears first, placed for the title it had; the title's font
    // may take a moment to load the first time, and the icon moves only
    // where the new title needs the room.
    placeAll();
    MapWindow(icon, WindowRole::kIcon, above);
    view.iconAbove = above;
    ApplyIconShape(view);
    MakeCatcher(view);
  } else if (above != view.iconAbove) {
    SetKeptAbove(icon, WindowRole::kIcon, above);
    view.iconAbove = above;
  }
  if (title != view.title->Text() || scale != view.title->Scale()) view.title->SetText(title, scale);
  placeAll();
  ShowTitle(view, title, above);
}

void HideIcon(WindowView& view) {
  Fl::remove_timeout(OnMenuTimeout, HandleData(view.handle));
  Fl::remove_timeout(OnMenuNow, HandleData(view.handle));
  view.mouse = IconMouse{};
  AbandonMoveSession(view.handle, true);
  if (view.icon) view.icon->hide();
  if (view.title) view.title->hide();
  if (view.catcherXid != 0) {
    XDestroyWindow(fl_display, view.catcherXid);
    view.catcherXid = 0;
    view.iconTopLevel = 0;
  }
}

void MoveIconView(WindowView& view, int x, int y, Point pointer) {
  if (!view.icon) return;
  ++Fltk().quiet;
  const Rect& area = AreaAt(Screens(), pointer);
  PlaceViewAt(view, PlaceIcon(area, Point{x, y}, TitleWidth(view), TitleHeight(view), view.icon->w()));
  --Fltk().quiet;
}

void ApplyIconShape(WindowView& view) {
  if (!view.icon || !view.icon->shown() || !HasShapeExtension()) return;
  // Only a picture of the icon's size as shown: while the window changes
  // between the icon and its page the framebuffer may be the page's.
  if (view.shownWidth != view.icon->w() || view.shownHeight != view.icon->h()) return;
  const Window xid = fl_xid(view.icon.get());
  if (!view.seeThrough) {
    XShapeCombineMask(fl_display, xid, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    const Pixmap mask = XCreateBitmapFromData(fl_display, xid, reinterpret_cast<char*>(view.shapeBits.data()),
                                              static_cast<unsigned>(view.shownWidth),
                                              static_cast<unsigned>(view.shownHeight));
    XShapeCombineMask(fl_display, xid, ShapeBounding, 0, 0, mask, ShapeSet);
    XFreePixmap(fl_display, mask);
  }
  view.shapedXid = xid;
  view.shapeChanged = false;
}

bool HandleIconXEvent(const void* xevent) {
  const XEvent& event = *static_cast<const XEvent*>(xevent);
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      if (WindowView* view = ViewOfCatcher(event.xany.window)) return CatcherEvent(*view, event);
      return false;
    case ReparentNotify:
      if (WindowView* view = ViewOfIconXid(event.xreparent.window); view != nullptr && view->catcherXid != 0) {
        FollowReparent(*view);
      }
      return false;
    case ConfigureNotify:
      // The icon's top-level was moved or restacked: the catcher follows
      // unless it is already right beneath.
      if (WindowView* view = ViewOfTopLevel(event.xconfigure.window);
          view != nullptr && static_cast<unsigned long>(event.xconfigure.above) != view->catcherXid) {
        StackCatcher(*view);
      }
      return false;
    case MapNotify:
    case UnmapNotify:
      if (WindowView* view = ViewOfIconXid(event.xany.window); view != nullptr && view->catcherXid != 0) {
        if (event.type == MapNotify) {
          XMapWindow(fl_display, view->catcherXid);
          StackCatcher(*view);
        } else {
          XUnmapWindow(fl_display, view->catcherXid);
        }
      }
      return false;
    default:
      return false;
  }
}
