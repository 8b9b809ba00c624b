// Wrapping a message's lines to a width in pixels.
#include "platform/fltk/message_layout.h"

#include <cstddef>

namespace {

// The length of the UTF-8 character that starts at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// The longest start of `word` (whole characters, at least one) that fits;
// in a path, up to the last folder mark that fits.
std::size_t FittingPart(std::string_view word, int maxWidth, const TextWidth& widthOf) {
  std::size_t fits = CharacterLength(word, 0);
  while (fits < word.size()) {
    const std::size_t next = fits + CharacterLength(word, fits);
    if (widthOf(word.substr(0, next)) > maxWidth) break;
    fits = next;
  }
  const std::size_t mark = word.substr(0, fits).find_last_of("/\\");
  return mark != std::string_view::npos && mark > 0 && fits < word.size() ? mark + 1 : fits;
}

// One line of the text (no "\n"), wrapped.
void WrapLine(std::string_view text, int maxWidth, const TextWidth& widthOf, std::vector<std::string>& lines) {
  std::string line;
  std::size_t i = 0;
  bool broken = false;  // a break was made: the blanks after it are left out
  while (i < text.size()) {
    if (broken && line.empty() && text[i] == ' ') {
      ++i;
      continue;
    }
    // The next word with the blanks before it.
    std::size_t end = i;
    while (end < text.size() && text[end] == ' ') ++end;
    while (end < text.size() && text[end] != ' ') ++end;
    const std::string_view piece = text.substr(i, end - i);
    if (widthOf(line + std::string(piece)) <= maxWidth) {
      line += piece;
      i = end;
      continue;
    }
    broken = true;
    if (!line.empty()) {
      lines.push_back(line);
      line.clear();
      continue;
    }
    // A word wider than a whole line: as much as fits.
    const std::size_t part = FittingPart(piece, maxWidth, widthOf);
    lines.emplace_back(piece.substr(0, part));
    i += part;
  }
  if (!line.empty() || !broken) lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapMessageLines(std::string_view utf8, int maxWidth, const TextWidth& widthOf) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = utf8.find('\n', start);
    WrapLine(utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxWidth,
             widthOf, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}
