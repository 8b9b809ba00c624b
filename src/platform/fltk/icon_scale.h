// How large the desktop shows the program's windows: the scale the settings
// ask for, or the one the screen's density asks for through the X resource
// Xft.dpi, which desktops set with their scaling (96 dots per inch at scale
// 1, 192 at 2). Kept apart from FLTK and X so that it can be tested without
// a display.
#pragma once

#include <optional>
#include <string_view>

constexpr int kMaxIconScale = 4;
constexpr double kDotsPerInchPerScale = 96;

// The dots per inch of the resource Xft.dpi in the text of the X server's
// resource database ("name:\tvalue" lines, as RESOURCE_MANAGER holds them);
// none when it is missing or not a positive number.
std::optional<double> XftDpiOf(std::string_view resources);

// `asked` from 1 up: that scale, at most kMaxIconScale. Otherwise one step
// per 96 dots per inch, rounded down, from 1 to kMaxIconScale; 1 without a
// density.
int ChooseIconScale(int asked, std::optional<double> dotsPerInch);
