// Message boxes and sounds. A message box is a modal dialog window named by
// its caption, beside the owner's icon (centred on the screen without an
// owner): an information or warning sign, the text, OK or OK and Cancel.
// Enter presses the default button (OK), Escape and the window manager's
// close the first one (Cancel, or OK when it is alone).
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "platform/dialogs/message_box.h"
#include "platform/fltk/fltk_dialog_widgets.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

constexpr int kTextSize = 14;
constexpr int kMargin = 12;
constexpr int kSignSize = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kWidestText = 460;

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

// A label FLTK draws as it stands: "@" would start a symbol, "&" underline.
std::string Literal(const std::string& text) {
  std::string label;
  for (const char c : text) {
    if (c == '@' || c == '&') label += c;
    label += c;
  }
  return label;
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
    fl_font(FL_HELVETICA, kTextSize);
    int textWidth = kWidestText, textHeight = 0;
    fl_measure(lines.c_str(), textWidth, textHeight, 0);
    const int textX = kMargin + (sign != nullptr ? kSignSize + kMargin : 0);
    const int buttons = okCancel_ ? 2 : 1;
    const int width = std::max(textX + textWidth + kMargin, buttons * (kButtonWidth + kMargin) + kMargin);
    const int bodyHeight = std::max(textHeight, sign != nullptr ? kSignSize : 0);
    const int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    size(width, height);
    if (sign != nullptr) {
      auto* mark = new Fl_Box(FL_OVAL_BOX, kMargin, kMargin, kSignSize, kSignSize, sign);
      mark->color(FL_BLUE);
      mark->labelcolor(FL_WHITE);
      mark->labelfont(FL_TIMES_BOLD);
      mark->labelsize(28);
    }
    auto* text = new Fl_Box(textX, kMargin, textWidth, textHeight);
    text->copy_label(Literal(lines).c_str());
    text->labelsize(kTextSize);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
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
    const Point place = PlaceForOwner(owner, w(), h(), Point{0, 0});
    position(place.x, place.y);
    MapWindow(*this, WindowRole::kDialog, owner != kNoWindow && IsTopmost(owner));
    FocusWithoutWindowManager(*this);
    ok_->take_focus();
    // The end of the session answers as the close box does: the program
    // must get back to its message loop to save and end.
    while (answer_ == 0 && shown() && !Fltk().sessionEnding) Fl::wait();
    hide();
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
