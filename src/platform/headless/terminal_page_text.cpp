// The text runs of a framebuffer as lines.
#include "platform/headless/terminal_page_text.h"

#include <algorithm>
#include <cstddef>

#include "platform/paint/font.h"
#include "text/cp1252.h"

std::vector<std::string> PageTextLines(const Framebuffer& pixels) {
  std::vector<TextRun> runs = pixels.TextRuns();
  // The stable sort keeps runs with equal tops in the framebuffer's order. Within a line they are
  // sorted again by left.
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.top < b.top; });

  std::vector<std::string> lines;
  std::vector<const TextRun*> line;  // the runs of the line being gathered
  int lineTop = 0;
  const auto finish = [&]() {
    std::sort(line.begin(), line.end(), [](const TextRun* a, const TextRun* b) { return a->left < b->left; });
    std::string text;  // Windows-1252
    for (const TextRun* run : line) {
      // Rounds the run's left edge to the nearest column. For example, with a cell width of 8,
      // left 20 gives (20 + 4) / 8 = 3.
      const std::size_t column = static_cast<std::size_t>(std::max(0, (run->left + kCharWidth / 2) / kCharWidth));
      // The first run starts at its own column. Each later one starts at its column or one blank
      // past the text so far, whichever is further right, so overlapping runs are pushed right and
      // never overwrite each other.
      const std::size_t at = text.empty() ? column : std::max(column, text.size() + 1);
      text.resize(at, ' ');
      text += run->text;
    }
    lines.push_back(Cp1252ToUtf8(text));
    line.clear();
  };
  for (const TextRun& run : runs) {
    // A line is compared with its first run's top, not its last, so a slow downward drift across
    // runs still breaks into new lines.
    if (!line.empty() && run.top - lineTop >= kCharHeight / 2) {
      // For example, with 16-pixel cells, tops 0 and 48 give 48 / 16 - 1 = 2 empty lines. A gap
      // under two cells gives none.
      const int emptyLines = (run.top - lineTop) / kCharHeight - 1;
      finish();
      for (int i = 0; i < emptyLines; ++i) lines.emplace_back();
    }
    if (line.empty()) lineTop = run.top;
    line.push_back(&run);
  }
  if (!line.empty()) finish();
  return lines;
}
