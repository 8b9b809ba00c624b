// The help viewer: the desktop's help window (fltk_help/, a module loaded
// when help is first shown) at the document's contents.
#include <fstream>
#include <iterator>
#include <string>

#include "fltk_help/fltk_help_window.h"
#include "platform/dialogs/message_box.h"
#include "platform/fltk/fltk_state.h"
#include "text/cp1252.h"

namespace {

// Whether the document names its contents with an anchor of that name.
bool HasContentsAnchor(const std::string& document) {
  std::ifstream file(document);
  const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return html.find("name=\"contents\"") != std::string::npos;
}

}  // namespace

bool ShowHelpDocument(const std::string& document) {
  if (document.empty()) return false;
  const std::string target = HasContentsAnchor(document) ? document + "#contents" : document;
  if (!ShowFltkHelpWindow(target)) {
    // Paths and the problem are UTF-8; a message is Windows-1252.
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(kNoWindow, Utf8ToCp1252("The help viewer cannot be loaded:\r" + FltkHelpWindowProblem()),
               "Quorvale Help", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  LogShown("help|" + document);
  return true;
}

void QuitHelpDocument() {
  if (HideFltkHelpWindow()) LogShown("help-closed");
}
