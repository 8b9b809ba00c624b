// The help document as text: what is read from the HTML, how it is set in
// lines, and the program's own document.
#include "platform/headless/terminal_help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Tests the headless help reader in two stages. ReadHelpDocument turns HTML into HelpBlocks
// (headings, paragraphs, list items, table rows, preformatted text), with white space folded and
// entities decoded. LayOutHelp sets those blocks into HelpLines that fit a given width, bolding
// headings and table header rows. Texts turns such lines into UTF-8 strings, so a whole layout can
// be compared with one vector. The last test pages a HelpView through the program's own document
// and checks that every h2 heading appears; those headings are found by a plain string scan, kept
// apart from the parser.
std::vector<std::string> Texts(const std::vector<HelpLine>& lines) {
  std::vector<std::string> texts;
  for (const HelpLine& line : lines) texts.push_back(EncodeUtf8(line.text));
  return texts;
}

// The title in the head should yield no block. The runs of blanks, the line break inside the
// paragraph and &amp; test the folding, and <br> is expected to become "\n" within the paragraph's
// cell.
constexpr const char* kSmallDocument = R"(<!DOCTYPE html>
<html><head><title>Not shown</title></head><body>
<h1>Quorvale   Help</h1>
<p>The spot
   crosses &amp; returns.<br>Line two.</p>
<ul><li>First item</li><li>Second</li></ul>
<table><tr><th>Entry</th><th>What it does</th></tr>
<tr><td>Help</td><td>Shows this help on the screen</td></tr></table>
</body></html>)";

TEST(HelpText, TheBlocksOfTheDocumentWithWhiteSpaceFolded) {
  const std::vector<HelpBlock> blocks = ReadHelpDocument(kSmallDocument);
  // Six blocks: the h1, the paragraph, two list items and two table rows.
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[0].kind, HelpBlock::Kind::kHeading);
  EXPECT_EQ(blocks[0].level, 1);
  EXPECT_EQ(blocks[0].cells[0], U"Quorvale Help");
  EXPECT_EQ(blocks[1].kind, HelpBlock::Kind::kParagraph);
  EXPECT_EQ(blocks[1].cells[0], U"The spot crosses & returns.\nLine two.");
  EXPECT_EQ(blocks[2].kind, HelpBlock::Kind::kListItem);
  EXPECT_EQ(blocks[3].cells[0], U"Second");
  EXPECT_EQ(blocks[4].kind, HelpBlock::Kind::kTableRow);
  EXPECT_TRUE(blocks[4].header);
  EXPECT_EQ(blocks[5].cells, (std::vector<std::u32string>{U"Help", U"Shows this help on the screen"}));
}

TEST(HelpText, LinesFitTheWidthWithBulletsAndATableBesideItsFirstColumn) {
  // At width 24, "The spot crosses &" is 18 columns, and adding " returns." would make 27, so the
  // paragraph breaks there. The table's second column starts at 7, after "Entry" and two blanks,
  // which leaves 17 columns. "Shows this help" is 15, and adding " on" would make 18, so the rest
  // continues at column 7. Blank lines separate blocks but not list items or table rows.
  const std::vector<HelpLine> lines = LayOutHelp(ReadHelpDocument(kSmallDocument), 24);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                              "Quorvale Help",
                              "",
                              "The spot crosses &",
                              "returns.",
                              "Line two.",
                              "",
                              "  \u2022 First item",
                              "  \u2022 Second",
                              "",
                              "Entry  What it does",
                              "Help   Shows this help",
                              "       on the screen",
                          }));
  EXPECT_NE(lines[0].attr & kCellBold, 0);
  // Row 9 is the table's header row and is bold; row 10 is its first data row.
  EXPECT_NE(lines[9].attr & kCellBold, 0);  // the header row
  EXPECT_EQ(lines[10].attr & kCellBold, 0);
}

TEST(HelpText, PreformattedTextKeepsItsLinesAndTheTextOfItsElements) {
  // The text inside <b> is kept without the tag, &lt; and &gt; are decoded, the newline splits the
  // block into two cells, and the leading blanks of the second line survive.
  const std::vector<HelpBlock> blocks =
      ReadHelpDocument("<pre>quorvale-cli  transits\n  <b>--days</b> 7 &lt;N&gt;</pre><p>After</p>");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].kind, HelpBlock::Kind::kPreformatted);
  EXPECT_EQ(blocks[0].cells, (std::vector<std::u32string>{U"quorvale-cli  transits", U"  --days 7 <N>"}));
  EXPECT_EQ(blocks[1].cells[0], U"After");
}

// Empty input gives an empty block list rather than an empty paragraph.
TEST(HelpText, NothingReadableGivesNoBlocks) {
  EXPECT_TRUE(ReadHelpDocument("").empty());
}

TEST(HelpText, TheProgramsDocumentShowsEveryHeadingAndScrolls) {
  std::ifstream in(QUORVALE_HELP_DOCUMENT, std::ios::binary);
  ASSERT_TRUE(in) << QUORVALE_HELP_DOCUMENT;
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each heading is the text between <h2> and </h2>. A leading <a ...> anchor tag is dropped, and
  // the text is then cut at the next '<'.
  std::vector<std::string> headings;  // the <h2> texts, read here without the parser
  for (std::size_t at = html.find("<h2>"); at != std::string::npos; at = html.find("<h2>", at + 1)) {
    std::string heading = html.substr(at + 4, html.find("</h2>", at) - at - 4);
    const std::size_t tagEnd = heading.find('>');
    if (heading.rfind("<a ", 0) == 0 && tagEnd != std::string::npos) heading = heading.substr(tagEnd + 1);
    heading = heading.substr(0, heading.find('<'));
    headings.push_back(heading);
  }
  ASSERT_GE(headings.size(), 5u);

  HelpView view(ReadHelpDocument(html), QUORVALE_HELP_DOCUMENT);
  std::string seen;
  TextCanvas screen(29, 80);
  // Each pass draws 29 rows, appends the screen's text and pages down; 200 page-downs is the limit
  // on how far the document is read.
  for (int page = 0; page < 200; ++page) {
    view.Draw(screen, 29);
    seen += screen.Text();
    view.HandleKey(TerminalKey::Of(TerminalKey::Kind::kPageDown));
  }
  for (const std::string& heading : headings) EXPECT_NE(seen.find(heading), std::string::npos) << heading;
  EXPECT_EQ(seen.find("<p>"), std::string::npos);  // no markup
  // In the main view test, 'q' is the key that closes help; here HandleKey answers false for it.
  EXPECT_FALSE(view.HandleKey(TerminalKey::Char(U'q')));
}

}  // namespace
