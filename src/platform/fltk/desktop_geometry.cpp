// Placing windows on the monitors; the changed part of a picture.
#include "platform/fltk/desktop_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/windows/window.h"

namespace {

// Rectangles are half-open: a point on the right or bottom edge lies outside, so a point on the
// line where two monitors meet belongs to only one of them.
bool Holds(const Rect& area, Point point) {
  return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

std::int64_t Overlap(const Rect& a, const Rect& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // A width or height of zero or less means the rectangles miss each other on that axis; for
  // (0,0,100,100) and (50,80,200,300) the width is 50, the height 20, the overlap 1000.
  return width > 0 && height > 0 ? width * height : 0;
}

// The gap between two rectangles along one axis (0 where they overlap on it).
std::int64_t Gap(int lowA, int highA, int lowB, int highB) {
  // For A 0..100 and B 150..300 this gives 150 - 100 = 50.
  if (highA <= lowB) return lowB - highA;
  if (highB <= lowA) return lowA - highB;
  return 0;
}

// Squared distance between two rectangles.
std::int64_t Distance(const Rect& a, const Rect& b) {
  const std::int64_t dx = Gap(a.left, a.right, b.left, b.right);
  const std::int64_t dy = Gap(a.top, a.bottom, b.top, b.bottom);
  // Squared distances order the areas the same as true distances, with no square root.
  return dx * dx + dy * dy;
}

// The start of a span of `size` moved the least to lie within low..high; the
// start stays at or above `low` when the span does not fit.
int KeepWithin(int start, int size, int low, int high) {
  // For start 950, size 100, range 0..1000: min(950, 900) = 900; with size 1200 the min gives -200
  // and the max lifts it to 0.
  return std::max(low, std::min(start, high - size));
}

}  // namespace

const Rect& AreaAt(std::span<const Rect> areas, Point point) {
  for (const Rect& area : areas) {
    if (Holds(area, point)) return area;
  }
  // No area holds the point, so this one-pixel rectangle overlaps none either and AreaNearest
  // picks by distance.
  return AreaNearest(areas, Rect{point.x, point.y, point.x + 1, point.y + 1});
}

const Rect& AreaNearest(std::span<const Rect> areas, const Rect& rect) {
  // Needs at least one area; starting at -1 lets even a zero overlap be taken, and the strict
  // comparison keeps the earliest of equal overlaps.
  const Rect* best = &areas.front();
  std::int64_t bestOverlap = -1;
  for (const Rect& area : areas) {
    const std::int64_t overlap = Overlap(area, rect);
    if (overlap > bestOverlap) {
      best = &area;
      bestOverlap = overlap;
    }
  }
  // With no overlap anywhere, the second pass picks the smallest squared distance, again the
  // earliest on ties.
  if (bestOverlap > 0) return *best;
  best = &areas.front();
  std::int64_t bestDistance = Distance(*best, rect);
  for (const Rect& area : areas) {
    if (const std::int64_t distance = Distance(area, rect); distance < bestDistance) {
      best = &area;
      bestDistance = distance;
    }
  }
  return *best;
}

IconPlacement PlaceIcon(const Rect& area, Point wanted, int titleWidth, int titleHeight, int iconSide) {
  const int below = titleHeight > 0 ? kTitleGap + titleHeight : 0;
  const int x = KeepWithin(wanted.x, iconSide, area.left, area.right);
  // The icon's vertical span includes the gap and title, so the title fits below without being
  // clamped again.
  const int y = KeepWithin(wanted.y, iconSide + below, area.top, area.bottom);
  // With x 100, iconSide 32 and titleWidth 80, the title starts at 100 + 16 - 40 = 76.
  const int titleX = KeepWithin(x + iconSide / 2 - titleWidth / 2, titleWidth, area.left, area.right);
  const int titleY = y + iconSide + kTitleGap;
  return IconPlacement{Rect{x, y, x + iconSide, y + iconSide},
                       Rect{titleX, titleY, titleX + titleWidth, titleY + titleHeight}};
}

Point PlaceBeside(const Rect& area, const Rect& anchor, int width, int height) {
  int x = anchor.right + kBesideGap;
  // The window goes to the left only when it fits there; otherwise it stays right and the clamp
  // pulls it inside.
  if (x + width > area.right && anchor.left - kBesideGap - width >= area.left) {
    x = anchor.left - kBesideGap - width;
  }
  return Point{KeepWithin(x, width, area.left, area.right), KeepWithin(anchor.top, height, area.top, area.bottom)};
}

Point PlaceInside(const Rect& area, Point wanted, int width, int height) {
  return Point{KeepWithin(wanted.x, width, area.left, area.right), KeepWithin(wanted.y, height, area.top, area.bottom)};
}

Point PlaceCentred(const Rect& area, int width, int height) {
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  return Point{std::max(area.left, x), std::max(area.top, y)};
}

Point PlaceCentredOn(const Rect& area, const Rect& anchor, int width, int height) {
  const Point wanted{anchor.left + (anchor.right - anchor.left - width) / 2,
                     anchor.top + (anchor.bottom - anchor.top - height) / 2};
  return PlaceInside(area, wanted, width, height);
}

Rect ChangedBox(const std::vector<PixelValue>& before, const std::vector<PixelValue>& after, int width,
                int height) {
  // The box starts inverted so the first differing pixel sets every edge; both vectors need width
  // x height values.
  Rect box{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (before[row + static_cast<std::size_t>(x)] == after[row + static_cast<std::size_t>(x)]) continue;
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
    }
  }
  return box.right > box.left ? box : Rect{0, 0, 0, 0};
}
