// Renders a terminal screen captured with its colours (tmux capture-pane -e)
// as a PNG, for the README's pictures of the terminal view: each character
// an 8 x 16 cell in GNU Unifont (Debian package `unifont`; its wide glyphs
// squeezed into one cell), the colours of the xterm 256-colour palette, a
// dark terminal's default colours.
//
//   ansi_png OUTPUT.png [SCALE] < capture.txt
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/terminal_canvas.h"
#include "platform/paint/font.h"
#include "platform/paint/framebuffer.h"

namespace {

// Each character takes an 8 x 16 pixel cell, the Unifont grid, so the picture is the widest row's
// length times 8 pixels wide and the row count times 16 tall; a 16-pixel glyph is squeezed into
// the same 8 columns.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// Colours are 0xRRGGBB; these two are the pen after a reset (SGR 0, 39, 49), and the background
// also fills the cells that rows shorter than the widest leave empty.
constexpr std::uint32_t kDefaultForeground = 0xD0D0D0;
constexpr std::uint32_t kDefaultBackground = 0x1C1C1C;

// The bits of each row keep the leftmost pixel in the highest bit used: bit 7 for an 8-wide glyph,
// bit 15 for a 16-wide one. A default Glyph has no bits, so it draws as blank.
struct Glyph {
  int width = 8;                     // 8 or 16 pixels in the font
  std::array<std::uint16_t, 16> rows{};
};

// Reads lines of the form "CODE:BITS", both hexadecimal: 32 digits (2 per row) for an 8-wide
// glyph, 64 (4 per row) for a 16-wide one. Lines without a colon are skipped; a file that cannot
// be opened gives an empty map, which main reports.
std::map<char32_t, Glyph> ReadUnifont(const std::string& path) {
  std::map<char32_t, Glyph> glyphs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto code = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    const std::string bits = line.substr(colon + 1);
    Glyph glyph;
    glyph.width = bits.size() == 64 ? 16 : 8;
    const std::size_t perRow = static_cast<std::size_t>(glyph.width / 4);
    // The bound stops at the digits present, so a short line leaves its remaining rows zero; for
    // example 20 digits at 2 per row fill rows 0 to 9.
    for (std::size_t row = 0; row < 16 && (row + 1) * perRow <= bits.size(); ++row) {
      glyph.rows[row] = static_cast<std::uint16_t>(std::stoul(bits.substr(row * perRow, perRow), nullptr, 16));
    }
    // A later line for the same code point replaces the earlier one.
    glyphs[code] = glyph;
  }
  return glyphs;
}

// Indexes 0 to 15 come from the table, 16 to 231 from a 6 x 6 x 6 cube, and 232 to 255 from a grey
// ramp. For example, 196 gives i = 180, red level 5 (255), green 0 and blue 0, so 0xFF0000; 232
// gives grey 8 and 255 gives grey 238.
std::uint32_t Palette256(int index) {
  static const std::array<std::uint32_t, 16> basic{0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                                   0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  if (index < 16) return basic[static_cast<std::size_t>(index)];
  if (index < 232) {
    static const std::array<std::uint32_t, 6> levels{0, 95, 135, 175, 215, 255};
    const int i = index - 16;
    return (levels[static_cast<std::size_t>(i / 36)] << 16) | (levels[static_cast<std::size_t>(i / 6 % 6)] << 8) |
           levels[static_cast<std::size_t>(i % 6)];
  }
  const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
  return (grey << 16) | (grey << 8) | grey;
}

// The pen is the attribute state carried from one SGR sequence to the next, across line ends too;
// each cell stores a copy of the pen as it was when that cell was read.
struct Pen {
  std::uint32_t fg = kDefaultForeground;
  std::uint32_t bg = kDefaultBackground;
  bool reverse = false, underline = false, dim = false;
};

struct ShownCell {
  char32_t ch = U' ';
  Pen pen;
};

// Applies the parameters of one SGR sequence.
void ApplySgr(const std::vector<int>& codes, Pen& pen) {
  // An empty parameter list ("ESC[m") resets the pen just as a 0 does.
  if (codes.empty()) pen = Pen{};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) pen = Pen{};
    else if (c == 2) pen.dim = true;
    else if (c == 4) pen.underline = true;
    else if (c == 7) pen.reverse = true;
    else if (c == 22) pen.dim = false;
    else if (c == 24) pen.underline = false;
    else if (c == 27) pen.reverse = false;
    else if (c >= 30 && c <= 37) pen.fg = Palette256(c - 30);
    else if (c >= 90 && c <= 97) pen.fg = Palette256(c - 90 + 8);
    else if (c >= 40 && c <= 47) pen.bg = Palette256(c - 40);
    else if (c >= 100 && c <= 107) pen.bg = Palette256(c - 100 + 8);
    else if (c == 39) pen.fg = kDefaultForeground;
    else if (c == 49) pen.bg = kDefaultBackground;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? pen.fg : pen.bg) = Palette256(codes[i + 2]);
      // Skips the "5;n" pair so the palette index is not read as a code of its own; for example,
      // 38;5;196 sets the foreground to Palette256(196).
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      (c == 38 ? pen.fg : pen.bg) = static_cast<std::uint32_t>((codes[i + 2] << 16) | (codes[i + 3] << 8) | codes[i + 4]);
      // Skips the three components of "2;r;g;b", which are packed into 0xRRGGBB; 48;2;16;32;48
      // gives 0x102030. If the list is too short for either extended form, the 38 or 48 does
      // nothing and the numbers after it are read as codes of their own.
      i += 4;
    }
  }
}

