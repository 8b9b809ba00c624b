// Message boxes, sounds and the help viewer.
#include <FL/Fl.H>
#include <FL/Fl_Help_Dialog.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/fltk/fltk_state.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/messages.h"
#include "text/cp1252.h"

namespace {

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

// Whether the document names its contents with an anchor of that name.
bool HasContentsAnchor(const std::string& document) {
  std::ifstream file(document);
  const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return html.find("name=\"contents\"") != std::string::npos;
}

}  // namespace

int ShowFltkMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  const std::string lines = MessageText(text);
  const std::string title = Cp1252ToUtf8(caption);
  const bool information = (flags & kMessageBoxIconMask) == MB_ICONINFORMATION;
  Fl_Widget* icon = fl_message_icon();
  if (information) {
    icon->label("i");
    icon->show();
  } else {
    icon->hide();
  }
  fl_message_title(title.c_str());
  fl_message_hotspot(0);
  LogShown("message|" + title + "|" + lines);
  // Button 1 is the default (Enter) button; closing the box counts as the
  // first button.
  int answer = IDOK;
  if ((flags & kMessageBoxButtonMask) == MB_OKCANCEL) {
    answer = fl_choice("%s", fl_cancel, fl_ok, nullptr, lines.c_str()) == 1 ? IDOK : IDCANCEL;
  } else {
    fl_choice("%s", nullptr, fl_ok, nullptr, lines.c_str());
  }
  icon->label(nullptr);
  icon->show();
  return answer;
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

bool ShowHelpDocument(const std::string& document) {
  if (document.empty()) return false;
  FltkState& state = Fltk();
  if (!state.help) state.help = std::make_unique<Fl_Help_Dialog>();
  const std::string target = HasContentsAnchor(document) ? document + "#contents" : document;
  state.help->load(target.c_str());
  state.help->show();
  LogShown("help|" + document);
  return true;
}

void QuitHelpDocument() {
  FltkState& state = Fltk();
  if (!state.help) return;
  state.help->hide();
  LogShown("help-closed");
}
