// The conversions between the program's forms and the protocols' forms,
// apart from the bus so that they can be checked alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel_item.h"

// A menu label as dbusmenu writes it: "_" before the mnemonic letter and
// "__" for an underscore, from the program's "&" before the letter and "&&"
// for an ampersand. A lone "&" at the end is dropped.
std::string DbusmenuLabel(std::string_view label);

// The picture as a StatusNotifierItem pixmap, each pixel a `scale` x `scale`
// block: 4 bytes a pixel, ARGB in network byte order, row by row. A pixel
// the panel shows through is all zero. Empty for an empty picture, a picture
// whose pixels do not fill it, or a scale below 1.
std::vector<std::uint8_t> PixmapBytes(const PanelPicture& picture, int scale);

// The scales at which the picture is offered to the panel, which picks the
// size that fits it best: the picture itself and, while it stays within
// kLargestPixmapSide pixels a side, twice its size, so that a large panel
// need not blur a small picture. (Larger ones would add more to every read
// of the picture than they give: panels are seldom more than 64 pixels high.)
constexpr int kLargestPixmapSide = 128;
std::vector<int> PixmapScales(const PanelPicture& picture);