// Each decoded code point becomes one cell, whatever its width on a terminal, and rows split at
// '\n'. Starting with one empty row means empty input gives one empty row, and a trailing newline
// leaves an empty last row for main to drop.
std::vector<std::vector<ShownCell>> ParseCapture(const std::string& text) {
  std::vector<std::vector<ShownCell>> rows(1);
  Pen pen;
  const std::u32string chars = DecodeUtf8(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\n') {
      rows.emplace_back();
      continue;
    }
    // Digits and semicolons are gathered into integers, and an empty field between semicolons
    // counts as 0, so "ESC[;1m" gives {0, 1}. The sequence is applied only when it ends in 'm';
    // any other final character drops the sequence along with its parameters.
    if (c == 0x1B && i + 1 < chars.size() && chars[i + 1] == U'[') {
      std::vector<int> codes;
      int value = 0;
      bool any = false;
      std::size_t k = i + 2;
      for (; k < chars.size() && (chars[k] == U';' || (chars[k] >= U'0' && chars[k] <= U'9')); ++k) {
        if (chars[k] == U';') {
          codes.push_back(value);
          value = 0;
          any = false;
        } else {
          value = value * 10 + static_cast<int>(chars[k] - U'0');
          any = true;
        }
      }
      // A trailing empty field is not pushed: "ESC[1;m" gives {1}, not {1, 0}.
      if (any) codes.push_back(value);
      if (k < chars.size() && chars[k] == U'm') ApplySgr(codes, pen);
      // This leaves i on the final character, and the loop's ++i steps past it so it never becomes
      // a cell. An ESC not followed by '[' falls through and is stored as a cell.
      i = k;
      continue;
    }
    rows.back().push_back(ShownCell{c, pen});
  }
  return rows;
}

// Halves each channel: the shift moves each channel's low bit into the top bit of the channel
// below, and the mask clears those bits. For example, 0xD0D0D0 becomes 0x686868.
std::uint32_t Dimmed(std::uint32_t colour) { return (colour >> 1) & 0x7F7F7F; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ansi_png OUTPUT.png [SCALE] < capture\n";
    return 2;
  }
  // The scale is handed to WriteFramebufferPng; std::stoi throws on an argument that is not a
  // number.
  const int scale = argc > 2 ? std::stoi(argv[2]) : 1;
  const std::map<char32_t, Glyph> glyphs = ReadUnifont(kDefaultFontPath);
  if (glyphs.empty()) {
    std::cerr << "ansi_png: cannot read " << kDefaultFontPath << "\n";
    return 1;
  }
  const std::string capture((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::vector<std::vector<ShownCell>> rows = ParseCapture(capture);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::size_t cols = 0;
  for (const auto& row : rows) cols = std::max(cols, row.size());

  Framebuffer picture(static_cast<int>(cols) * kCellWidth, static_cast<int>(rows.size()) * kCellHeight,
                      OpaquePixel(kDefaultBackground));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const ShownCell& cell = rows[r][c];
      // Reverse swaps the pen's colours before dim is applied, so dim always darkens whichever
      // colour the glyph ink is drawn in.
      std::uint32_t fg = cell.pen.reverse ? cell.pen.bg : cell.pen.fg;
      const std::uint32_t bg = cell.pen.reverse ? cell.pen.fg : cell.pen.bg;
      if (cell.pen.dim) fg = Dimmed(fg);
      const auto found = glyphs.find(cell.ch);
      // A character missing from the font draws as a blank Glyph, so it shows only its background
      // and any underline.
      const Glyph glyph = found != glyphs.end() ? found->second : Glyph{};
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          bool ink = false;
          // Pixel x of a wide glyph tests font columns 2x and 2x + 1 together, so it is inked if
          // either of them is; x = 0 reads bits 15 and 14.
          if (glyph.width == 16) {
            // Two columns of a wide glyph make one.
            ink = ((glyph.rows[static_cast<std::size_t>(y)] >> (15 - 2 * x)) & 3) != 0;
          } else {
            ink = ((glyph.rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
          }
          // The underline overrides the glyph on the cell's bottom pixel row, in the foreground
          // colour after any dimming.
          if (cell.pen.underline && y == kCellHeight - 1) ink = true;
          picture.SetPixel(static_cast<int>(c) * kCellWidth + x, static_cast<int>(r) * kCellHeight + y,
                           OpaquePixel(ink ? fg : bg));
        }
      }
    }
  }
  // Failures return 1, and a missing argument returns 2.
  if (!WriteFramebufferPng(picture, argv[1], scale)) {
    std::cerr << "ansi_png: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
