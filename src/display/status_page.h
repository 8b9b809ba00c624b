// The restored window's status page: the lines it shows from the top, and
// its size. The first four lines are always there (clock, spot angle, the
// day's transit times, the moons); after them come the lines that have
// something to say, one under another: the spot's longitude in use and the
// age of its measurement, the observing site, what it sees of the day's
// transits, its next observable transit, the moons' next observable event
// and the moons' phenomena in progress. Such a line never has a word cut: one
// that would pass 80 characters, or the page's width in the system font, is
// broken after a word and continued on the next line, indented.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/paint/font.h"

constexpr std::size_t kMaxStatusLines = 14;
constexpr int kStatusLineLeft = 1;
constexpr int kStatusLineHeight = 16;  // the system font's height

// The top of line `index`: 1, 20, 40, 60, 80, ...
constexpr int StatusLineTop(std::size_t index) { return index == 0 ? 1 : 20 * static_cast<int>(index); }

constexpr int kStatusPageWidth = 450;
constexpr int kStatusPageHeight = StatusLineTop(kMaxStatusLines - 1) + kStatusLineHeight + 9;

// A line the program adds holds at most this many characters on the page,
// and fits between the page's left edge and its outline on the right.
constexpr std::size_t kStatusLineChars = 80;
constexpr int kStatusTextWidth = kStatusPageWidth - kStatusLineLeft - 1;  // pixels
// A continued line stands two character cells further right ("  " in text).
constexpr int kContinuationIndentChars = 2;
constexpr int kContinuationIndent = kContinuationIndentChars * kCharWidth;  // pixels

struct StatusLines {
  std::array<std::string_view, kMaxStatusLines> lines{};  // Windows-1252, as the records hold them
  std::array<bool, kMaxStatusLines> continued{};          // the line goes on from the one above
  std::size_t count = 0;
};

// The page's lines as the records hold them now.
StatusLines StatusPageLines();

// How many bytes of `text` start its first row: all of it when it fits in
// `chars` characters and `width` pixels of the system font; otherwise up to
// the last blank that lets it fit (a word too long for a whole row is cut).
std::size_t StatusRowLength(std::string_view text, std::size_t chars, int width);
