// The system font from a GNU Unifont .hex file: one glyph per line,
// "CODEPOINT:HEXBITS", 32 hex digits for an 8 x 16 glyph. Only the code
// points that Windows-1252 bytes map to are kept.
#include "platform/paint/font.h"

#include <fstream>
#include <optional>
#include <string>

#include "text/cp1252.h"

namespace {

struct SystemFont {
  std::string path = kDefaultFontPath;
  bool tried = false;
  bool available = false;
  std::array<FontGlyph, 256> glyphs{};  // by Windows-1252 byte
};

SystemFont& Font() {
  static SystemFont font;
  return font;
}

// The Unicode code point of a Windows-1252 byte, through the text layer's table.
char32_t DecodeCodePoint(unsigned char byte) {
  const std::string utf8 = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  const auto unit = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
  };
  switch (utf8.size()) {
    case 1: return unit(0);
    case 2: return ((unit(0) & 0x1F) << 6) | (unit(1) & 0x3F);
    case 3: return ((unit(0) & 0x0F) << 12) | ((unit(1) & 0x3F) << 6) | (unit(2) & 0x3F);
    default: return 0xFFFD;
  }
}

char32_t CodePointOfByte(unsigned char byte) {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
      codes[i] = DecodeCodePoint(static_cast<unsigned char>(i));
    }
    return codes;
  }();
  return table[byte];
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::optional<unsigned> HexValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

// Parses the 32 hex digits of a narrow glyph; wide (16-pixel) glyphs are refused.
std::optional<FontGlyph> ParseGlyph(std::string_view bits) {
  if (bits.size() != 2 * kCharHeight) return std::nullopt;
  FontGlyph glyph;
  for (int row = 0; row < kCharHeight; ++row) {
    const auto value = HexValue(bits.substr(static_cast<std::size_t>(row) * 2, 2));
    if (!value) return std::nullopt;
    glyph.rows[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(*value);
  }
  return glyph;
}

void LoadFont(SystemFont& font) {
  font.tried = true;
  font.available = false;
  font.glyphs = {};
  std::ifstream file(font.path);
  if (!file) return;

  // The code point each byte shows; the soft hyphen shows as a hyphen, as it
  // does in the system font (Unifont draws it as a dashed box).
  // Controls are never drawn, so they are not looked up.
  std::array<char32_t, 256> wanted{};
  int missing = 0;
  for (std::size_t byte = 0; byte < wanted.size(); ++byte) {
    const char32_t c = CodePointOfByte(static_cast<unsigned char>(byte));
    wanted[byte] = IsControl(c) ? 0 : c;
    if (!IsControl(c)) ++missing;
  }
  wanted[0xAD] = U'-';

  std::string line;
  int found = 0;
  while (found < missing && std::getline(file, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto codePoint = HexValue(std::string_view(line).substr(0, colon));
    if (!codePoint) continue;
    std::string_view bits = std::string_view(line).substr(colon + 1);
    if (!bits.empty() && bits.back() == '\r') bits.remove_suffix(1);
    std::optional<FontGlyph> glyph;
    for (std::size_t byte = 0; byte < wanted.size(); ++byte) {
      if (wanted[byte] == 0 || wanted[byte] != *codePoint) continue;
      if (!glyph) glyph = ParseGlyph(bits);
      if (!glyph) break;
      font.glyphs[byte] = *glyph;
      ++found;
    }
  }
  font.available = found > 0;
}

SystemFont& LoadedFont() {
  SystemFont& font = Font();
  if (!font.tried) LoadFont(font);
  return font;
}

}  // namespace

bool IsZeroWidthByte(unsigned char byte) {
  // C0 controls and DEL; the C1 bytes Windows-1252 leaves undefined (0x81,
  // 0x8D, 0x8F, 0x90, 0x9D) also map to controls.
  return IsControl(CodePointOfByte(byte));
}

const FontGlyph* SystemFontGlyph(unsigned char byte) {
  if (IsZeroWidthByte(byte)) return nullptr;
  SystemFont& font = LoadedFont();
  if (!font.available) return nullptr;
  return &font.glyphs[byte];
}

GlyphSpan SystemGlyphSpan(unsigned char byte) {
  if (IsZeroWidthByte(byte)) return {0, 0};
  const FontGlyph* glyph = SystemFontGlyph(byte);
  if (glyph == nullptr) return {0, kCharWidth};
  unsigned inked = 0;  // the columns with ink in any row, leftmost in the top bit
  for (const std::uint8_t row : glyph->rows) inked |= row;
  if (inked == 0) return {0, kBlankAdvance};
  int first = 0;
  while (!(inked & (0x80u >> first))) ++first;
  int last = kCharWidth - 1;
  while (!(inked & (0x80u >> last))) --last;
  const int end = last + 2 < kCharWidth ? last + 2 : kCharWidth;
  return {first, end - first};
}

int SystemGlyphAdvance(unsigned char byte) { return SystemGlyphSpan(byte).advance; }

int SystemTextWidth(std::string_view text) {
  int width = 0;
  for (const char c : text) width += SystemGlyphAdvance(static_cast<unsigned char>(c));
  return width;
}

bool SystemFontAvailable() { return LoadedFont().available; }

void UseSystemFontFile(const std::string& path) {
  SystemFont& font = Font();
  font.path = path;
  font.tried = false;
}
