// The keyboard Move (system command Move): the window holds the keyboard and
// the pointer; the arrow keys move it a step at a time and it follows the
// pointer's moves; Enter or a click leaves it there (reported as a kMoveTo),
// Escape puts it back. The icon stays whole on its monitor, with its title.
#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/windows/window.h"

namespace {

// Pixels per arrow key at scale 1.
constexpr int kMoveStep = 8;

Fl_Window* MovingWindow() {
  const MoveSession& move = Fltk().move;
  WindowView* view = FindView(move.window);
  if (view == nullptr) return nullptr;
  if (move.icon) return view->icon.get();
  return view->restored.get();
}

void MoveTo(int x, int y) {
  MoveSession& move = Fltk().move;
  WindowView* view = FindView(move.window);
  if (view == nullptr) return;
  if (move.icon && view->icon) {
    MoveIconView(*view, x, y, Point{move.pointerX, move.pointerY});
    move.x = view->icon->x();
    move.y = view->icon->y();
  } else if (view->restored) {
    ++Fltk().quiet;
    view->restored->position(x, y);
    --Fltk().quiet;
    move.x = x;
    move.y = y;
  }
}

void EndSession() {
  Fl::grab(nullptr);
  Fltk().move = MoveSession{};
}

void Finish() {
  const MoveSession move = Fltk().move;
  EndSession();
  LogShown("move|end|" + std::to_string(move.x) + "|" + std::to_string(move.y));
  Report(UserEvent(DeviceEventKind::kMoveTo, move.window, 0, 0, PackMessageLong(move.x, move.y)));
}

void Cancel() {
  const MoveSession move = Fltk().move;
  MoveTo(move.startX, move.startY);
  EndSession();
  LogShown("move|cancel");
}

bool Key(int key) {
  const MoveSession& move = Fltk().move;
  const int step = kMoveStep * Fltk().iconScale;  // as far on a dense screen as on another
  switch (key) {
    case FL_Left: MoveTo(move.x - step, move.y); return true;
    case FL_Right: MoveTo(move.x + step, move.y); return true;
    case FL_Up: MoveTo(move.x, move.y - step); return true;
    case FL_Down: MoveTo(move.x, move.y + step); return true;
    case FL_Enter:
    case FL_KP_Enter: Finish(); return true;
    case FL_Escape: Cancel(); return true;
    default: return true;  // every other key is held back while moving
  }
}

}  // namespace

void BeginMoveSession(WindowHandle window) {
  if (MoveSessionActive()) return;
  WindowView* view = FindView(window);
  if (view == nullptr || Fl::grab() != nullptr) return;
  const bool icon = IsIconic(window);
  Fl_Window* moving = icon ? static_cast<Fl_Window*>(view->icon.get()) : view->restored.get();
  if (moving == nullptr || !moving->shown()) return;
  ReadScreens();
  MoveSession& move = Fltk().move;
  move.window = window;
  move.icon = icon;
  move.startX = move.x = moving->x();
  move.startY = move.y = moving->y();
  Fl::get_mouse(move.pointerX, move.pointerY);
  Fl::grab(moving);
  LogShown("move|begin");
}

bool MoveSessionActive() { return Fltk().move.window != kNoWindow; }

bool MoveSessionEvent(int event, int rootX, int rootY) {
  if (!MoveSessionActive() || MovingWindow() == nullptr) return false;
  MoveSession& move = Fltk().move;
  switch (event) {
    case FL_KEYBOARD:
      return Key(Fl::event_key());
    case FL_MOVE:
    case FL_DRAG: {
      const int dx = rootX - move.pointerX;
      const int dy = rootY - move.pointerY;
      move.pointerX = rootX;
      move.pointerY = rootY;
      if (dx != 0 || dy != 0) MoveTo(move.x + dx, move.y + dy);
      return true;
    }
    case FL_PUSH:
      Finish();
      return true;
    case FL_RELEASE:
    case FL_KEYUP:
      return true;
    default:
      return false;
  }
}

void AbandonMoveSession(WindowHandle window, bool icon) {
  const MoveSession& move = Fltk().move;
  if (window == kNoWindow || move.window != window || move.icon != icon) return;
  EndSession();
  LogShown("move|cancel");
}
