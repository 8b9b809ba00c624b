// Reading of the XPM subset the icons are written in.
#include <array>
#include <cstddef>
#include <cstdint>

#include "resources/icons.h"

namespace {

// Sizes the fixed colour table; a header with more colours is rejected before the table is filled.
constexpr int kMaxColours = 17;   // the 16 VGA colours and transparency
constexpr int kMaxKeyLength = 2;  // characters per pixel

struct ColourEntry {
  std::string_view key;
  std::uint32_t rgb = 0;  // 0x00RRGGBB
  bool transparent = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the next blank-separated word off the front of text; empty at the end.
std::string_view NextWord(std::string_view& text) {
  // Leading blanks are skipped and the word runs to the next blank. The text keeps that blank for
  // the next call: "32 32 4 1" yields "32" and leaves " 32 4 1".
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

// A count of at most four decimal digits.
bool ReadCount(std::string_view word, int& value) {
  // Four digits keep the value at most 9999, so it cannot overflow an int. An empty word or any
  // non-digit, a sign included, fails.
  if (word.empty() || word.size() > 4) return false;
  value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsNone(std::string_view word) {
  constexpr std::string_view kNone = "none";
  if (word.size() != kNone.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The comparison ignores case, so "None", "NONE" and "none" all mean transparent.
    const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != kNone[i]) return false;
  }
  return true;
}

// "None" or "#RRGGBB".
bool ReadColourValue(std::string_view word, ColourEntry& entry) {
  if (IsNone(word)) {
    entry.transparent = true;
    entry.rgb = 0;
    return true;
  }
  if (word.size() != 7 || word[0] != '#') return false;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const int digit = HexDigitValue(word[i]);
    if (digit < 0) return false;
    // Each hex digit shifts in four bits: "#1A2B3C" gives 0x001A2B3C.
    rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
  }
  entry.transparent = false;
  entry.rgb = rgb;
  return true;
}

}  // namespace

const char* ReadXpmIcon(std::span<const char* const> xpm, IconImage& image) {
  if (xpm.empty() || xpm[0] == nullptr) return "no header line";
  std::string_view header = xpm[0];
  int width = 0, height = 0, colours = 0, keyLength = 0;
  if (!ReadCount(NextWord(header), width) || !ReadCount(NextWord(header), height) ||
      !ReadCount(NextWord(header), colours) || !ReadCount(NextWord(header), keyLength) ||
      !NextWord(header).empty()) {
    return "header is not four counts";
  }
  if (width != IconImage::kSize || height != IconImage::kSize) return "image is not 32 x 32";
  if (keyLength < 1 || keyLength > kMaxKeyLength) return "unsupported characters per pixel";
  if (colours < 1 || colours > kMaxColours) return "unsupported number of colours";
  // The count is the header, then one line per colour, then one per row: 4 colours give 1 + 4 + 32
  // = 37 lines. Checking it first keeps every later index within `xpm`.
  if (xpm.size() != static_cast<std::size_t>(1 + colours + height)) return "wrong number of lines";

  std::array<ColourEntry, kMaxColours> table{};
  for (int i = 0; i < colours; ++i) {
    const char* line = xpm[static_cast<std::size_t>(1 + i)];
    if (line == nullptr) return "missing colour line";
    std::string_view rest = line;
    if (rest.size() < static_cast<std::size_t>(keyLength)) return "colour line shorter than its key";
    ColourEntry& entry = table[static_cast<std::size_t>(i)];
    // The key is cut by position before any word splitting, so a blank key such as " " still
    // works.
    entry.key = rest.substr(0, static_cast<std::size_t>(keyLength));
    rest.remove_prefix(static_cast<std::size_t>(keyLength));
    if (NextWord(rest) != "c") return "colour line without a colour";
    if (!ReadColourValue(NextWord(rest), entry)) return "colour is neither #RRGGBB nor None";
    if (!NextWord(rest).empty()) return "colour line has more than one colour";
    // A key defined twice would leave later lookups matching only its first entry, so it is
    // rejected.
    for (int j = 0; j < i; ++j) {
      if (table[static_cast<std::size_t>(j)].key == entry.key) return "colour key defined twice";
    }
  }

  const auto begin = table.begin();
  const auto end = begin + colours;
  for (int y = 0; y < height; ++y) {
    const char* line = xpm[static_cast<std::size_t>(1 + colours + y)];
    if (line == nullptr) return "missing pixel row";
    const std::string_view row = line;
    // A row must be exactly width × keyLength characters: 64 when the key is two characters long.
    if (row.size() != static_cast<std::size_t>(width * keyLength)) return "pixel row of the wrong length";
    for (int x = 0; x < width; ++x) {
      const std::string_view key = row.substr(static_cast<std::size_t>(x * keyLength),
                                              static_cast<std::size_t>(keyLength));
      // The search covers only the `colours` entries that were filled; the default entries after
      // them are never matched.
      auto entry = begin;
      while (entry != end && entry->key != key) ++entry;
      if (entry == end) return "pixel with an undefined colour key";
      // Pixels are stored row by row: pixel (x, y) sits at y × 32 + x.
      const auto at = static_cast<std::size_t>(y * IconImage::kSize + x);
      image.rgb[at] = entry->rgb;
      image.transparent[at] = entry->transparent;
    }
  }
  // Every error returns early, so rows read before the failure remain written in `image`.
  return nullptr;
}
