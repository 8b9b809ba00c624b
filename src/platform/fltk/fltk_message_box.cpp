// Message boxes and sounds. A message box is a modal dialog window named by
// its caption, centred on the window it belongs to (its owner as shown: a
// dialog, the icon, the restored window; without one, the dialog open last
// or the icon; on the screen when the program shows nothing): an information
// or warning sign, the text, OK or OK and Cancel. The text's lines wrap to a
// width and the box grows to hold them, and is wide enough for its caption
// in the window manager's title bar. Enter presses the default button (OK),
// Escape and the window manager's close the first one (Cancel, or OK when it
// is alone).
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "platform/fltk/desktop_geometry.h"
#include "platform/fltk/fltk_dialog_widgets.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/fltk/message_layout.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

constexpr Fl_Font kTextFont = FL_HELVETICA;
constexpr int kTextSize = 14;
constexpr int kMargin = 12;
constexpr int kSignSize = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kWidestText = 460;
// Window managers draw the caption in a font of their own, seldom larger
// than this, beside up to four buttons (menu, minimise, maximise, close).
constexpr Fl_Font kCaptionFont = FL_HELVETICA_BOLD;
constexpr int kCaptionSize = 14;
constexpr int kCaptionButtonsRoom = 4 * 28 + 2 * kMargin;

// A message text as FLTK shows it: UTF-8, each carriage return a line break
// (a "\r\n" pair one break).
std::string MessageText(std::string_view text) {
  std::string lines;
  const std::string utf8 = Cp1252ToUtf8(text);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      lines += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      lines += utf8[i];
    }
  }
  return lines;
}

// The width of UTF-8 text in the current font, whole pixels.
int WidthOf(std::string_view utf8) {
  return static_cast<int>(std::ceil(fl_width(utf8.data(), static_cast<int>(utf8.size()))));
}

// The message's lines, drawn as they stand (no "@" symbols, no "&" marks).
class MessageLines : public Fl_Widget {
 public:
  MessageLines(int x, int y, int width, std::vector<std::string> lines)
      : Fl_Widget(x, y, width, LineHeight() * static_cast<int>(lines.size())), lines_(std::move(lines)) {}

  static int LineHeight() {
    fl_font(kTextFont, kTextSize);
    return fl_height();
  }

  void draw() override {
    fl_font(kTextFont, kTextSize);
    fl_color(FL_FOREGROUND_COLOR);
    const int height = fl_height();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const int baseline = y() + height * static_cast<int>(i + 1) - fl_descent();
      fl_draw(lines_[i].c_str(), static_cast<int>(lines_[i].size()), x(), baseline);
    }
  }

 private:
  std::vector<std::string> lines_;
};

bool IsShown(Fl_Window* window) { return window != nullptr && window->shown() && window->visible(); }

Rect ScreenRect(const Fl_Window& window) {
  return Rect{window.x(), window.y(), window.x() + window.w(), window.y() + window.h()};
}

// The rectangle on the screen of a window of the program as the desktop
// shows it (a dialog, the icon, the restored window); false when it shows
// none of it.
bool ShownRect(WindowHandle window, Rect& rect) {
  Fl_Window* shown = nullptr;
  if (DialogView* dialog = FindDialogView(window); dialog != nullptr && IsShown(dialog->window.get())) {
    shown = dialog->window.get();
  } else if (WindowView* view = FindView(window); view != nullptr) {
    if (IsShown(view->icon.get())) shown = view->icon.get();
    if (IsShown(view->restored.get())) shown = view->restored.get();
  }
  if (shown != nullptr) rect = ScreenRect(*shown);
  return shown != nullptr;
}

// What a message box belongs to: its owner as shown; without one (or when
// the owner shows nothing), the dialog opened last, else a window of the
// program that shows. False when the program shows nothing.
bool AnchorOf(WindowHandle owner, Rect& anchor) {
  if (owner != kNoWindow && ShownRect(owner, anchor)) return true;
  const auto& dialogs = Fltk().dialogs;
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {  // handles grow: the last opened first
    if (ShownRect(it->first, anchor)) return true;
  }
  for (const auto& [handle, view] : Fltk().windows) {
    if (ShownRect(handle, anchor)) return true;
  }
  return false;
}

Point PlaceMessageBox(WindowHandle owner, int width, int height) {
  Rect anchor{};
  if (AnchorOf(owner, anchor)) return PlaceCentredOn(AreaNearest(Screens(), anchor), anchor, width, height);
  int pointerX = 0, pointerY = 0;
  Fl::get_mouse(pointerX, pointerY);
  return PlaceCentred(AreaAt(Screens(), Point{pointerX, pointerY}), width, height);
}

// The sign's letter, or none.
const char* SignOf(unsigned flags) {
  switch (flags & kMessageBoxIconMask) {
    case MB_ICONINFORMATION: return "i";
    case MB_ICONEXCLAMATION:
    case MB_ICONHAND: return "!";
    case MB_ICONQUESTION: return "?";
    default: return nullptr;
  }
}

