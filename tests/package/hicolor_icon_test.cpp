// The program's icon for the icon theme: nearest-neighbour scaling that keeps
// every pixel crisp, and the PNG files the build installs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "icons/hicolor_icon.h"
#include "settings/temp_folder.h"

namespace {

// A source in which every pixel differs: red and green say where it is; the
// pixels with x + y divisible by 5 are transparent.
IconImage CoordinateIcon() {
  IconImage icon;
  for (int y = 0; y < IconImage::kSize; ++y) {
    for (int x = 0; x < IconImage::kSize; ++x) {
      const auto index = static_cast<std::size_t>(y * IconImage::kSize + x);
      icon.rgb[index] = (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) << 8) | 0x40u;
      icon.transparent[index] = (x + y) % 5 == 0;
    }
  }
  return icon;
}

// What the pixel of the source at (x, y) becomes.
PixelValue SourcePixel(const IconImage& icon, int x, int y) {
  const auto index = static_cast<std::size_t>(y * IconImage::kSize + x);
  return icon.transparent[index] ? kDesktopPixel : OpaquePixel(icon.rgb[index]);
}

class HicolorSizeTest : public ::testing::TestWithParam<int> {};

// Each pixel takes the source pixel under its centre.
TEST_P(HicolorSizeTest, EachPixelIsTheSourcePixelUnderItsCentre) {
  const int size = GetParam();
  const IconImage icon = CoordinateIcon();
  const Framebuffer scaled = ScaleIconNearest(icon, size);
  ASSERT_EQ(scaled.Width(), size);
  ASSERT_EQ(scaled.Height(), size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sourceX = static_cast<int>(std::floor((x + 0.5) * 32.0 / size));
      const int sourceY = static_cast<int>(std::floor((y + 0.5) * 32.0 / size));
      ASSERT_EQ(scaled.Pixel(x, y), SourcePixel(icon, sourceX, sourceY)) << x << "," << y;
    }
  }
}

// No blending: the picture holds no colour and no transparency the source lacks.
TEST_P(HicolorSizeTest, NoColourAppearsThatTheSourceLacks) {
  const IconImage icon = CoordinateIcon();
  std::set<PixelValue> source;
  for (int y = 0; y < IconImage::kSize; ++y) {
    for (int x = 0; x < IconImage::kSize; ++x) source.insert(SourcePixel(icon, x, y));
  }
  const Framebuffer scaled = ScaleIconNearest(icon, GetParam());
  for (PixelValue pixel : scaled.Pixels()) ASSERT_EQ(source.count(pixel), 1u) << std::hex << pixel;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HicolorSizeTest, ::testing::ValuesIn(kHicolorIconSizes),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "px" + std::to_string(param.param);
                         });

TEST(HicolorIcon, WholeMultiplesRepeatEachPixelAsABlock) {
  const IconImage icon = CoordinateIcon();
  for (int factor : {2, 4}) {
    const Framebuffer scaled = ScaleIconNearest(icon, 32 * factor);
    for (int y = 0; y < 32 * factor; ++y) {
      for (int x = 0; x < 32 * factor; ++x) {
        ASSERT_EQ(scaled.Pixel(x, y), SourcePixel(icon, x / factor, y / factor))
            << "factor " << factor << " at " << x << "," << y;
      }
    }
  }
  // Half size keeps the odd columns and rows, the ones under the centres.
  const Framebuffer half = ScaleIconNearest(icon, 16);
  EXPECT_EQ(half.Pixel(0, 0), SourcePixel(icon, 1, 1));
  EXPECT_EQ(half.Pixel(15, 7), SourcePixel(icon, 31, 15));
}

// The files the build installs: QUORVALE_ICON itself, read back from the PNG.
TEST(HicolorIcon, WritesTheProgramIconAsPng) {
  TempFolder folder;
  const std::string path = folder.Path("quorvale.png");
  ASSERT_EQ(WriteHicolorIcon(32, path), "");
  Framebuffer read;
  ASSERT_TRUE(ReadPng(path, read));
  ASSERT_EQ(read.Width(), 32);
  ASSERT_EQ(read.Height(), 32);
  // From the icon's XPM text: row 0 is transparent but for gray (#808080) at
  // columns 13 to 18; row 8 holds red (#FF0000) at columns 14 to 16.
  EXPECT_EQ(read.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(read.Pixel(12, 0) >> 24, 0u);
  EXPECT_EQ(read.Pixel(13, 0), 0xFF808080u);
  EXPECT_EQ(read.Pixel(18, 0), 0xFF808080u);
  EXPECT_EQ(read.Pixel(19, 0) >> 24, 0u);
  EXPECT_EQ(read.Pixel(15, 8), 0xFFFF0000u);

  ASSERT_EQ(WriteHicolorIcon(128, path), "");
  ASSERT_TRUE(ReadPng(path, read));
  EXPECT_EQ(read.Width(), 128);
  EXPECT_EQ(read.Pixel(4 * 15 + 3, 4 * 8), 0xFFFF0000u);
  EXPECT_EQ(read.Pixel(4 * 13 - 1, 0) >> 24, 0u);
}

TEST(HicolorIcon, RefusesSizesAndPlacesItCannotServe) {
  TempFolder folder;
  EXPECT_NE(WriteHicolorIcon(0, folder.Path("zero.png")), "");
  EXPECT_NE(WriteHicolorIcon(32, folder.Path("no/such/folder/quorvale.png")), "");
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
