// The monitors: each one's rectangle (Xinerama, through FLTK) cut to the
// desktop's work area (_NET_WORKAREA, which leaves out panels and docks).
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/fltk/fltk_state.h"

namespace {

// The work area of the first workspace, in root pixels; the whole root
// window when the window manager names none.
Rect WorkArea() {
  const Window root = RootWindow(fl_display, fl_screen);
  Rect area{0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, root, XInternAtom(fl_display, "_NET_WORKAREA", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count >= 4 && data != nullptr) {
    const auto* values = reinterpret_cast<const long*>(data);
    area = Rect{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[0] + values[2]),
                static_cast<int>(values[1] + values[3])};
  }
  if (data != nullptr) XFree(data);
  return area;
}

}  // namespace

void ReadScreens() {
  const Rect work = WorkArea();
  std::vector<Rect> screens;
  for (int n = 0; n < Fl::screen_count(); ++n) {
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_xywh(x, y, w, h, n);
    const Rect cut{std::max(x, work.left), std::max(y, work.top), std::min(x + w, work.right),
                   std::min(y + h, work.bottom)};
    // A monitor the work area leaves out entirely keeps its whole rectangle.
    screens.push_back(cut.right > cut.left && cut.bottom > cut.top ? cut : Rect{x, y, x + w, y + h});
  }
  if (screens.empty()) screens.push_back(work);
  Fltk().screens = std::move(screens);
}

const std::vector<Rect>& Screens() {
  if (Fltk().screens.empty()) ReadScreens();
  return Fltk().screens;
}
