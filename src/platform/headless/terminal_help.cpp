// The help document as text.
#include "platform/headless/terminal_help.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "html/html_tree.h"

namespace {

// Only h1 to h6 count; the heading's level is read later from the second character, so "h3" gives
// 3.
bool IsHeading(std::string_view name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// An element named here adds no text at all, and nothing inside it is read.
bool IsSkipped(std::string_view name) {
  return name == "head" || name == "title" || name == "script" || name == "style";
}

// Appends text with each run of white space folded to one blank.
void AppendText(std::u32string& out, std::string_view utf8) {
  // A blank goes in only after a character that is neither a blank nor a line break, so text never
  // starts with a blank and a line after <br> is not indented. A no-break space becomes a plain
  // blank but is not folded with its neighbours.
  for (const char32_t c : DecodeUtf8(utf8)) {
    const bool blank = c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
    if (blank) {
      if (!out.empty() && out.back() != U' ' && out.back() != U'\n') out += U' ';
    } else {
      out += c == U'\u00A0' ? U' ' : c;
    }
  }
}

// The text of a node and everything inside it; <br> breaks the line.
void CollectText(const HtmlNode& node, std::u32string& out) {
  for (const HtmlNode& child : node.children) {
    if (child.IsText()) {
      AppendText(out, child.text);
    } else if (child.name == "br") {
      while (!out.empty() && out.back() == U' ') out.pop_back();
      // Trailing blanks were removed just before, so no line ends in a blank.
      out += U'\n';
    } else if (!IsSkipped(child.name)) {
      CollectText(child, out);
    }
  }
}

// Every text inside a node as it stands, white space and all.
void CollectRawText(const HtmlNode& node, std::string& out) {
  // Unlike CollectText, this enters every element, skipped ones included, and <br> adds nothing.
  for (const HtmlNode& child : node.children) {
    if (child.IsText()) {
      out += child.text;
    } else {
      CollectRawText(child, out);
    }
  }
}

// Only blanks and line breaks need trimming, since AppendText has already turned other white space
// into blanks: "  a\n" gives "a".
std::u32string Trimmed(std::u32string text) {
  const auto blank = [](char32_t c) { return c == U' ' || c == U'\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  return text.substr(first);
}

std::u32string TextOf(const HtmlNode& node) {
  std::u32string text;
  CollectText(node, text);
  return Trimmed(std::move(text));
}

// Walk gathers loose text until a block element comes; each block flushes it first, so the loose
// paragraph keeps its place in document order. `tables` counts the tables opened so far and
// numbers their rows.
struct Reader {
  std::vector<HelpBlock> blocks;
  int tables = 0;
  std::u32string loose;  // text outside any block, gathered into a paragraph

  void Flush() {
    std::u32string text = Trimmed(std::move(loose));
    loose.clear();
    if (!text.empty()) blocks.push_back(HelpBlock{HelpBlock::Kind::kParagraph, 0, false, {std::move(text)}});
  }

  // Only direct <td> and <th> children are cells; one <th> makes the whole row a header. A row
  // with no cells is dropped, which AddTable relies on when it reads the first cell.
  void Row(const HtmlNode& row) {
    HelpBlock block{HelpBlock::Kind::kTableRow, tables, false, {}};
    for (const HtmlNode& cell : row.children) {
      const std::string_view name = cell.name;
      if (name != "td" && name != "th") continue;
      block.header = block.header || name == "th";
      block.cells.push_back(TextOf(cell));
    }
    if (!block.cells.empty()) blocks.push_back(std::move(block));
  }

  // Elements not named here are entered, so their text joins the loose paragraph. A <tr> outside
  // any table takes the number of the last table opened, 0 before the first.
  void Walk(const HtmlNode& node) {
    for (const HtmlNode& child : node.children) {
      if (child.IsText()) {
        AppendText(loose, child.text);
        continue;
      }
      const std::string_view name = child.name;
      if (IsSkipped(name)) continue;
      if (IsHeading(name)) {
        Flush();
        blocks.push_back(HelpBlock{HelpBlock::Kind::kHeading, name[1] - '0', false, {TextOf(child)}});
      } else if (name == "p" || name == "dd" || name == "dt" || name == "blockquote") {
        Flush();
        // Empty paragraphs are dropped, while headings and list items are kept even when empty.
        if (std::u32string text = TextOf(child); !text.empty()) {
          blocks.push_back(HelpBlock{HelpBlock::Kind::kParagraph, 0, false, {std::move(text)}});
        }
      } else if (name == "li") {
        Flush();
        blocks.push_back(HelpBlock{HelpBlock::Kind::kListItem, 0, false, {TextOf(child)}});
      } else if (name == "tr") {
        Flush();
        Row(child);
      } else if (name == "table") {
        Flush();
        ++tables;
        Walk(child);
      } else if (name == "pre") {
        Flush();
        std::string raw;
        CollectRawText(child, raw);
        HelpBlock block{HelpBlock::Kind::kPreformatted, 0, false, {}};
        std::u32string line;
        // Each line break ends a cell, so empty lines inside the block are kept. A last line with
        // no break after it is kept only if it has text, so a trailing break adds no empty line.
        for (const char32_t c : DecodeUtf8(raw)) {
          if (c == U'\n') {
            block.cells.push_back(line);
            line.clear();
          } else {
            line += c;
          }
        }
        if (!line.empty()) block.cells.push_back(line);
        blocks.push_back(std::move(block));
      } else if (name == "br") {
        // Trimmed removes such breaks again at the paragraph's ends.
        loose += U'\n';
      } else {
        Walk(child);
      }
    }
  }
};

// The first line starts with `firstLead` and later lines with as many blanks, a hanging indent.
// Each piece between hard breaks wraps on its own. The loop runs while start <= size, so a text
// ending in a break also wraps one empty last piece; a missing break makes find return npos, which
// min turns into the text's end, and start then passes it.
void AddWrapped(std::vector<HelpLine>& lines, std::u32string_view text, int width, std::u32string_view firstLead,
                std::uint8_t attr = kCellPlain) {
  const std::u32string indent(firstLead.size(), U' ');
  const int room = std::max(1, width - static_cast<int>(firstLead.size()));
  bool first = true;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Each hard line break (from <br>) starts a new line.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    for (const std::u32string& part : WrapText(text.substr(start, end - start), room)) {
      lines.push_back(HelpLine{(first ? std::u32string(firstLead) : indent) + part, attr});
      first = false;
    }
    start = end + 1;
  }
}

// This never adds an empty line at the top or right after another empty line.
void AddBlank(std::vector<HelpLine>& lines) {
  if (!lines.empty() && !lines.back().text.empty()) lines.push_back(HelpLine{});
}

// The rows of one table, from `first` on; returns the index after them.
std::size_t AddTable(std::vector<HelpLine>& lines, const std::vector<HelpBlock>& blocks, std::size_t first,
                     int width) {
  // One table is the run of row blocks that share the first row's table number. Its rows are set
  // two columns wide only when no row has more than two cells and the widest first cell plus two
  // blanks fits a third of the width: at width 80, first cells of up to 24 characters.
  std::size_t end = first;
  int firstColumn = 0;
  bool twoColumns = true;
  while (end < blocks.size() && blocks[end].kind == HelpBlock::Kind::kTableRow &&
         blocks[end].level == blocks[first].level) {
    firstColumn = std::max(firstColumn, static_cast<int>(blocks[end].cells.front().size()));
    twoColumns = twoColumns && blocks[end].cells.size() <= 2;
    ++end;
  }
  const bool beside = twoColumns && firstColumn + 2 <= width / 3;
  for (std::size_t i = first; i < end; ++i) {
    const HelpBlock& row = blocks[i];
    const std::uint8_t attr = row.header ? kCellBold : kCellPlain;
    if (beside) {
      std::u32string lead = row.cells.front();
      // The first cell is padded with blanks to the common width, so every second cell starts in
      // one column.
      lead.resize(static_cast<std::size_t>(firstColumn) + 2, U' ');
      AddWrapped(lines, row.cells.size() > 1 ? std::u32string_view(row.cells[1]) : std::u32string_view(), width,
                 lead, attr);
    } else {
      std::u32string joined;
      // Otherwise a row's cells are joined with " | " and wrapped as one text.
      for (const std::u32string& cell : row.cells) joined += (joined.empty() ? U"" : U" | ") + cell;
      AddWrapped(lines, joined, width, U"", attr);
    }
  }
  AddBlank(lines);
  return end;
}

}  // namespace

std::vector<HelpBlock> ReadHelpDocument(std::string_view html) {
  const std::optional<HtmlNode> root = ParseHtml(html);
  if (!root) return {};
  Reader reader;
  reader.Walk(*root);
  // This catches loose text after the last block.
  reader.Flush();
  return std::move(reader.blocks);
}

std::vector<HelpLine> LayOutHelp(const std::vector<HelpBlock>& blocks, int width) {
  std::vector<HelpLine> lines;
  width = std::max(width, 1);
  for (std::size_t i = 0; i < blocks.size();) {
    const HelpBlock& block = blocks[i];
    switch (block.kind) {
      case HelpBlock::Kind::kHeading:
        AddBlank(lines);
        AddWrapped(lines, block.cells.front(), width, U"",
                   block.level <= 1 ? static_cast<std::uint8_t>(kCellBold | kCellUnderline) : kCellBold);
        // A heading and a paragraph are each always followed by an empty line.
        lines.push_back(HelpLine{});
        break;
      case HelpBlock::Kind::kParagraph:
        AddWrapped(lines, block.cells.front(), width, U"");
        lines.push_back(HelpLine{});
        break;
      case HelpBlock::Kind::kListItem:
        AddWrapped(lines, block.cells.front(), width, U"  \u2022 ");
        // Only the last item of a run of list items gets the empty line after it.
        if (i + 1 >= blocks.size() || blocks[i + 1].kind != HelpBlock::Kind::kListItem) AddBlank(lines);
        break;
      case HelpBlock::Kind::kTableRow:
        // AddTable consumes every row of the table and returns the next index, so ++i is skipped.
        i = AddTable(lines, blocks, i, width);
        continue;
      case HelpBlock::Kind::kPreformatted:
        // Preformatted lines are cut at the width, never wrapped.
        for (const std::u32string& line : block.cells) lines.push_back(HelpLine{line.substr(0, static_cast<std::size_t>(width))});
        AddBlank(lines);
        break;
    }
    ++i;
  }
  while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
  // Trailing empty lines were removed just before.
  return lines;
}

HelpView::HelpView(std::vector<HelpBlock> blocks, std::string documentPath)
    : blocks_(std::move(blocks)), path_(std::move(documentPath)) {}

// The lines are set again only when the width changes; the cache is mutable so the const Draw can
// fill it.
const std::vector<HelpLine>& HelpView::Lines(int width) const {
  if (width != lastWidth_) {
    lines_ = LayOutHelp(blocks_, width);
    lastWidth_ = width;
  }
  return lines_;
}

// Scrolling uses the lines and row count of the last Draw; before any Draw, lines_ is empty and
// top_ stays 0. A page is one row less than the screen, so one line stays in sight. End sets top_
// past the end, and the clamp brings it back to the last full screen.
bool HelpView::HandleKey(const TerminalKey& key) {
  using Kind = TerminalKey::Kind;
  if (key.Is(Kind::kEscape) || key.IsChar(U'q') || key.IsChar(U'Q')) return false;
  const int page = std::max(1, lastRows_ - 1);
  if (key.Is(Kind::kDown) || key.Is(Kind::kEnter)) top_ += 1;
  if (key.Is(Kind::kUp)) top_ -= 1;
  if (key.Is(Kind::kPageDown) || key.IsChar(U' ')) top_ += page;
  if (key.Is(Kind::kPageUp) || key.Is(Kind::kBackspace)) top_ -= page;
  if (key.Is(Kind::kHome)) top_ = 0;
  if (key.Is(Kind::kEnd)) top_ = static_cast<int>(lines_.size());
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(lines_.size()) - lastRows_));
  return true;
}

// This records the row count for HandleKey and clamps a copy of top_, since a new width may have
// left fewer lines than top_ assumed.
void HelpView::Draw(TextCanvas& canvas, int rows) const {
  const std::vector<HelpLine>& lines = Lines(canvas.Cols());
  lastRows_ = std::max(1, rows);
  const int top = std::clamp(top_, 0, std::max(0, static_cast<int>(lines.size()) - lastRows_));
  canvas.Fill(0, 0, rows, canvas.Cols());
  for (int r = 0; r < rows && top + r < static_cast<int>(lines.size()); ++r) {
    const HelpLine& line = lines[static_cast<std::size_t>(top + r)];
    canvas.Put(r, 0, line.text, line.attr);
  }
}

std::vector<KeyHint> HelpView::KeyHints() const {
  return {{EncodeUtf8(std::u32string{kArrowUp, kArrowDown}), "scroll"},
          {"PgUp PgDn", "page"},
          {"Home End", "top, end"},
          {"q", "close help"}};
}
