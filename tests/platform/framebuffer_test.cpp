/*
 * Tests the framebuffer's pixel store: resizing to see-through pixels, reads and writes clipped to
 * the buffer, clipped rectangle fills, text runs that vanish when paint covers them, equality
 * judged on pixels alone, and block scaling. Each test builds its own buffer, so the tests share
 * no state.
 */
#include "platform/paint/framebuffer.h"

#include <gtest/gtest.h>

namespace {

constexpr PixelValue kRed = 0xFFFF0000u;

// Counts the pixels of the buffer that hold `value`.
int CountPixels(const Framebuffer& buffer, PixelValue value) {
  int count = 0;
  // Scans the whole buffer, so the counts below include every pixel that a clipped call left
  // untouched.
  for (const PixelValue pixel : buffer.Pixels()) count += pixel == value ? 1 : 0;
  return count;
}

TEST(Framebuffer, ResizeGivesSeeThroughDesktopPixels) {
  Framebuffer buffer;
  // Filling first shows that Resize replaces every old pixel instead of keeping any of them.
  buffer.Fill(kRed);
  buffer.Resize(36, 20);
  EXPECT_EQ(buffer.Width(), 36);
  EXPECT_EQ(buffer.Height(), 20);
  EXPECT_EQ(CountPixels(buffer, kDesktopPixel), 36 * 20);
  EXPECT_EQ(kDesktopPixel >> 24, 0u);

  // A negative width gives an empty buffer rather than a failure.
  buffer.Resize(-3, 5);
  EXPECT_EQ(buffer.Width(), 0);
  EXPECT_TRUE(buffer.Pixels().empty());
}

TEST(Framebuffer, PixelsOutsideAreNeitherReadNorWritten) {
  Framebuffer buffer(4, 3, kOpaque);
  const Framebuffer before = buffer;
  // Each point lies just past one edge, and the last lies far beyond two edges; writes there are
  // dropped and reads there give 0.
  for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {-100000, 100000}}) {
    buffer.SetPixel(x, y, kRed);
    EXPECT_EQ(buffer.Pixel(x, y), 0u) << x << "," << y;
  }
  EXPECT_EQ(buffer, before);
  // The bottom-right corner, (3, 2) in a 4 x 3 buffer, is still inside and takes the write.
  buffer.SetPixel(3, 2, kRed);
  EXPECT_EQ(buffer.Pixel(3, 2), kRed);
}

TEST(Framebuffer, FillRectIsClippedAtEveryEdge) {
  struct Case {
    const char* name;
    int left, top, right, bottom;
    int expected;  // pixels filled in the 10 x 8 buffer
  };
  // Right and bottom are exclusive. The first case fills columns 2..4 of row 3, which is 3 pixels.
  // Over the right edge only columns 8 and 9 survive, which is 2. Over everything gives 10 x 8 =
  // 80.
  const Case cases[] = {
      {"inside, right and bottom exclusive", 2, 3, 5, 4, 3},
      {"over the left edge", -5, 0, 2, 1, 2},
      {"over the top edge", 0, -5, 1, 2, 2},
      {"over the right edge", 8, 0, 50, 1, 2},
      {"over the bottom edge", 0, 6, 1, 50, 2},
      {"over everything", -1000, -1000, 1000, 1000, 80},
      {"entirely outside", 10, 0, 20, 8, 0},
      {"reversed corners", 5, 5, 2, 2, 0},
  };
  for (const Case& c : cases) {
    Framebuffer buffer(10, 8);
    buffer.FillRect(c.left, c.top, c.right, c.bottom, kRed);
    EXPECT_EQ(CountPixels(buffer, kRed), c.expected) << c.name;
  }
}

TEST(Framebuffer, ATextRunLastsUntilSomethingIsPaintedOverIt) {
  Framebuffer buffer(100, 60);
  buffer.AddTextRun(TextRun{1, 1, 30, 16, "clock"});
  buffer.AddTextRun(TextRun{1, 20, 30, 16, "meridian"});
  ASSERT_EQ(buffer.TextRuns().size(), 2u);

  // SetPixel never drops a run, even at (5, 5), which lies inside the first run.
  buffer.SetPixel(5, 5, kRed);                 // a mark or an icon pixel: the text stays
  buffer.FillRect(40, 0, 100, 60, kRed);       // beside the texts
  EXPECT_EQ(buffer.TextRuns().size(), 2u);
  // The second run spans rows 20..35, so this one-row fill touches it and removes only that run.
  buffer.FillRect(0, 35, 100, 36, kRed);       // over the second run's last row
  ASSERT_EQ(buffer.TextRuns().size(), 1u);
  EXPECT_EQ(buffer.TextRuns()[0].text, "clock");

  // A new run that overlaps an old run replaces it.
  buffer.AddTextRun(TextRun{20, 8, 30, 16, "over"});  // overlaps the first
  ASSERT_EQ(buffer.TextRuns().size(), 1u);
  EXPECT_EQ(buffer.TextRuns()[0].text, "over");

  buffer.Fill(kRed);
  EXPECT_TRUE(buffer.TextRuns().empty());
  buffer.AddTextRun(TextRun{1, 1, 30, 16, "again"});
  // Resizing to the same size still clears the runs.
  buffer.Resize(100, 60);
  EXPECT_TRUE(buffer.TextRuns().empty());
}

TEST(Framebuffer, EqualityIsAboutPixelsAlone) {
  Framebuffer a(4, 4, kRed);
  Framebuffer b(4, 4, kRed);
  a.AddTextRun(TextRun{0, 0, 2, 2, "x"});
  // a has a run and b has none, yet they compare equal.
  EXPECT_EQ(a, b);
  b.SetPixel(0, 0, kOpaque);
  EXPECT_NE(a, b);
}

TEST(Framebuffer, ScaledEveryPixelBecomesABlockOfItsValue) {
  // A 3 x 2 picture with a see-through pixel among painted ones.
  Framebuffer picture(3, 2, kOpaque);
  picture.SetPixel(0, 0, kRed);
  picture.SetPixel(2, 1, kDesktopPixel);
  picture.AddTextRun(TextRun{0, 0, 3, 2, "text"});
  for (const int scale : {1, 2, 4}) {
    const Framebuffer scaled = ScaleFramebuffer(picture, scale);
    ASSERT_EQ(scaled.Width(), 3 * scale) << "scale " << scale;
    ASSERT_EQ(scaled.Height(), 2 * scale) << "scale " << scale;
    for (int y = 0; y < scaled.Height(); ++y) {
      for (int x = 0; x < scaled.Width(); ++x) {
        // Each scaled pixel maps back by integer division: at scale 4, (9, 5) reads picture (2,
        // 1), which is the see-through pixel.
        ASSERT_EQ(scaled.Pixel(x, y), picture.Pixel(x / scale, y / scale)) << "scale " << scale << " at " << x << "," << y;
      }
    }
    // Text runs are not carried over to the scaled copy.
    EXPECT_TRUE(scaled.TextRuns().empty()) << "scale " << scale;
  }
  EXPECT_EQ(ScaleFramebuffer(picture, 1), picture);
  // A zero scale and an empty source both give an empty buffer.
  EXPECT_EQ(ScaleFramebuffer(picture, 0).Width(), 0);
  EXPECT_EQ(ScaleFramebuffer(Framebuffer(), 3).Width(), 0);
}

}  // namespace
