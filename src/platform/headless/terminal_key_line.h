// The line at the bottom of the terminal that lists the keys of what has the
// keyboard: "r page  m icon  q quit", or the keys of a dialog's focused
// control after the control's kind.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/terminal_canvas.h"

struct KeyHint {
  std::string key;    // as the user reads it: "r", "Tab", "Enter" (UTF-8)
  std::string label;  // what it does (UTF-8)
};

// Draws `heading` (if any, in bold, followed by ":") and the hints on `row`,
// each key in reverse video followed by its label. When they do not fit the
// canvas's width the longest labels shrink to their first words, one by one,
// then the longest labels go, one by one; what still does not fit is cut.
void DrawKeyLine(TextCanvas& canvas, int row, const std::string& heading, const std::vector<KeyHint>& hints);
