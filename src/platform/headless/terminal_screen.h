// The terminal itself, through ncurses (Debian libncurses-dev, the wide-
// character library ncursesw): it takes the terminal over (the alternate
// screen, keys without echo), shows canvases in whatever the terminal can do
// (its own number of colours, or none; ASCII where the locale is not UTF-8),
// decodes keys, and gives the terminal back as it found it: when it is
// destroyed, at exit(), and when the program crashes (a fatal signal or an
// exception nobody caught), which restores the terminal's modes and leaves
// the alternate screen before the program ends.
#pragma once

#include <memory>

#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_keys.h"

class TerminalScreen {
 public:
  // Takes over the terminal on standard input and output; nullptr when
  // ncurses cannot work it (no description for TERM, no terminal).
  static std::unique_ptr<TerminalScreen> Open();
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  int Rows() const;
  int Cols() const;
  int InputFd() const;

  // Shows the canvas (ncurses sends only what changed).
  void Show(const TextCanvas& canvas);
  // Takes the next key typed, without waiting; false when none is there.
  bool ReadKey(TerminalKey& key);
  // The terminal's bell.
  void Bell();
  // Takes the terminal's new size (after SIGWINCH).
  void Resized();
  // Draws everything afresh at the next Show (Ctrl+L).
  void RedrawAll();

 private:
  TerminalScreen() = default;
  struct Colours;
  std::unique_ptr<Colours> colours_;
  bool utf8_ = true;
};
