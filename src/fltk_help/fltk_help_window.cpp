// The help window on FLTK's help dialog.
#include "fltk_help/fltk_help_window.h"

#include <FL/Fl_Help_Dialog.H>

#include <memory>

namespace {

// Made by the first show and reused by later shows; only CloseFltkHelpWindow destroys it, and the
// next show after that makes a fresh dialog.
std::unique_ptr<Fl_Help_Dialog> window;

}  // namespace

bool ShowFltkHelpWindow(const std::string& target) {
  if (!window) window = std::make_unique<Fl_Help_Dialog>();
  window->load(target.c_str());
  window->show();
  return true;
}

bool HideFltkHelpWindow() {
  if (!window) return false;
  window->hide();
  return true;
}

void CloseFltkHelpWindow() {
  HideFltkHelpWindow();
  window.reset();
}

std::string FltkHelpWindowProblem() { return {}; }
