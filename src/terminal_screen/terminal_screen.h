// The terminal itself, through ncurses (Debian libncurses-dev, the wide-
// character library ncursesw): it takes the terminal over (the alternate
// screen, keys without echo), shows canvases in whatever the terminal can do
// (its own number of colours, or none; ASCII where the locale is not UTF-8),
// decodes keys, and gives the terminal back as it found it: when it is
// destroyed, at exit(), and when the program crashes (a fatal signal or an
// exception nobody caught), which restores the terminal's modes and leaves
// the alternate screen before the program ends.
//
// The screen is a module of its own (quorvale-terminal-screen.so), which the
// program loads when it starts on a terminal, so that the program on the
// desktop never maps ncurses; this header is all the rest of the program
// sees of it.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_keys.h"

class TerminalScreen {
 public:
  TerminalScreen() = default;
  // Gives the terminal back.
  virtual ~TerminalScreen() = default;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  virtual int InputFd() const = 0;

  // Shows the canvas (ncurses sends only what changed).
  virtual void Show(const TextCanvas& canvas) = 0;
  // Takes the next key typed, without waiting; false when none is there.
  virtual bool ReadKey(TerminalKey& key) = 0;
  // The terminal's bell.
  virtual void Bell() = 0;
  // Takes the terminal's new size (after SIGWINCH).
  virtual void Resized() = 0;
  // Draws everything afresh at the next Show (Ctrl+L).
  virtual void RedrawAll() = 0;
};

// Takes over the terminal on standard input and output; nullptr when
// ncurses cannot work it (no description for TERM, no terminal) or the
// screen's module is missing.
std::unique_ptr<TerminalScreen> OpenTerminalScreen();

// Why there is no screen at all (its module could not be loaded); empty
// when one can be tried.
std::string TerminalScreenProblem();
