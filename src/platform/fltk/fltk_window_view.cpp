// The program's windows on the desktop, kept equal to the layer's: the icon
// (fltk_icon_view.cpp) or the restored window, each showing the framebuffer
// as it was last presented. A new picture sends the X server only the part
// that changed, and the shape only when the see-through pixels changed.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/desktop_geometry.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

void* HandleData(WindowHandle window) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}
WindowHandle DataHandle(void* data) {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(data));
}

void HideRestored(WindowView& view) {
  AbandonMoveSession(view.handle, false);
  if (view.restored) view.restored->hide();
}

// The scale the window's pictures are shown at: the icon's and the page's,
// while a maximised window fills the screen as it is.
int ShownScale(const WindowView& view) { return IsZoomed(view.handle) ? 1 : Fltk().iconScale; }

void ShowRestored(WindowView& view, const Rect& rect, bool above, const std::string& title) {
  if (!view.restored) view.restored = std::make_unique<RestoredWindow>(view.handle);
  RestoredWindow& restored = *view.restored;
  // Enlarged for a dense screen, a page that would reach past its monitor
  // is opened whole on it: FLTK keeps a new window on the screen.
  const int scale = ShownScale(view);
  restored.Place(rect.left, rect.top, (rect.right - rect.left) * scale, (rect.bottom - rect.top) * scale);
  if (restored.label() == nullptr || title != restored.label()) restored.copy_label(title.c_str());
  if (!restored.shown()) {
    MapWindow(restored, WindowRole::kRestored, above);
    view.restoredAbove = above;
  } else if (above != view.restoredAbove) {
    SetKeptAbove(restored, WindowRole::kRestored, above);
    view.restoredAbove = above;
  }
}

