// The picture drawn with cairo: each moon that is not hidden at the pixel
// the layout names, the disk at its centre, hidden moons not drawn as moons,
// for each orientation; the same pixels in the window's framebuffer and in
// the PNG file; an SVG document; a painter that the window installs.
#include "tonight_picture/tonight_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/paint/framebuffer.h"
#include "scene_fixture.h"
#include "settings/temp_folder.h"
#include "tonight_view/tonight_layout.h"
#include "tonight_view/tonight_page.h"
#include "tonight_view/tonight_painter.h"

namespace {

using TonightPicture = HandMadeNight;

int Red(PixelValue p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(PixelValue p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(PixelValue p) { return static_cast<int>(p & 0xFF); }

bool IsMoon(PixelValue p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 190; }
bool IsSky(PixelValue p) { return (p & 0xFFFFFFu) == kEyepieceSkyColour; }
// The disk's cream zones and brown belts: red above blue, far from the sky.
bool IsDisk(PixelValue p) { return Red(p) > 120 && Red(p) > Blue(p) + 20; }

PixelValue At(const Framebuffer& pixels, const PixelPoint& point) {
  return pixels.Pixel(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

// The picture as a PNG file read back.
Framebuffer PngPicture(const TonightScene& scene, int width, int height) {
  std::string bytes;
  EXPECT_TRUE(EncodeTonightPicture(scene, width, height, PictureFormat::kPng, bytes));
  TempFolder folder;
  const std::string path = folder.Path("tonight.png");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr);
  if (file != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  Framebuffer pixels;
  EXPECT_TRUE(ReadPng(path, pixels));
  return pixels;
}

struct ViewCase {
  const char* name;
  ViewOrientation orientation;
  friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class PictureViews : public HandMadeNight, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PictureViews, EachMoonInViewIsDrawnAtItsPixelAndTheDiskAtItsCentre) {
  const TonightScene scene = HandMadeScene(GetParam().orientation);
  const Framebuffer pixels = PngPicture(scene, 800, 600);
  ASSERT_EQ(pixels.Width(), 800);
  const TonightLayout layout = LayOutTonight(scene, 800, 600);
  for (const EyepieceMoon& moon : scene.view.moons) {
    const PixelPoint at = EyepiecePixel(layout, moon.place, scene.orientation);
    const PixelValue shown = At(pixels, at);
    if (moon.Hidden()) {
      EXPECT_FALSE(IsMoon(shown)) << "moon " << moon.moon << " is hidden but drawn, " << std::hex << shown;
    } else {
      EXPECT_TRUE(IsMoon(shown)) << "moon " << moon.moon << " at " << at.x << "," << at.y << ": " << std::hex << shown;
    }
  }
  // A free moon stands in the sky: around it (where no label stands) the sky shows.
  const PixelPoint europa = EyepiecePixel(layout, scene.view.moons[1].place, scene.orientation);
  int sky = 0;
  for (const PixelPoint& beside : {PixelPoint{europa.x - 8, europa.y}, PixelPoint{europa.x + 8, europa.y},
                                   PixelPoint{europa.x, europa.y - 8}, PixelPoint{europa.x, europa.y + 8}}) {
    sky += IsSky(At(pixels, beside)) ? 1 : 0;
  }
  EXPECT_GE(sky, 3);
  // The disk at the centre (a belt or a zone; the spot and shadows lie elsewhere).
  EXPECT_TRUE(IsDisk(pixels.Pixel(static_cast<int>(layout.centerX), static_cast<int>(layout.centerY))))
      << std::hex << pixels.Pixel(static_cast<int>(layout.centerX), static_cast<int>(layout.centerY));
  // The moon's shadow on the disk is dark.
  const PixelValue shadow = At(pixels, EyepiecePixel(layout, *scene.view.moons[0].shadow, scene.orientation));
  EXPECT_LT(Red(shadow) + Green(shadow) + Blue(shadow), 120) << std::hex << shadow;
}

INSTANTIATE_TEST_SUITE_P(Orientations, PictureViews,
                         ::testing::Values(ViewCase{"NorthUp", ViewOrientation::kNorthUp},
                                           ViewCase{"SouthUp", ViewOrientation::kSouthUp},
                                           ViewCase{"Mirrored", ViewOrientation::kMirrored}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TonightPicture, TheWindowsPixelsAreThePngsPixels) {
  const TonightScene scene = HandMadeScene();
  Framebuffer window(640, 420);
  ASSERT_TRUE(PaintTonightPicture(scene, window));
  const Framebuffer png = PngPicture(scene, 640, 420);
  ASSERT_EQ(png.Width(), 640);
  ASSERT_EQ(png.Height(), 420);
  int differing = 0;
  for (int y = 0; y < 420; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(window.Pixel(x, y) & kOpaque, kOpaque) << x << "," << y;
      differing += (window.Pixel(x, y) & 0xFFFFFFu) != (png.Pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(TonightPicture, AnSvgDocumentOfTheSameSize) {
  std::string bytes;
  ASSERT_TRUE(EncodeTonightPicture(HandMadeScene(), 800, 600, PictureFormat::kSvg, bytes));
  EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
  EXPECT_NE(bytes.find("<svg"), std::string::npos);
  EXPECT_NE(bytes.find("viewBox=\"0 0 800 600\""), std::string::npos) << bytes.substr(0, 300);
}

TEST_F(TonightPicture, SizesOutsideTheLimitsAreRefused) {
  std::string bytes = "old";
  for (const int side : {0, -1, kMostPictureSide + 1}) {
    EXPECT_FALSE(EncodeTonightPicture(HandMadeScene(), side, 100, PictureFormat::kPng, bytes)) << side;
    EXPECT_FALSE(EncodeTonightPicture(HandMadeScene(), 100, side, PictureFormat::kSvg, bytes)) << side;
    EXPECT_TRUE(bytes.empty());
  }
}

TEST_F(TonightPicture, TheWindowsPaintIsThePictureWithThePageAsText) {
  const TonightScene scene = HandMadeScene();
  Framebuffer pixels(800, 600);
  SetTonightPainter(nullptr);
  PaintTonightScene(scene, pixels);
  EXPECT_EQ(pixels.Pixel(400, 300), OpaquePixel(kEyepieceSkyColour));  // no painter: the sky colour
  ASSERT_FALSE(pixels.TextRuns().empty());
  EXPECT_EQ(pixels.TextRuns()[0].text.rfind("Tonight at Home", 0), 0u);
  EXPECT_EQ(pixels.TextRuns()[0].top, 0);
  EXPECT_EQ(pixels.TextRuns()[1].top, 16);

  SetTonightPainter(PaintTonightPicture);
  PaintTonightScene(scene, pixels);
  SetTonightPainter(nullptr);
  Framebuffer direct(800, 600);
  PaintTonightPicture(scene, direct);
  EXPECT_TRUE(pixels == direct);
  EXPECT_EQ(pixels.TextRuns().size(), TonightPageLines(scene, 100, 37).size());
}

}  // namespace
