// A key as the terminal's views take it: a character, or one of the keys
// that name no character. The screen (terminal_screen/terminal_screen.h) decodes what the
// terminal sends into these; the views never see an escape sequence.
#pragma once

struct TerminalKey {
  enum class Kind {
    kChar,  // `ch`, a Unicode character (control characters below 0x20 included)
    kEnter,
    kEscape,
    kTab,
    kBackTab,  // Shift+Tab
    kBackspace,
    kDelete,
    kUp,
    kDown,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
  };
  Kind kind = Kind::kChar;
  char32_t ch = 0;
  bool shift = false;  // held with a key that names no character (Shift+Left)

  static TerminalKey Char(char32_t c) { return TerminalKey{Kind::kChar, c}; }
  static TerminalKey Of(Kind k) { return TerminalKey{k, 0}; }
  static TerminalKey Shifted(Kind k) { return TerminalKey{k, 0, true}; }
  bool Is(Kind k) const { return kind == k; }
  bool IsChar(char32_t c) const { return kind == Kind::kChar && ch == c; }
  // A character that is written rather than a command (no control character).
  bool IsPrintable() const { return kind == Kind::kChar && ch >= 0x20 && ch != 0x7F; }
};

// Control characters the views act on.
constexpr char32_t kKeyCtrlL = 0x0C;  // draw the whole screen anew
constexpr char32_t kKeyCtrlU = 0x15;  // clear an edit
