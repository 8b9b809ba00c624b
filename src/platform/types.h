// Handles of the platform layer. A handle is a number that names an object
// the layer owns; 0 names nothing. Handles are never reused while the layer runs.
#pragma once

#include <cstdint>

using WindowHandle = std::uint32_t;
using InstanceHandle = std::uint32_t;

constexpr WindowHandle kNoWindow = 0;
constexpr InstanceHandle kNoInstance = 0;

// A device context: where painting operations draw (see paint.h).
using DeviceContext = std::uint32_t;

// A rectangle in pixels; it covers left..right-1 and top..bottom-1.
struct Rect {
  int left, top, right, bottom;
};

// A point in pixels, x to the right and y downwards.
struct Point {
  int x, y;
};
