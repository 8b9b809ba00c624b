/*
 * Converts the program's menu labels and pictures into the forms the dbusmenu and
 * StatusNotifierItem protocols expect. These functions have no bus code, so they can be tested on
 * their own.
 */
#include "panel/panel_text.h"

#include <algorithm>
#include <cstddef>

std::string DbusmenuLabel(std::string_view label) {
  std::string out;
  out.reserve(label.size() + 2);
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char c = label[i];
    // The underscore is doubled so that dbusmenu does not read it as a mnemonic mark.
    if (c == '_') {
      out += "__";
    } else if (c != '&') {
      out += c;
    } else if (i + 1 < label.size()) {
      // "&&" is an ampersand; "&x" marks x.
      const char next = label[++i];
      // For example, "Save && &Quit" becomes "Save & _Quit", and "&_" becomes "___". A lone "&" at
      // the end fails the size check and is dropped.
      if (next == '&') {
        out += '&';
      } else {
        out += '_';
        if (next == '_') out += '_';
        out += next;
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> PixmapBytes(const PanelPicture& picture, int scale) {
  const auto width = static_cast<std::size_t>(std::max(picture.width, 0));
  const auto height = static_cast<std::size_t>(std::max(picture.height, 0));
  // Negative sizes clamp to 0 and give an empty result, as does a pixel count other than width
  // times height.
  if (scale < 1 || width == 0 || height == 0 || picture.pixels.size() != width * height) return {};
  const auto side = static_cast<std::size_t>(scale);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(width * height * side * side * 4);
  for (std::size_t y = 0; y < height * side; ++y) {
    for (std::size_t x = 0; x < width * side; ++x) {
      // Each output pixel reads its source pixel by integer division. At scale 2, output (x 3, y
      // 5) reads source (x 1, y 2).
      const std::uint32_t pixel = picture.pixels[(y / side) * width + x / side];
      // Any pixel with alpha 0 becomes all zero, whatever its colour bits held.
      const std::uint32_t shown = (pixel >> 24) == 0 ? 0 : pixel;
      bytes.push_back(static_cast<std::uint8_t>(shown >> 24));
      bytes.push_back(static_cast<std::uint8_t>(shown >> 16));
      bytes.push_back(static_cast<std::uint8_t>(shown >> 8));
      bytes.push_back(static_cast<std::uint8_t>(shown));
    }
  }
  return bytes;
}

std::vector<int> PixmapScales(const PanelPicture& picture) {
  const int side = std::max(picture.width, picture.height);
  // For example, a 64x48 picture gives side 64, and 128 fits the limit, so the result is {1, 2}. A
  // 65-pixel side, or an empty picture, gives {1}.
  if (side > 0 && side * 2 <= kLargestPixmapSide) return {1, 2};
  return {1};
}
