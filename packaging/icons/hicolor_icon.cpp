/*
 * Makes a square PNG of the QUORVALE_ICON resource at a chosen size: WriteHicolorIcon parses the
 * resource's XPM source, ScaleIconNearest resamples it, and the PNG writer saves it.
 */
#include "icons/hicolor_icon.h"

#include <string_view>

#include "resources/icons.h"

Framebuffer ScaleIconNearest(const IconImage& icon, int size) {
  Framebuffer scaled(size, size);
  for (int y = 0; y < size; ++y) {
    // Integer form of the centre rule, always below kSize; with a 32-pixel icon and size 48, rows
    // 0, 1, 2 and 3 read source rows 0, 1, 1 and 2.
    const int sourceY = (2 * y + 1) * IconImage::kSize / (2 * size);
    for (int x = 0; x < size; ++x) {
      const int sourceX = (2 * x + 1) * IconImage::kSize / (2 * size);
      const auto index = static_cast<std::size_t>(sourceY * IconImage::kSize + sourceX);
      scaled.SetPixel(x, y, icon.transparent[index] ? kDesktopPixel : OpaquePixel(icon.rgb[index]));
    }
  }
  return scaled;
}

std::string WriteHicolorIcon(int size, const std::string& pngPath) {
  if (size < 1 || size > 1024) return "the size must be 1 to 1024 pixels";
  // Only the first source named QUORVALE_ICON is used.
  for (const IconResourceSource& source : IconResourceSources()) {
    if (source.name != "QUORVALE_ICON") continue;
    IconImage icon;
    if (const char* problem = ReadXpmIcon(source.xpm, icon)) {
      return std::string("QUORVALE_ICON cannot be read: ") + problem;
    }
    if (!WriteFramebufferPng(ScaleIconNearest(icon, size), pngPath)) {
      return "cannot write " + pngPath;
    }
    return {};
  }
  return "there is no icon QUORVALE_ICON";
}
