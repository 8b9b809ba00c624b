// An icon as the platform layer draws it: 32 x 32 pixels, each a colour or
// transparent (what lies beneath shows through).
#pragma once

#include <array>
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
// here; LoadIcon finds them.
void AddIconResource(std::string_view name, const IconImage* image);
const IconImage* FindIconResource(std::string_view name);
