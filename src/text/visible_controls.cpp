/*
 * Shows control characters in UTF-8 text as visible caret or hex forms. ShowControls scans the
 * text byte by byte and hands each C0, DEL or C1 control to VisibleControl.
 */
#include "text/visible_controls.h"

std::string VisibleControl(char32_t c) {
  if (c < 0x20) return std::string{'^', static_cast<char>(c + 0x40)};
  if (c == 0x7F) return "^?";
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string{'<', kHex[(c >> 4) & 0xF], kHex[c & 0xF], '>'};
}

std::string ShowControls(std::string_view utf8, bool keepLineEnds) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '\n' && keepLineEnds) {
      shown += '\n';
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += VisibleControl(byte);
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // A C1 control in UTF-8: U+0080..U+009F.
      shown += VisibleControl(static_cast<unsigned char>(utf8[++i]));
    } else {
      // Every other byte is copied unchanged, including the bytes of multi-byte characters and of
      // invalid UTF-8.
      shown += utf8[i];
    }
  }
  return shown;
}
