// The help document (HTML, docs/quorvale.html) shown as text on the terminal:
// read with the HTML reader (html/html_tree.h) into blocks (headings, paragraphs, list
// items, table rows, preformatted text), then set in lines for the screen's
// width, and scrolled with the keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_keys.h"

struct HelpBlock {
  enum class Kind { kHeading, kParagraph, kListItem, kTableRow, kPreformatted };
  Kind kind = Kind::kParagraph;
  int level = 0;                     // headings: 1 for <h1>; table rows: the table's number
  bool header = false;               // a table row of <th> cells
  std::vector<std::u32string> cells;  // one text; a table row's cells; preformatted lines
};

// The document's blocks, in order; whitespace within a block is folded to
// single blanks. Empty when the text is no HTML the reader can read, or the
// reader is not at hand (HtmlReaderProblem says why).
std::vector<HelpBlock> ReadHelpDocument(std::string_view html);

struct HelpLine {
  std::u32string text;
  std::uint8_t attr = kCellPlain;
};

// The blocks set in lines of at most `width` cells: a heading in bold after
// an empty line, paragraphs wrapped and followed by an empty line, list items
// with a bullet and a hanging indent, a table's rows with the first column
// as wide as its widest cell (when that leaves room) and the rest wrapped
// beside it.
std::vector<HelpLine> LayOutHelp(const std::vector<HelpBlock>& blocks, int width);

class HelpView {
 public:
  HelpView(std::vector<HelpBlock> blocks, std::string documentPath);

  const std::string& DocumentPath() const { return path_; }
  // Scrolls; false when the key closes the help (q, Escape).
  bool HandleKey(const TerminalKey& key);
  // Draws the help over rows 0..rows-1 of the canvas.
  void Draw(TextCanvas& canvas, int rows) const;
  std::vector<KeyHint> KeyHints() const;

 private:
  const std::vector<HelpLine>& Lines(int width) const;

  std::vector<HelpBlock> blocks_;
  std::string path_;
  mutable std::vector<HelpLine> lines_;  // set for lastWidth_
  mutable int lastWidth_ = -1;
  mutable int lastRows_ = 1;
  int top_ = 0;  // the first line in sight
};