class MessageBoxWindow : public Fl_Double_Window {
 public:
  MessageBoxWindow(const std::string& lines, const std::string& caption, unsigned flags)
      : Fl_Double_Window(1, 1), okCancel_((flags & kMessageBoxButtonMask) == MB_OKCANCEL) {
    copy_label(caption.c_str());
    xclass("quorvale-box");
    set_modal();
    const char* sign = SignOf(flags);
    fl_font(kTextFont, kTextSize);
    std::vector<std::string> wrapped = WrapMessageLines(lines, kWidestText, WidthOf);
    int textWidth = 0;
    for (const std::string& line : wrapped) textWidth = std::max(textWidth, WidthOf(line));
    fl_font(kCaptionFont, kCaptionSize);
    const int captionRoom = WidthOf(caption) + kCaptionButtonsRoom;
    const int textX = kMargin + (sign != nullptr ? kSignSize + kMargin : 0);
    const int buttons = okCancel_ ? 2 : 1;
    const int width =
        std::max({textX + textWidth + kMargin, buttons * (kButtonWidth + kMargin) + kMargin, captionRoom});
    auto* text = new MessageLines(textX, kMargin, textWidth, std::move(wrapped));
    const int bodyHeight = std::max(text->h(), sign != nullptr ? kSignSize : 0);
    const int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    size(width, height);
    if (sign != nullptr) {
      auto* mark = new Fl_Box(FL_OVAL_BOX, kMargin, kMargin, kSignSize, kSignSize, sign);
      mark->color(FL_BLUE);
      mark->labelcolor(FL_WHITE);
      mark->labelfont(FL_TIMES_BOLD);
      mark->labelsize(28);
    }
    const int buttonY = height - kMargin - kButtonHeight;
    int buttonX = width - kMargin - kButtonWidth;
    if (okCancel_) {
      auto* cancel = new Fl_Button(buttonX, buttonY, kButtonWidth, kButtonHeight, fl_cancel);
      cancel->callback(OnButton, this);
      cancel_ = cancel;
      buttonX -= kButtonWidth + kMargin;
    }
    ok_ = new DefaultButton(buttonX, buttonY, kButtonWidth, kButtonHeight, fl_ok);
    ok_->callback(OnButton, this);
    end();
    callback(OnClose, this);
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) {
        Answer(IDOK);
        return 1;
      }
      if (Fl::event_key() == FL_Escape) {
        Answer(okCancel_ ? IDCANCEL : IDOK);
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

  // Shows the box and waits for the answer.
  int Run(WindowHandle owner) {
    const Point place = PlaceMessageBox(owner, w(), h());
    position(place.x, place.y);
    MapWindow(*this, WindowRole::kDialog, owner != kNoWindow && IsTopmost(owner));
    FocusWithoutWindowManager(*this);
    ok_->take_focus();
    // The end of the session answers as the close box does: the program
    // must get back to its message loop to save and end.
    while (answer_ == 0 && shown() && !Fltk().sessionEnding) Fl::wait();
    hide();
    // Without a window manager the focus would go to wherever the pointer
    // is: it goes back to the dialog the box belongs to.
    if (DialogView* dialog = FindDialogView(owner); dialog != nullptr && dialog->window->shown()) {
      FocusWithoutWindowManager(*dialog->window);
    }
    return answer_ != 0 ? answer_ : (okCancel_ ? IDCANCEL : IDOK);
  }

 private:
  static void OnButton(Fl_Widget* button, void* data) {
    auto* self = static_cast<MessageBoxWindow*>(data);
    self->Answer(button == self->cancel_ ? IDCANCEL : IDOK);
  }
  static void OnClose(Fl_Widget*, void* data) {
    auto* self = static_cast<MessageBoxWindow*>(data);
    self->Answer(self->okCancel_ ? IDCANCEL : IDOK);
  }
  void Answer(int answer) { answer_ = answer; }

  bool okCancel_;
  Fl_Button* ok_ = nullptr;
  Fl_Widget* cancel_ = nullptr;
  int answer_ = 0;
};

}  // namespace

int ShowFltkMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags) {
  const std::string lines = MessageText(text);
  const std::string title = Cp1252ToUtf8(caption);
  LogShown("message|" + title + "|" + lines);
  Fl_Group* const outer = Fl_Group::current();
  Fl_Group::current(nullptr);
  MessageBoxWindow box(lines, title, flags);
  Fl_Group::current(outer);
  ReadScreens();
  return box.Run(owner);
}

void FltkBeep(unsigned soundType) {
  const unsigned icon = soundType & kMessageBoxIconMask;
  if (icon == MB_ICONEXCLAMATION || icon == MB_ICONHAND) {
    fl_beep(FL_BEEP_ERROR);
  } else if (icon == MB_ICONINFORMATION || icon == MB_ICONQUESTION) {
    fl_beep(FL_BEEP_MESSAGE);
  } else {
    fl_beep(FL_BEEP_DEFAULT);
  }
}
