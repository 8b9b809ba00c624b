// The restored window's status page: the lines it shows from the top, and
// its size. The first four lines are always there (clock, spot angle, the
// day's transit times, the moons); after them come the lines that have
// something to say, one under another: the spot's longitude in use and the
// age of its measurement, the observing site, what it sees of the day's
// transits, its next observable transit, the moons' next observable event
// and the moons' phenomena in progress.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

constexpr std::size_t kMaxStatusLines = 11;
constexpr int kStatusLineLeft = 1;
constexpr int kStatusLineHeight = 16;  // the system font's height

// The top of line `index`: 1, 20, 40, 60, 80, ...
constexpr int StatusLineTop(std::size_t index) { return index == 0 ? 1 : 20 * static_cast<int>(index); }

constexpr int kStatusPageWidth = 450;
constexpr int kStatusPageHeight = StatusLineTop(kMaxStatusLines - 1) + kStatusLineHeight + 9;

struct StatusLines {
  std::array<std::string_view, kMaxStatusLines> lines{};  // Windows-1252, as the records hold them
  std::size_t count = 0;
};

// The page's lines as the records hold them now.
StatusLines StatusPageLines();
