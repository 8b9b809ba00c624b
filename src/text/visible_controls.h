// Text from outside the program (a site's name or a title template from the
// settings file, a message of another program) on its way to a terminal,
// which would take control characters as commands: ESC starts sequences that
// retitle the window, change colours, move the cursor. Each control character
// is shown instead, as less(1) shows them: "^[" for ESC, "^G" for BEL, "^?"
// for DEL, and the C1 controls (U+0080..U+009F) as "<9B>".
#pragma once

#include <string>
#include <string_view>

// Whether a code point is a control character (C0, DEL or C1).
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The visible form of a control character ("^[", "<9D>").
std::string VisibleControl(char32_t c);

// UTF-8 text with every control character shown; with keepLineEnds a "\n"
// stays a line end (for text printed as several lines).
std::string ShowControls(std::string_view utf8, bool keepLineEnds = false);
