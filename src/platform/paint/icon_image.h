// An icon as the platform layer draws it: 32 x 32 pixels, each a colour or
// transparent (what lies beneath shows through).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct IconImage {
  static constexpr int kSize = 32;
  // 0x00RRGGBB per pixel, row by row from the top.
  std::array<std::uint32_t, kSize * kSize> rgb{};
  // True where the pixel is transparent.
  std::array<bool, kSize * kSize> transparent{};
};

// The program's icon resources, by name. The resources register themselves
// here; LoadIcon finds them. An icon is registered as an image, or as a
// reader that is asked for the image when it is first found (so that icons
// never drawn take no memory); a reader gives nullptr for an icon that cannot
// be read, which is then not found.
using IconReader = const IconImage* (*)(std::size_t index);
void AddIconResource(std::string_view name, const IconImage* image);
void AddIconResource(std::string_view name, IconReader read, std::size_t index);
const IconImage* FindIconResource(std::string_view name);
