// The program's icon for the desktop's icon theme (hicolor, freedesktop.org
// Icon Theme Specification 0.13): the 32 x 32 QUORVALE_ICON at another size,
// scaled by nearest neighbour so that its pixels stay crisp and no colour
// appears that the icon does not have.
#pragma once

#include <string>

#include "platform/paint/framebuffer.h"
#include "platform/paint/icon_image.h"

// The sizes the theme gets, in pixels: hicolor/<size>x<size>/apps/quorvale.png.
constexpr int kHicolorIconSizes[] = {16, 32, 48, 64, 128};

// The icon at size x size pixels. Pixel (x, y) takes the source pixel under
// its centre: column floor((x + 0.5) * 32 / size), and so for rows. Transparent
// pixels stay transparent (alpha 0); the others are opaque.
Framebuffer ScaleIconNearest(const IconImage& icon, int size);

// Reads QUORVALE_ICON and writes it as a size x size PNG file. An empty
// string when it is written, otherwise what went wrong.
std::string WriteHicolorIcon(int size, const std::string& pngPath);
