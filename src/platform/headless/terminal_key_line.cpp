// The key line.
#include "platform/headless/terminal_key_line.h"

#include <cstddef>

namespace {

struct ShownHint {
  std::u32string key;
  std::u32string label;
};

int LineWidth(const std::u32string& heading, const std::vector<ShownHint>& hints) {
  int width = heading.empty() ? 0 : static_cast<int>(heading.size()) + 2;
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (i > 0) width += 2;
    width += static_cast<int>(hints[i].key.size());
    if (!hints[i].label.empty()) width += 1 + static_cast<int>(hints[i].label.size());
  }
  return width;
}

// Shortens the longest label that has more than one word; false when none has.
bool ShortenOne(std::vector<ShownHint>& hints) {
  ShownHint* longest = nullptr;
  for (ShownHint& hint : hints) {
    if (hint.label.find(U' ') == std::u32string::npos) continue;
    if (longest == nullptr || hint.label.size() > longest->label.size()) longest = &hint;
  }
  if (longest == nullptr) return false;
  longest->label.erase(longest->label.find(U' '));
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
  while (LineWidth(title, shown) > canvas.Cols() && ShortenOne(shown)) {
  }
  while (LineWidth(title, shown) > canvas.Cols() && DropOne(shown)) {
  }

  canvas.Fill(row, 0, 1, canvas.Cols());
  int col = 0;
  if (!title.empty()) col += canvas.Put(row, col, title + U":", kCellBold) + 1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) col += 2;
    col += canvas.Put(row, col, shown[i].key, kCellReverse);
    if (!shown[i].label.empty()) col += 1 + canvas.Put(row, col + 1, shown[i].label);
  }
}
