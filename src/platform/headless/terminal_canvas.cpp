// The terminal view's canvas of character cells, and the text helpers its
// views share.
#include "platform/headless/terminal_canvas.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "text/cp1252.h"
#include "text/visible_controls.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts (0: none).
std::size_t SequenceLength(unsigned char lead) {
  // 0xC0 and 0xC1 are excluded because they could only begin overlong forms; 0x80–0xC1 and
  // 0xF5–0xFF begin nothing and return 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// Never fails: each byte that does not start a complete sequence becomes the code point of its own
// value, so the result has at most text.size() code points.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : SequenceLength(lead);
    // A sequence cut off by the end of the text counts as invalid.
    bool valid = length > 0 && i + length <= text.size();
    // 0x7F >> length keeps the lead's payload bits (0x1F, 0x0F, 0x07); for C3 A9, c = 0x03, then
    // (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh, each on its own.
    if (!valid) {
      out += static_cast<char32_t>(lead);
      ++i;
      continue;
    }
    out += c;
    i += length;
  }
  return out;
}

std::u32string DecodeCp1252(std::string_view text) { return DecodeUtf8(Cp1252ToUtf8(text)); }

// The branch follows the code point's size; U+20AC gives E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Negative sizes clamp to 0, which gives an empty canvas that ignores every write.
TextCanvas::TextCanvas(int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_)) {}

// Writes outside the canvas are dropped, so callers may draw partly off it.
void TextCanvas::Set(int row, int col, const TerminalCell& cell) {
  if (!Contains(row, col)) return;
  TerminalCell& at =
      cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)];
  at = cell;
  // A control character never reaches the terminal, which would obey it.
  if (IsControlCharacter(cell.ch)) at.ch = U'?';
}

// Returns the columns advanced rather than the cells written: an ESC counts as 2, and columns off
// the canvas count too; maxWidth < 0 means no limit.
int TextCanvas::Put(int row, int col, std::u32string_view text, std::uint8_t attr, int maxWidth) {
  const int end = maxWidth >= 0 ? col + maxWidth : std::numeric_limits<int>::max();
  int at = col;
  for (const char32_t c : text) {
    if (at >= end) break;
    if (!IsControlCharacter(c)) {
      Set(row, at++, TerminalCell{c, attr, kTerminalColour, kTerminalColour});
      continue;
    }
    // Shown as less(1) shows it: "^[" for ESC.
    for (const char shown : VisibleControl(c)) {
      if (at >= end) break;
      Set(row, at++, TerminalCell{static_cast<char32_t>(shown), attr, kTerminalColour, kTerminalColour});
    }
  }
  return at - col;
}

int TextCanvas::PutUtf8(int row, int col, std::string_view text, std::uint8_t attr, int maxWidth) {
  return Put(row, col, DecodeUtf8(text), attr, maxWidth);
}

void TextCanvas::Fill(int row, int col, int height, int width, char32_t ch, std::uint8_t attr) {
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) Set(r, c, TerminalCell{ch, attr, kTerminalColour, kTerminalColour});
  }
}

// ORs in the attribute, keeping each cell's character and colours.
void TextCanvas::AddAttr(int row, int col, int height, int width, std::uint8_t attr) {
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) {
      if (!Contains(r, c)) continue;
      TerminalCell cell = At(r, c);
      cell.attr = static_cast<std::uint8_t>(cell.attr | attr);
      Set(r, c, cell);
    }
  }
}

// The edge loops skip the corner columns and rows, so the corners drawn last never overlap them.
void TextCanvas::Frame(int row, int col, int height, int width, std::uint8_t attr) {
  if (height < 2 || width < 2) return;
  const int bottom = row + height - 1;
  const int right = col + width - 1;
  for (int c = col + 1; c < right; ++c) {
    Set(row, c, TerminalCell{kLineHorizontal, attr});
    Set(bottom, c, TerminalCell{kLineHorizontal, attr});
  }
  for (int r = row + 1; r < bottom; ++r) {
    Set(r, col, TerminalCell{kLineVertical, attr});
    Set(r, right, TerminalCell{kLineVertical, attr});
  }
  Set(row, col, TerminalCell{kCornerTopLeft, attr});
  Set(row, right, TerminalCell{kCornerTopRight, attr});
  Set(bottom, col, TerminalCell{kCornerBottomLeft, attr});
  Set(bottom, right, TerminalCell{kCornerBottomRight, attr});
}

void TextCanvas::ShowCursor(int row, int col) {
  // The position is kept even when off the canvas, but the cursor is then marked hidden.
  cursorShown_ = Contains(row, col);
  cursorRow_ = row;
  cursorCol_ = col;
}

std::string TextCanvas::RowText(int row) const {
  std::u32string text;
  for (int c = 0; c < cols_; ++c) text += At(row, c).ch;
  const std::size_t end = text.find_last_not_of(U' ');
  // Trailing blanks are dropped; an all-blank row becomes an empty string.
  text.erase(end == std::u32string::npos ? 0 : end + 1);
  return EncodeUtf8(text);
}

std::string TextCanvas::Text() const {
  std::string text;
  // Each row ends with "\n", so the text always has rows_ lines.
  for (int r = 0; r < rows_; ++r) text += RowText(r) + "\n";
  return text;
}

// Blanks before a word stay with it when they fit, but are skipped at the start of a continuation
// line: "ab cd" at width 3 gives "ab", "cd".
std::vector<std::u32string> WrapText(std::u32string_view text, int width) {
  std::vector<std::u32string> lines;
  width = std::max(width, 1);
  std::u32string line;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == U' ' && line.empty() && !lines.empty()) {
      ++i;  // the blanks at a break
      continue;
    }
    // The next word with the blanks before it.
    std::size_t end = i;
    while (end < text.size() && text[end] == U' ') ++end;
    while (end < text.size() && text[end] != U' ') ++end;
    const std::u32string_view piece = text.substr(i, end - i);
    if (line.size() + piece.size() <= static_cast<std::size_t>(width)) {
      line += piece;
      i = end;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(line);
      line.clear();
      continue;
    }
    // A word longer than a line: as much as fits.
    line = std::u32string(piece.substr(0, static_cast<std::size_t>(width)));
    i += static_cast<std::size_t>(width);
    lines.push_back(line);
    line.clear();
  }
  // Empty text still yields one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}
