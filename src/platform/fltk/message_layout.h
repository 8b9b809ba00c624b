// How a message box lays out its text: the lines of a message wrapped to a
// width in pixels, kept apart from FLTK so that it can be tested without a
// display (the width of a piece of text is asked of the caller).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width in pixels of a piece of UTF-8 text in the font it is drawn in.
using TextWidth = std::function<int(std::string_view utf8)>;

// The lines of a UTF-8 text with "\n" line breaks, each wrapped to at most
// `maxWidth` pixels: a line breaks between words, the blanks at a break are
// left out (the blanks a line starts with are kept), and a word wider than a
// whole line is broken between characters, as much of it on each line as
// fits (at least one character; a path after the last "/" or "\" that
// fits). Nothing else of the text is left out.
std::vector<std::string> WrapMessageLines(std::string_view utf8, int maxWidth, const TextWidth& widthOf);
