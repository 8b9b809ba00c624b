// The desktop's help window: FLTK's help dialog (Fl_Help_Dialog, in Debian's
// libfltk_images, which brings the image libraries). A module of its own
// (quorvale-fltk-help.so), which the desktop backend loads when help is first
// shown; this header is all the rest of the program sees of it. It runs in
// the program's own FLTK.
#pragma once

#include <string>

// Shows the window with the document at `target` (a path, with "#anchor"
// when it is to open there); false when the window cannot be made.
bool ShowFltkHelpWindow(const std::string& target);

// Hides the window; false when there is none.
bool HideFltkHelpWindow();

// Hides and destroys the window (before the display closes).
void CloseFltkHelpWindow();

// Why there is no help window (its module could not be loaded); empty when
// there can be one.
std::string FltkHelpWindowProblem();
