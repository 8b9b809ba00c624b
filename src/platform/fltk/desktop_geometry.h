// Where the desktop backend puts its windows on the monitors, and which part
// of a picture changed: arithmetic over rectangles in root-window pixels,
// kept apart from FLTK and X so that it can be tested without a display.
#pragma once

#include <span>
#include <vector>

#include "platform/paint/framebuffer.h"
#include "platform/types.h"
#include "platform/windows/window.h"

// The gap between the icon and its title, and between the icon and a window
// placed beside it.
constexpr int kTitleGap = 1;
constexpr int kBesideGap = 8;

// The icon and the title centred beneath it, both in root pixels.
struct IconPlacement {
  Rect icon;
  Rect title;
};

// Among the monitors' work areas (at least one), the one that holds the
// point; when none does, the nearest one.
const Rect& AreaAt(std::span<const Rect> areas, Point point);

// Among the work areas (at least one), the one that holds the largest part
// of `rect`; when it lies off every one, the nearest one.
const Rect& AreaNearest(std::span<const Rect> areas, const Rect& rect);

// The icon (iconSide square: kIconSize at scale 1) asked for at `wanted` (its
// top-left corner) and its title (titleWidth x titleHeight, centred beneath
// it), each moved the least so that both lie whole inside `area`: the icon
// keeps room below it for the title, the title keeps to the area's sides.
// Where the area is too small, the top-left corners stay inside it.
IconPlacement PlaceIcon(const Rect& area, Point wanted, int titleWidth, int titleHeight, int iconSide = kIconSize);

// A window of width x height beside `anchor`: to its right with the top edges
// level, or to its left when the right side of `area` has no room; then moved
// the least to lie inside `area`.
Point PlaceBeside(const Rect& area, const Rect& anchor, int width, int height);

// A window of width x height asked for at `wanted`, moved the least to lie
// inside `area` (its top-left corner inside when it is larger).
Point PlaceInside(const Rect& area, Point wanted, int width, int height);

// A window of width x height in the middle of `area` (its top-left corner
// inside the area when it is larger).
Point PlaceCentred(const Rect& area, int width, int height);

// A window of width x height centred on `anchor` (a window it belongs to),
// then moved the least to lie inside `area`.
Point PlaceCentredOn(const Rect& area, const Rect& anchor, int width, int height);

// The smallest rectangle holding every pixel that differs between two
// pictures of width x height (row by row); an empty rectangle (0, 0, 0, 0)
// when none does.
Rect ChangedBox(const std::vector<PixelValue>& before, const std::vector<PixelValue>& after, int width,
                int height);