// The framebuffer as shown at `scale`, as 3 bytes a pixel and, for the
// shape, one bit a pixel (rows padded to bytes; 1 = painted).
void Convert(WindowView& view, const Framebuffer& pixels, int scale) {
  const Framebuffer scaled = scale == 1 ? Framebuffer() : ScaleFramebuffer(pixels, scale);
  const Framebuffer& shown = scale == 1 ? pixels : scaled;
  view.scale = scale;
  view.shownWidth = shown.Width();
  view.shownHeight = shown.Height();
  const int width = view.shownWidth;
  const int bytesPerRow = (width + 7) / 8;
  std::vector<unsigned char> shapeBits(static_cast<std::size_t>(bytesPerRow) * view.shownHeight, 0);
  bool seeThrough = false;
  view.rgb.resize(static_cast<std::size_t>(width) * view.shownHeight * 3);
  for (int y = 0; y < view.shownHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      const PixelValue pixel = shown.Pixel(x, y);
      unsigned char* rgb = &view.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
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
  if (seeThrough != view.seeThrough || shapeBits != view.shapeBits) {
    view.shapeBits = std::move(shapeBits);
    view.seeThrough = seeThrough;
    view.shapeChanged = true;
  }
}

// Only `box` of the window shows new pixels.
void Redraw(Fl_Window& window, const Rect& box, bool whole) {
  if (whole) {
    window.redraw();
  } else {
    window.damage(FL_DAMAGE_USER1, box.left, box.top, box.right - box.left, box.bottom - box.top);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The windows that show pixels.

PixelWindow::PixelWindow(WindowHandle window, int width, int height)
    : Fl_Window(0, 0, width, height), window_(window) {
  end();
}

void PixelWindow::draw() {
  WindowView* view = FindView(window_);
  const int shownWidth = view == nullptr ? 0 : std::min(w(), view->shownWidth);
  const int shownHeight = view == nullptr ? 0 : std::min(h(), view->shownHeight);
  if (shownWidth < w() || shownHeight < h()) fl_rectf(0, 0, w(), h(), FL_WHITE);
  // Drawn whole; FLTK's clip (the damaged part) limits what goes to the server.
  if (shownWidth > 0 && shownHeight > 0) {
    fl_draw_image(view->rgb.data(), 0, 0, shownWidth, shownHeight, 3, view->shownWidth * 3);
  }
  // Uncovered on the desktop: the program paints the window again, as
  // windows are told to when they are exposed.
  if (view != nullptr && (damage() & FL_DAMAGE_EXPOSE) != 0 && !view->paintAsked) {
    view->paintAsked = true;
    Report(UserEvent(DeviceEventKind::kPost, window_, WM_PAINT, 0, 0));
  }
}

int PixelWindow::handle(int event) {
  if (MoveSessionActive() && MoveSessionEvent(event, Fl::event_x_root(), Fl::event_y_root())) return 1;
  return Fl_Window::handle(event);
}

RestoredWindow::RestoredWindow(WindowHandle window) : PixelWindow(window, 1, 1) {
  xclass("quorvale");
  callback(OnClose, HandleData(window));
}

void RestoredWindow::Place(int x, int y, int width, int height) {
  if (x == this->x() && y == this->y() && width == w() && height == h()) return;
  resize(x, y, width, height);
  if (!shown()) force_position(1);  // the window manager keeps the place asked for
  size_range(width, height, width, height);
}

void RestoredWindow::resize(int x, int y, int width, int height) {
  const bool moved = x != this->x() || y != this->y();
  PixelWindow::resize(x, y, width, height);
  // The window manager moved the window: the layer follows.
  if (moved && shown() && Fltk().quiet == 0 && !MoveSessionActive()) {
    Report(UserEvent(DeviceEventKind::kMoveTo, Handle(), 0, 0, PackMessageLong(x, y)));
  }
}

int RestoredWindow::handle(int event) {
  if (MoveSessionActive()) return PixelWindow::handle(event);
  // Minimised by the window manager: the program's own Minimize does the rest.
  if (event == FL_HIDE && Fltk().quiet == 0 && IsWindowVisible(Handle()) && !IsIconic(Handle())) {
    Report(UserEvent(DeviceEventKind::kSystemCommand, Handle(), 0, SC_MINIMIZE, 0));
  }
  // The window manager's title bar holds its own menu: the program's system
  // menu opens with the right button in the window.
  if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
    RunSystemMenu(Handle(), Fl::event_x_root(), Fl::event_y_root());
    return 1;
  }
  return PixelWindow::handle(event);
}

void RestoredWindow::OnClose(Fl_Widget*, void* data) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;  // Escape closes nothing
  Report(UserEvent(DeviceEventKind::kSystemCommand, DataHandle(data), 0, SC_CLOSE, 0));
}

// ---------------------------------------------------------------------------
// Keeping the views equal to the layer.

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
  // Shown or placed: the monitors may have changed since they were read.
  if ((what & (kWindowShown | kWindowPlaced)) != 0) ReadScreens();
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
  const int scale = ShownScale(*view);
  const bool sameSize = pixels.Width() == view->width && pixels.Height() == view->height && scale == view->scale;
  // The same pixels again (a tick that changed nothing): the windows show
  // them already, and the X server is sent nothing.
  if (sameSize && pixels.Pixels() == view->presented) return;
  const Rect box = sameSize ? ChangedBox(view->presented, pixels.Pixels(), view->width, view->height)
                            : Rect{0, 0, pixels.Width(), pixels.Height()};
  const Rect changed{box.left * scale, box.top * scale, box.right * scale, box.bottom * scale};
  view->presented = pixels.Pixels();
  view->width = pixels.Width();
  view->height = pixels.Height();
  Convert(*view, pixels, scale);
  if (view->icon && view->icon->shown()) {
    // The shape is set again only when the mask changed or the icon is a new X window.
    if (view->shapeChanged || view->shapedXid != fl_xid(view->icon.get())) ApplyIconShape(*view);
    Redraw(*view->icon, changed, !sameSize);
  }
  if (view->restored && view->restored->shown()) Redraw(*view->restored, changed, !sameSize);
}

void RescaleViews(int scale) {
  FltkState& state = Fltk();
  if (scale == state.iconScale) return;
  state.iconScale = scale;
  std::vector<WindowHandle> shown;
  for (const auto& [handle, view] : state.windows) shown.push_back(handle);
  for (const WindowHandle handle : shown) {
    SyncWindowView(handle, kWindowPlaced);  // the windows at their new size
    if (IsWindow(handle)) PresentPixels(handle, WindowFramebuffer(handle));
  }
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
