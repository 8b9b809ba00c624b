/*
 * Checks the drawing calls on a device context over the fixture's 40 x 30 canvas: rectangles with
 * each stock brush and pen, lines and their end points, clipping at and far beyond every edge,
 * erasing to see-through pixels, and calls on deleted contexts. Drawn() lists every pixel that no
 * longer holds the canvas colour, so most checks compare sets of points. A brush or pen selected
 * on the context stays in use for later calls within one test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "paint_fixture.h"
#include "platform/paint/paint.h"

namespace {

using PaintDraw = PaintTest;
using Points = std::set<std::pair<int, int>>;

// Gives the opaque pixel for an RGB triple, in the form the drawing calls write.
constexpr PixelValue Opaque(int r, int g, int b) { return OpaquePixel(RGB(r, g, b)); }

TEST_F(PaintDraw, RectangleFillsInsideAndOutlinesEdgesWithEachStockPair) {
  struct Case {
    const char* name;
    int brush, pen;
    bool filled, outlined;
    PixelValue fill, edge;
  };
  // The pen colours the outer ring of the covered area and the brush only its inside. A null pen
  // lets the brush reach the edge, and a null brush leaves the inside as canvas.
  const Case cases[] = {
      {"black", BLACK_BRUSH, BLACK_PEN, true, true, Opaque(0, 0, 0), Opaque(0, 0, 0)},
      {"white", WHITE_BRUSH, WHITE_PEN, true, true, Opaque(255, 255, 255), Opaque(255, 255, 255)},
      {"dark gray", DKGRAY_BRUSH, BLACK_PEN, true, true, Opaque(64, 64, 64), Opaque(0, 0, 0)},
      {"gray", GRAY_BRUSH, BLACK_PEN, true, true, Opaque(128, 128, 128), Opaque(0, 0, 0)},
      {"light gray", LTGRAY_BRUSH, BLACK_PEN, true, true, Opaque(192, 192, 192), Opaque(0, 0, 0)},
      {"null brush", NULL_BRUSH, BLACK_PEN, false, true, 0, Opaque(0, 0, 0)},
      {"null pen", GRAY_BRUSH, NULL_PEN, true, false, Opaque(128, 128, 128), 0},
      {"transparent", NULL_BRUSH, NULL_PEN, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    buffer_.Fill(kCanvas);
    SelectObject(dc_, GetStockObject(c.brush));
    SelectObject(dc_, GetStockObject(c.pen));
    ASSERT_TRUE(Rectangle(dc_, 2, 3, 12, 9));
    // Covers columns 2..11 and rows 3..8.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= 2 && x <= 11 && y >= 3 && y <= 8;
        const bool edge = inside && (x == 2 || x == 11 || y == 3 || y == 8);
        // The edge is checked first, so while a pen is selected the edge never shows the fill.
        PixelValue expected = kCanvas;
        if (edge && c.outlined) expected = c.edge;
        else if (inside && c.filled) expected = c.fill;
        ASSERT_EQ(buffer_.Pixel(x, y), expected) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(PaintDraw, ANewDeviceContextFillsWhiteAndOutlinesBlack) {
  // A fresh context draws with a white brush and a black pen; (3, 3) stays canvas because right
  // and bottom are exclusive.
  Rectangle(dc_, 0, 0, 3, 3);
  EXPECT_EQ(buffer_.Pixel(0, 0), Opaque(0, 0, 0));
  EXPECT_EQ(buffer_.Pixel(1, 1), Opaque(255, 255, 255));
  EXPECT_EQ(buffer_.Pixel(3, 3), kCanvas);
}

TEST_F(PaintDraw, LineToLeavesOutItsEndPointAndMovesThere) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    Points expected;
  };
  // Each line includes its first point and stops one short of its second. The pixels between
  // depend on direction: shallow (0,0) to (5,2) gives (0,0),(1,0),(2,1),(3,1),(4,2), while the
  // same line drawn backwards starts at (5,2).
  const Case cases[] = {
      {"rightwards", 17, 26, 19, 26, {{17, 26}, {18, 26}}},
      {"leftwards", 5, 1, 2, 1, {{5, 1}, {4, 1}, {3, 1}}},
      {"downwards", 7, 2, 7, 5, {{7, 2}, {7, 3}, {7, 4}}},
      {"upwards", 7, 5, 7, 3, {{7, 5}, {7, 4}}},
      {"one pixel", 20, 13, 21, 13, {{20, 13}}},
      {"no length", 4, 4, 4, 4, {}},
      {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
      {"shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"shallow back", 5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
      {"steep", 10, 10, 12, 15, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}}},
  };
  for (const Case& c : cases) {
    buffer_.Fill(kCanvas);
    ASSERT_TRUE(MoveTo(dc_, c.x0, c.y0));
    ASSERT_TRUE(LineTo(dc_, c.x1, c.y1));
    EXPECT_EQ(Drawn(), c.expected) << c.name;
    // After LineTo, the current position is the end point, even though that pixel is not drawn.
    Point position{};
    ASSERT_TRUE(GetCurrentPosition(dc_, position));
    EXPECT_EQ(position.x, c.x1) << c.name;
    EXPECT_EQ(position.y, c.y1) << c.name;
  }
}

TEST_F(PaintDraw, JoinedLinesDrawEachCornerOnce) {
  // Each side leaves out its end, which the next side draws as its start, and the last side ends
  // on the first point, which is already drawn; a 5 x 4 box gives 2*5 + 2*4 - 4 = 14 pixels.
  MoveTo(dc_, 2, 2);
  LineTo(dc_, 6, 2);
  LineTo(dc_, 6, 5);
  LineTo(dc_, 2, 5);
  LineTo(dc_, 2, 2);
  EXPECT_EQ(Drawn().size(), 14u);  // the outline of a 5 x 4 box
}

TEST_F(PaintDraw, NullPenOnlyMovesTheCurrentPosition) {
  SelectObject(dc_, GetStockObject(NULL_PEN));
  MoveTo(dc_, 0, 0);
  // LineTo still succeeds with the null pen.
  EXPECT_TRUE(LineTo(dc_, 30, 20));
  EXPECT_TRUE(Drawn().empty());
  Point position{};
  GetCurrentPosition(dc_, position);
  EXPECT_EQ(position.x, 30);
  EXPECT_EQ(position.y, 20);
}

TEST_F(PaintDraw, NothingIsEverWrittenOutsideTheBuffer) {
  // A 1-pixel frame of the buffer drawn from lines running far past each edge.
  MoveTo(dc_, -1000, 0);
  LineTo(dc_, 1000, 0);
  MoveTo(dc_, kWidth - 1, -1000);
  LineTo(dc_, kWidth - 1, 1000);
  MoveTo(dc_, 1000, kHeight - 1);
  LineTo(dc_, -1000, kHeight - 1);
  MoveTo(dc_, 0, 1000);
  LineTo(dc_, 0, -1000);
  // Four lines along the edges of a 40 x 30 buffer give 2*40 + 2*30 - 4 = 136 pixels, with each
  // corner counted once.
  EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(2 * kWidth + 2 * kHeight - 4));

  // Extreme coordinates and shapes hanging over every edge.
  MoveTo(dc_, INT_MIN, INT_MIN);
  // Lines between the extremes of int cross the buffer; only their part inside the buffer is
  // written.
  LineTo(dc_, INT_MAX, INT_MAX);
  MoveTo(dc_, INT_MAX, INT_MIN);
  LineTo(dc_, INT_MIN, INT_MAX);
  MoveTo(dc_, -7, 3);
  LineTo(dc_, 50, 41);
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  for (const auto& [x, y] : {std::pair{-3, -3}, {kWidth - 2, -3}, {-3, kHeight - 2},
                             {kWidth - 2, kHeight - 2}}) {
    EXPECT_TRUE(Rectangle(dc_, x, y, x + 5, y + 5));
  }
  // This rectangle covers the whole buffer with the black brush, so all 40 x 30 = 1200 pixels end
  // up drawn.
  EXPECT_TRUE(Rectangle(dc_, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(kWidth * kHeight));
  // Drawing never changes the buffer's size.
  EXPECT_EQ(buffer_.Width(), kWidth);
}

TEST_F(PaintDraw, ClippedLinesKeepTheirCourse) {
  // The part of a clipped line inside the buffer is the same as unclipped.
  Framebuffer wide(200, 200, kCanvas);
  const DeviceContext wideDc = CreateFramebufferDC(wide);
  MoveTo(wideDc, -37, -11);
  LineTo(wideDc, 151, 70);
  MoveTo(dc_, -37, -11);
  LineTo(dc_, 151, 70);
  for (int y = 0; y < kHeight; ++y) {
    // Every pixel of the small buffer must match the same place in the wide one, so clipping
    // shifts no step of the line.
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(buffer_.Pixel(x, y), wide.Pixel(x, y)) << x << "," << y;
  }
  // Guards against a line that misses the small buffer, which would let the comparison pass
  // without testing anything.
  EXPECT_FALSE(Drawn().empty());
  EXPECT_TRUE(DeleteDC(wideDc));
}

TEST_F(PaintDraw, EraseToDesktopMakesEveryPixelSeeThrough) {
  Rectangle(dc_, 0, 0, 10, 10);
  // Overwrites the rectangle just drawn as well as the canvas.
  EraseToDesktop(dc_);
  for (const PixelValue pixel : buffer_.Pixels()) ASSERT_EQ(pixel, kDesktopPixel);
  EXPECT_EQ(kDesktopPixel >> 24, 0u);
}

TEST_F(PaintDraw, UnknownDeviceContextsDrawNothing) {
  const DeviceContext gone = CreateFramebufferDC(buffer_);
  // Deleting the same context a second time fails.
  EXPECT_TRUE(DeleteDC(gone));
  EXPECT_FALSE(DeleteDC(gone));
  EXPECT_FALSE(Rectangle(gone, 0, 0, 5, 5));
  EXPECT_FALSE(MoveTo(gone, 1, 1));
  EXPECT_FALSE(LineTo(gone, 5, 1));
  // EraseToDesktop returns no result, so the buffer itself is checked instead.
  EraseToDesktop(gone);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
