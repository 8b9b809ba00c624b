// The key line.
#include "platform/headless/terminal_key_line.h"

#include <algorithm>
#include <cstddef>

namespace {

struct ShownHint {
  std::u32string key;
  std::u32string label;
};

int LineWidth(const std::u32string& heading, const std::vector<ShownHint>& hints, int gap) {
  int width = heading.empty() ? 0 : static_cast<int>(heading.size()) + 2;
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (i > 0) width += gap;
    width += static_cast<int>(hints[i].key.size());
    if (!hints[i].label.empty()) width += 1 + static_cast<int>(hints[i].label.size());
  }
  return width;
}

char32_t Folded(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// The word of a label that a one-letter key stands for: the first that
// starts with the key's letter ("Observing Site" for s: "Site"), else the
// first word.
std::u32string KeyWord(const ShownHint& hint) {
  const std::u32string& label = hint.label;
  std::size_t start = 0;
  while (hint.key.size() == 1 && start < label.size()) {
    const std::size_t end = std::min(label.find(U' ', start), label.size());
    if (Folded(label[start]) == Folded(hint.key[0])) return label.substr(start, end - start);
    start = end + 1;
  }
  return label.substr(0, label.find(U' '));
}

// Shortens the longest label that has more than one word to the word its key
// stands for; false when none has more than one.
bool ShortenOne(std::vector<ShownHint>& hints) {
  ShownHint* longest = nullptr;
  for (ShownHint& hint : hints) {
    if (hint.label.find(U' ') == std::u32string::npos) continue;
    if (longest == nullptr || hint.label.size() > longest->label.size()) longest = &hint;
  }
  if (longest == nullptr) return false;
  longest->label = KeyWord(*longest);
  return true;
}

// Drops the longest label; false when none is left.
bool DropOne(std::vector<ShownHint>& hints) {
  ShownHint* longest = nullptr;
  for (ShownHint& hint : hints) {
    if (!hint.label.empty() && (longest == nullptr || hint.label.size() > longest->label.size())) longest = &hint;
  }
  if (longest == nullptr) return false;
  longest->label.clear();
  return true;
}

}  // namespace

void DrawKeyLine(TextCanvas& canvas, int row, const std::string& heading, const std::vector<KeyHint>& hints) {
  const std::u32string title = DecodeUtf8(heading);
  std::vector<ShownHint> shown;
  for (const KeyHint& hint : hints) shown.push_back(ShownHint{DecodeUtf8(hint.key), DecodeUtf8(hint.label)});
  // Two blanks between hints; one (the keys stand out in reverse) before a
  // label is dropped.
  int gap = 2;
  while (LineWidth(title, shown, gap) > canvas.Cols() && ShortenOne(shown)) {
  }
  if (LineWidth(title, shown, gap) > canvas.Cols()) gap = 1;
  while (LineWidth(title, shown, gap) > canvas.Cols() && DropOne(shown)) {
  }

  canvas.Fill(row, 0, 1, canvas.Cols());
  int col = 0;
  if (!title.empty()) col += canvas.Put(row, col, title + U":", kCellBold) + 1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) col += gap;
    col += canvas.Put(row, col, shown[i].key, kCellReverse);
    if (!shown[i].label.empty()) col += 1 + canvas.Put(row, col + 1, shown[i].label);
  }
}
