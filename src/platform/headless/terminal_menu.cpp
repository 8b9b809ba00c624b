// Main-view keys and the system menu list.
#include "platform/headless/terminal_menu.h"

#include <algorithm>
#include <cstddef>

#include "platform/windows/messages.h"
#include "platform/windows/system_menu.h"
#include "text/cp1252.h"

namespace {

// The program's commands are small numbers; the system's lie from SC_SIZE up.
bool IsSystemCommand(std::uint32_t command) { return command >= SC_SIZE; }

// Folds only ASCII A to Z, so a mnemonic with an accented capital matches only its own case.
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// An entry's text without its "&" and the position of its mnemonic.
std::u32string Plain(std::string_view text, int& mnemonic) {
  std::u32string plain;
  mnemonic = -1;
  const std::u32string decoded = DecodeCp1252(text);
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == U'&' && i + 1 < decoded.size()) {
      if (decoded[i + 1] != U'&') mnemonic = static_cast<int>(plain.size());
      ++i;
    }
    plain += decoded[i];
  }
  return plain;
}

// Entries that GetMenuEntry cannot read are skipped, so positions in the result need not match
// positions in the menu.
std::vector<MenuEntry> Entries(WindowHandle window) {
  std::vector<MenuEntry> entries;
  const MenuHandle menu = GetSystemMenu(window, false);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MenuEntry entry;
    if (GetMenuEntry(menu, i, entry)) entries.push_back(entry);
  }
  return entries;
}

// The label of an entry on the key line: its text without "&" and "...".
std::string Label(const std::u32string& plain) {
  std::u32string label = plain;
  while (!label.empty() && label.back() == U'.') label.pop_back();
  return EncodeUtf8(label);
}

}  // namespace

std::uint32_t MainKeyCommand(WindowHandle window, char32_t key) {
  // r, m and q are checked before the menu, so an entry whose mnemonic is one of them is never
  // reached from here.
  key = Lower(key);
  if (key == U'r') return SC_RESTORE;
  if (key == U'm') return SC_MINIMIZE;
  if (key == U'q') return SC_CLOSE;
  // The first entry in menu order with a matching mnemonic wins. Unlike MainKeyHints, this also
  // matches entries whose commands are the system's.
  for (const MenuEntry& entry : Entries(window)) {
    int mnemonic = -1;
    const std::u32string plain = Plain(entry.text, mnemonic);
    if (!entry.separator && mnemonic >= 0 && Lower(plain[static_cast<std::size_t>(mnemonic)]) == key) {
      return entry.command;
    }
  }
  return 0;
}

std::vector<KeyHint> MainKeyHints(WindowHandle window) {
  // The order on the key line is r and m, then the program's entries in menu order, then q and
  // Enter. Two entries with the same mnemonic both appear.
  std::vector<KeyHint> hints{{"r", "page"}, {"m", "icon"}};
  for (const MenuEntry& entry : Entries(window)) {
    int mnemonic = -1;
    const std::u32string plain = Plain(entry.text, mnemonic);
    if (entry.separator || mnemonic < 0 || IsSystemCommand(entry.command)) continue;
    const char32_t key = Lower(plain[static_cast<std::size_t>(mnemonic)]);
    if (key == U'r' || key == U'm' || key == U'q') continue;
    hints.push_back({EncodeUtf8(std::u32string(1, key)), Label(plain)});
  }
  hints.push_back({"q", "quit"});
  hints.push_back({"Enter", "menu"});
  return hints;
}

MenuList::MenuList(WindowHandle window) {
  for (const MenuEntry& entry : Entries(window)) {
    Entry shown;
    shown.separator = entry.separator;
    shown.command = entry.command;
    // Separators keep an empty text and mnemonic -1, which Draw and HandleKey rely on to skip
    // them.
    if (!entry.separator) shown.text = Plain(entry.text, shown.mnemonic);
    entries_.push_back(std::move(shown));
  }
  // Starts the highlight on the first entry that is not a separator.
  while (highlight_ < static_cast<int>(entries_.size()) && entries_[static_cast<std::size_t>(highlight_)].separator) {
    ++highlight_;
  }
}

bool MenuList::HandleKey(const TerminalKey& key, std::uint32_t& command) {
  using Kind = TerminalKey::Kind;
  command = 0;
  const int count = static_cast<int>(entries_.size());
  // Returning false closes the list. An empty list closes on any key, with no command chosen.
  if (count == 0 || key.Is(Kind::kEscape)) return false;
  if (key.Is(Kind::kEnter) || key.IsChar(U' ')) {
    command = entries_[static_cast<std::size_t>(highlight_)].command;
    return false;
  }
  // A printable key with no matching mnemonic leaves the list open and unchanged.
  if (key.IsPrintable()) {
    for (const Entry& entry : entries_) {
      if (!entry.separator && entry.mnemonic >= 0 &&
          Lower(entry.text[static_cast<std::size_t>(entry.mnemonic)]) == Lower(key.ch)) {
        command = entry.command;
        return false;
      }
    }
    return true;
  }
  const int step = key.Is(Kind::kDown) ? 1 : key.Is(Kind::kUp) ? -1 : 0;
  if (step == 0) return true;
  // Moves at least once and at most `count` times, wrapping around. For example, with count 4 and
  // the highlight at 0, Up gives (0 - 1 + 4) % 4 = 3. The bound ends the loop even if every entry
  // is a separator.
  for (int tried = 0; tried < count; ++tried) {
    highlight_ = (highlight_ + step + count) % count;
    if (!entries_[static_cast<std::size_t>(highlight_)].separator) break;
  }
  return true;
}

void MenuList::Draw(TextCanvas& canvas, int row, int col) const {
  int width = 0;
  for (const Entry& entry : entries_) width = std::max(width, static_cast<int>(entry.text.size()));
  // Adds one frame column and one blank on each side of the longest text.
  width += 4;
  const int height = static_cast<int>(entries_.size()) + 2;
  // Keeps the box above the last row, which holds the key line. For example, with 24 rows and 10
  // entries the height is 12, so the box starts at row 11 at most and ends at row 22.
  row = std::clamp(row, 0, std::max(0, canvas.Rows() - 1 - height));
  col = std::clamp(col, 0, std::max(0, canvas.Cols() - width));
  canvas.Fill(row, col, height, width);
  canvas.Frame(row, col, height, width);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const int r = row + 1 + static_cast<int>(i);
    if (entry.separator) {
      canvas.Fill(r, col + 1, 1, width - 2, kLineHorizontal);
      continue;
    }
    const bool lit = static_cast<int>(i) == highlight_;
    const std::uint8_t attr = lit ? kCellReverse : kCellPlain;
    canvas.Fill(r, col + 1, 1, width - 2, U' ', attr);
    // Text starts after the frame and one blank. It is limited to width - 3 so the right frame is
    // never overwritten.
    canvas.Put(r, col + 2, entry.text, attr, width - 3);
    if (entry.mnemonic >= 0) {
      // The mnemonic index counts in `text`, which has no "&", so it maps directly to a column.
      canvas.AddAttr(r, col + 2 + entry.mnemonic, 1, 1, kCellUnderline | kCellBold);
    }
    if (lit) canvas.ShowCursor(r, col + 2);
  }
}

std::vector<KeyHint> MenuList::KeyHints() const {
  return {{EncodeUtf8(std::u32string{kArrowUp, kArrowDown}), "move"},
          {"Enter", "choose"},
          {"letter", "its entry"},
          {"Esc", "close"}};
}
