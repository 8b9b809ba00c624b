// A message box on the terminal: its caption on a frame, its text (a "\r"
// breaks the line; lines too long for the screen wrap), the icon as a mark
// before the text, and its buttons. Enter presses the focused button (the
// first at the start), Tab and the arrows move between the buttons, Escape
// answers Cancel where there is one and OK in a box with OK alone, as on
// the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_keys.h"

class TextMessageBox {
 public:
  // `text` and `caption` are Windows-1252; `flags` the MessageBox flags.
  TextMessageBox(std::string_view text, std::string_view caption, unsigned flags);

  // The answer (IDOK, IDCANCEL) the key gives, or 0 while the box stays.
  int HandleKey(const TerminalKey& key);
  // The answer when the box must go without the user (the session ends).
  int QuietAnswer() const;

  // Draws the box centred in rows 0..rows-1 of the canvas.
  void Draw(TextCanvas& canvas, int rows) const;
  std::vector<KeyHint> KeyHints() const;

 private:
  struct Button {
    std::u32string text;
    int answer = 0;
  };

  std::vector<std::u32string> lines_;
  std::u32string caption_;
  std::u32string iconMark_;
  std::vector<Button> buttons_;
  int focus_ = 0;
};
