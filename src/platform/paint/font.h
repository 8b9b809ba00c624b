// The system font: 8 x 16 glyphs for the Windows-1252 bytes the program's
// texts are made of (GNU Unifont's .hex file, Debian package `unifont`, read
// once, when the first text is drawn), set proportionally as a desktop's
// system font is: each glyph takes the columns from its first inked one to
// one past its last, so that the moons' status line fits the 450-pixel page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kCharWidth = 8;    // pixels per glyph cell, across (the widest advance)
constexpr int kCharHeight = 16;  // pixels per character cell, down

constexpr const char* kDefaultFontPath = "/usr/share/unifont/unifont.hex";

// One glyph: a row of 8 bits per pixel row, the leftmost pixel in the top bit.
struct FontGlyph {
  std::array<std::uint8_t, kCharHeight> rows{};
};

// True when the byte is a control character (carriage return, line feed, ...):
// it takes no room and draws nothing.
bool IsZeroWidthByte(unsigned char byte);

// The glyph of a Windows-1252 byte; nullptr for a zero-width byte, and
// nullptr as well when the font file could not be read. A character the font
// lacks is a blank cell.
const FontGlyph* SystemFontGlyph(unsigned char byte);

// The columns of a glyph that a text uses: `first` is its first inked
// column, `advance` how far the current position moves (its inked columns
// and one blank column after them, at most to the cell's end). A zero-width
// byte advances 0, a glyph without ink (the blank) advances kBlankAdvance,
// and every byte advances kCharWidth when the font is missing, so that the
// layout stays the same.
struct GlyphSpan {
  int first = 0;
  int advance = 0;
};
constexpr int kBlankAdvance = 4;
GlyphSpan SystemGlyphSpan(unsigned char byte);
int SystemGlyphAdvance(unsigned char byte);

// Width in pixels of a Windows-1252 text in the system font.
int SystemTextWidth(std::string_view text);

// True once the font file was read successfully (reads it if not yet tried).
bool SystemFontAvailable();

// Chooses the font file; it is read afresh at the next use. For tests and for
// installations that keep Unifont elsewhere.
void UseSystemFontFile(const std::string& path);
