// The keys of the terminal's main view and the window's system menu as a
// list on the screen. The keys are r (the page: restore), m (the icon:
// minimise) and q (quit: close), and every entry's mnemonic (the letter after
// "&" in its text), so entries the program adds have their keys at once;
// Enter or Space opens the whole menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_keys.h"
#include "platform/types.h"

// The system command of a key in the main view; 0 when the key has none.
std::uint32_t MainKeyCommand(WindowHandle window, char32_t key);

// The key line of the main view: r, m, the program's own menu entries (those
// whose commands are not the system's) by their mnemonics, q.
std::vector<KeyHint> MainKeyHints(WindowHandle window);

// The system menu shown as a list under the picture.
class MenuList {
 public:
  explicit MenuList(WindowHandle window);

  // Acts on a key: true while the list stays open. `command` receives the
  // entry chosen (Enter, or its mnemonic), 0 when none was.
  bool HandleKey(const TerminalKey& key, std::uint32_t& command);
  void Draw(TextCanvas& canvas, int row, int col) const;
  std::vector<KeyHint> KeyHints() const;

 private:
  struct Entry {
    std::u32string text;  // without "&"
    int mnemonic = -1;    // index of the mnemonic in `text`
    std::uint32_t command = 0;
    bool separator = false;
  };
  std::vector<Entry> entries_;
  int highlight_ = 0;
};
