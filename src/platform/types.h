// Handles of the platform layer. A handle is a number that names an object
// the layer owns; 0 names nothing. Handles are never reused while the layer runs.
#pragma once

#include <cstdint>

using WindowHandle = std::uint32_t;
using InstanceHandle = std::uint32_t;

constexpr WindowHandle kNoWindow = 0;
constexpr InstanceHandle kNoInstance = 0;
