/*
 * Checks the drawing of an icon registered by name. The test icon is built once, registered in
 * each test's SetUp, loaded with LoadIcon and drawn with DrawIcon over the fixture canvas.
 * Expected recomputes, for each buffer pixel, what the icon should leave there, so every placement
 * is compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include <climits>

#include "paint_fixture.h"
#include "platform/paint/icon_image.h"
#include "platform/paint/paint.h"

namespace {

// A test icon: a colour gradient with a transparent left third and a
// transparent diagonal stripe pattern.
const IconImage& TestIcon() {
  // Built on the first call and kept, so the pointer passed to AddIconResource stays valid.
  static const IconImage icon = [] {
    IconImage image;
    for (int row = 0; row < IconImage::kSize; ++row) {
      for (int column = 0; column < IconImage::kSize; ++column) {
        const auto i = static_cast<std::size_t>(row * IconImage::kSize + column);
        image.rgb[i] = RGB(row * 8, column * 8, 0x40);
        // A pixel is transparent when its column is under 11 or when row + column is a multiple of
        // 3.
        image.transparent[i] = column < 11 || (row + column) % 3 == 0;
      }
    }
    return image;
  }();
  return icon;
}

class PaintIcon : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    AddIconResource("PAINT_TEST_ICON", &TestIcon());
  }
  // What the icon at (left, top) leaves at (x, y) over the canvas.
  static PixelValue Expected(int left, int top, int x, int y) {
    // Widened to long long because placements at INT_MIN or INT_MAX would overflow an int
    // subtraction.
    const long long column = static_cast<long long>(x) - left;
    const long long row = static_cast<long long>(y) - top;
    if (column < 0 || row < 0 || column >= IconImage::kSize || row >= IconImage::kSize) return kCanvas;
    const auto i = static_cast<std::size_t>(row * IconImage::kSize + column);
    return TestIcon().transparent[i] ? kCanvas : OpaquePixel(TestIcon().rgb[i]);
  }
};

TEST_F(PaintIcon, TransparentPixelsLeaveWhatLiesBeneathAtAnyPlace) {
  const IconHandle icon = LoadIcon(kNoInstance, "PAINT_TEST_ICON");
  ASSERT_NE(icon, kNoIcon);
  // The places include partial overlaps at each edge, one placement wholly outside, and two at the
  // extremes of int.
  const std::pair<int, int> places[] = {{2, 2},       {-20, -20},        {kWidth - 10, -5},
                                        {-5, kHeight - 10}, {kWidth - 3, kHeight - 3}, {1000, 1000},
                                        {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
  for (const auto& [left, top] : places) {
    buffer_.Fill(kCanvas);
    ASSERT_TRUE(DrawIcon(dc_, left, top, icon));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(buffer_.Pixel(x, y), Expected(left, top, x, y))
            << "icon at " << left << "," << top << " pixel " << x << "," << y;
      }
    }
  }
  // The place (2, 2) shows both painted and transparent pixels.
  buffer_.Fill(kCanvas);
  DrawIcon(dc_, 2, 2, icon);
  // Column 11 of row 0 is not under 11, and 0 + 11 is not a multiple of 3, so it is painted, with
  // second component 11 * 8 = 88.
  EXPECT_EQ(buffer_.Pixel(2 + 11, 2), OpaquePixel(RGB(0, 88, 0x40)));
  // Column 12 of row 0 is transparent, since 12 is a multiple of 3.
  EXPECT_EQ(buffer_.Pixel(2 + 12, 2), kCanvas);
}

TEST_F(PaintIcon, IconsAreLoadedOnceByName) {
  const IconHandle first = LoadIcon(kNoInstance, "PAINT_TEST_ICON");
  // The instance makes no difference: the name alone gives back the same handle.
  EXPECT_EQ(LoadIcon(7, "PAINT_TEST_ICON"), first);
  EXPECT_EQ(LoadIcon(kNoInstance, "NO_SUCH_ICON"), kNoIcon);
  // A missing icon, an unknown handle and an unknown context each fail and draw nothing.
  EXPECT_FALSE(DrawIcon(dc_, 0, 0, kNoIcon));
  EXPECT_FALSE(DrawIcon(dc_, 0, 0, first + 1000));
  EXPECT_FALSE(DrawIcon(0xDEAD, 0, 0, first));
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
