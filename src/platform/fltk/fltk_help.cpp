// The help viewer: FLTK's help dialog at the document's contents.
#include <FL/Fl.H>
#include <FL/Fl_Help_Dialog.H>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/fltk/fltk_state.h"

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
