// A screenful of character cells: what the terminal view composes before the
// screen (terminal_screen/terminal_screen.h) sends it to the terminal. Cells hold Unicode
// characters with a few attributes and, for pictures, 24-bit colours; the
// screen turns them into what the terminal can show (fewer colours, ASCII
// in place of line drawing). Tests read a canvas as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cell attributes, combined with |.
constexpr std::uint8_t kCellPlain = 0;
constexpr std::uint8_t kCellBold = 0x01;
constexpr std::uint8_t kCellReverse = 0x02;
constexpr std::uint8_t kCellUnderline = 0x04;
constexpr std::uint8_t kCellDim = 0x08;

// A cell's colour: 0x00RRGGBB, or the terminal's own foreground/background.
constexpr std::uint32_t kTerminalColour = 0xFF000000u;

// Characters the views draw with (the screen has ASCII stand-ins for them).
constexpr char32_t kUpperHalfBlock = U'\u2580';
constexpr char32_t kLowerHalfBlock = U'\u2584';
constexpr char32_t kLineHorizontal = U'\u2500';
constexpr char32_t kLineVertical = U'\u2502';
constexpr char32_t kCornerTopLeft = U'\u250C';
constexpr char32_t kCornerTopRight = U'\u2510';
constexpr char32_t kCornerBottomLeft = U'\u2514';
constexpr char32_t kCornerBottomRight = U'\u2518';
constexpr char32_t kRadioOn = U'\u25C9';    // a marked radio button
constexpr char32_t kRadioOff = U'\u25CB';
constexpr char32_t kCheckOn = U'\u2612';    // a ticked check box
constexpr char32_t kCheckOff = U'\u2610';
constexpr char32_t kListArrow = U'\u25BC';   // the drop-down mark of a list
constexpr char32_t kArrowUp = U'\u2191';
constexpr char32_t kArrowDown = U'\u2193';

struct TerminalCell {
  char32_t ch = U' ';
  std::uint8_t attr = kCellPlain;
  std::uint32_t fg = kTerminalColour;
  std::uint32_t bg = kTerminalColour;

  bool operator==(const TerminalCell&) const = default;
};

// The code points of UTF-8 text (a byte that starts no valid sequence stands
// for itself), and of Windows-1252 text.
std::u32string DecodeUtf8(std::string_view text);
std::u32string DecodeCp1252(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

class TextCanvas {
 public:
  TextCanvas(int rows, int cols);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }

  // The cell; a blank one outside the canvas.
  const TerminalCell& At(int row, int col) const {
    static const TerminalCell kBlank;
    if (!Contains(row, col)) return kBlank;
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)];
  }
  // Sets a cell; outside the canvas nothing happens. A control character
  // becomes '?'.
  void Set(int row, int col, const TerminalCell& cell);
  // Writes text from (row, col) on, at most `maxWidth` cells (-1: to the
  // edge); returns the cells written. Each character takes one cell; a
  // control character is shown as its visible escape ("^[", "<9D>").
  int Put(int row, int col, std::u32string_view text, std::uint8_t attr = kCellPlain, int maxWidth = -1);
  int PutUtf8(int row, int col, std::string_view text, std::uint8_t attr = kCellPlain, int maxWidth = -1);
  // Fills the rectangle with one character (attributes and colours reset).
  void Fill(int row, int col, int height, int width, char32_t ch = U' ', std::uint8_t attr = kCellPlain);
  // Adds attributes to the cells of the rectangle, keeping their characters.
  void AddAttr(int row, int col, int height, int width, std::uint8_t attr);
  // A frame of line-drawing characters on the rectangle's edge.
  void Frame(int row, int col, int height, int width, std::uint8_t attr = kCellPlain);

  // Where the terminal's cursor stands, if it shows.
  void ShowCursor(int row, int col);
  bool CursorShown() const { return cursorShown_; }
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }

  // A row as UTF-8, its trailing blanks left out; the whole canvas one row a
  // line.
  std::string RowText(int row) const;
  std::string Text() const;

 private:
  int rows_;
  int cols_;
  std::vector<TerminalCell> cells_;
  bool cursorShown_ = false;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

// The text wrapped at blanks into lines of at most `width` cells (a word
// longer than that is broken; the blanks at a break are dropped). An empty
// text is one empty line.
std::vector<std::u32string> WrapText(std::u32string_view text, int width);
