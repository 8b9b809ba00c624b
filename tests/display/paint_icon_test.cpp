// The painted icon: the worked moment, each placement, both mark sizes, the
// behind test and each background.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "display_fixture.h"

namespace {

using IconTest = DisplayTest;

// Names each case of a table after its `name`.
struct CaseName {
  // gtest appends the returned name to each instantiated test's name, so within a table the names
  // must differ and use only letters, digits and underscores.
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

TEST_F(IconTest, WorkedMomentBelowJupiter) {
  const Framebuffer icon = PaintIcon();
  ASSERT_EQ(icon.Width(), 36);
  ASSERT_EQ(icon.Height(), 36);
  // Below the half disc only the marks differ from the black background.
  const std::map<std::pair<int, int>, PixelValue> expected{
      {{17, 26}, kYellow}, {{18, 26}, kYellow}, {{18, 27}, kYellow},
      {{17, 27}, kGreen},      // Ganymede over Jupiter's pixel
      {{20, 27}, kRed},        // Io
      {{13, 27}, kLightGray},  // Callisto, drawn after Europa on the same pixel
  };
  // Only rows 19 to 35 are checked, all 36 columns of each; any pixel absent from the map must be
  // the black background, so a stray mark anywhere below the disc fails.
  for (int y = 19; y < 36; ++y) {
    for (int x = 0; x < 36; ++x) {
      const auto found = expected.find({x, y});
      const PixelValue want = found != expected.end() ? found->second : kBlack;
      EXPECT_EQ(icon.Pixel(x, y), want) << "at (" << x << ", " << y << ")";
    }
  }
}

// One row of the placement table: radio is written to the four Radio settings, images lists each
// picture's name and top-left corner in painting order, firstImageRow and lastImageRow bound the
// rows those pictures cover, and centre is the top-left pixel of Jupiter's 2 x 2 mark when marks
// is set.
struct PlacementCase {
  const char* name;
  std::array<std::int16_t, 4> radio;  // Radio1..Radio4
  std::vector<std::pair<const char*, Point>> images;
  int firstImageRow, lastImageRow;
  bool marks;
  Point centre;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public DisplayTest, public ::testing::WithParamInterface<PlacementCase> {};

// The whole icon: black, then the planet's pictures, then Jupiter's 2 x 2
// mark and the worked moment's 1-pixel moons (all on the mark's lower row).
TEST_P(PlacementTest, PaintsImageAndMarksWhereThePlacementPutsThem) {
  const PlacementCase& c = GetParam();
  GaliSatSettings& g = Settings.GaliSat;
  g.Radio1 = c.radio[0];
  g.Radio2 = c.radio[1];
  g.Radio3 = c.radio[2];
  g.Radio4 = c.radio[3];
  std::map<std::pair<int, int>, PixelValue> expected;
  // Later pictures overwrite earlier ones on a shared pixel, so the list order is the painting
  // order.
  for (const auto& [name, at] : c.images) {
    for (const auto& [point, pixel] : IconPixels({{name, at}})) expected[point] = pixel;
  }
  // MoonsOnly lists no picture, so its 0, 0 rows are never compared.
  if (!c.images.empty()) {
    int first = 36, last = -1;
    for (const auto& entry : expected) {
      first = std::min(first, entry.first.second);
      last = std::max(last, entry.first.second);
    }
    EXPECT_EQ(first, c.firstImageRow);
    EXPECT_EQ(last, c.lastImageRow);
  }
  if (c.marks) {
    const int x = c.centre.x, y = c.centre.y;
    // The mark is the 2 x 2 block with centre as its top-left; for MoonsBelow, centre (17, 26)
    // gives (17, 26), (18, 26), (17, 27) and (18, 27).
    for (const auto& point : PixelSet{{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}) {
      expected[point] = kYellow;
    }
    // The moons' columns come from the worked moment, on the mark's lower row; Ganymede, written
    // after the yellow, replaces it at (17, y + 1), and Europa is absent because Callisto covers
    // its pixel.
    expected[{13, y + 1}] = kLightGray;
    expected[{17, y + 1}] = kGreen;
    expected[{20, y + 1}] = kRed;
  }

  // The two kBlack arguments are the outline and fill colours expected wherever the map has no
  // entry, in the same places the background test passes its own.
  EXPECT_EQ(CountDifferences(PaintIcon(), expected, kBlack, kBlack, c.name), 0);
}

// Each flag alone picks one layout: Radio1 puts SPOT01 at (2, 18) and the mark at (17, 9), Radio2
// SPOT01 at (2, 2) and the mark at (17, 26), Radio3 the mark alone at (17, 17), Radio4 SPOT01 and
// JUP_BOTTOM at (2, 2) with no marks.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(
        PlacementCase{"MoonsAbove", {1, 0, 0, 0}, {{"SPOT01", {2, 18}}}, 18, 34, true, {17, 9}},
        PlacementCase{"MoonsBelow", {0, 1, 0, 0}, {{"SPOT01", {2, 2}}}, 2, 18, true, {17, 26}},
        PlacementCase{"MoonsOnly", {0, 0, 1, 0}, {}, 0, 0, true, {17, 17}},
        PlacementCase{"JupiterOnly",
                      {0, 0, 0, 1},
                      {{"SPOT01", {2, 2}}, {"JUP_BOTTOM", {2, 2}}},
                      2,
                      33,
                      false,
                      {}},
        // Flags set together add their offsets: (17, 9) + (17, 26) puts
        // Jupiter's mark at (34, 35), half of it clipped away.
        PlacementCase{"AboveAndBelow",
                      {1, 1, 0, 0},
                      {{"SPOT01", {2, 2}}, {"SPOT01", {2, 18}}},
                      2,
                      34,
                      true,
                      {34, 35}}),
    CaseName{});

// Radio2 is cleared so that only Radio4 is set, as in the JupiterOnly row; wherever the moons are
// then placed, the icon must equal the two pictures on black.
TEST_F(IconTest, JupiterOnlyDrawsNoMarksWhereverTheMoonsAre) {
  Settings.GaliSat.Radio2 = 0;
  Settings.GaliSat.Radio4 = 1;
  MoonPositions = {{{180.0, 0, -20}, {0.0, 35, 8}, {90.0, 1, 0}, {270.0, 34, 9}}};
  const auto disc = IconPixels({{"SPOT01", {2, 2}}, {"JUP_BOTTOM", {2, 2}}});
  EXPECT_EQ(CountDifferences(PaintIcon(), disc, kBlack, kBlack, "JupiterOnly"), 0);
}

// Moons placed apart from one another and from Jupiter's mark at (17, 17).
struct SizeCase {
  const char* name;
  std::int16_t jupiterSize2, moonSize1;
  PixelSet jupiter, io, europa, ganymede, callisto;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class MarkSizeTest : public DisplayTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MarkSizeTest, MarksHaveTheirExactShapes) {
  const SizeCase& c = GetParam();
  GaliSatSettings& g = Settings.GaliSat;
  // Radio3 alone puts the mark at (17, 17) with no picture, so each colour's pixels are exactly
  // one mark. A moon lands at (x, 17 + y): Io's {0.0, 5, -10} gives (5, 7), and with MoonSize1 0
  // that pixel becomes the top-left of a 2 x 2 block.
  g.Radio2 = 0;
  g.Radio3 = 1;
  g.JupiterSize2 = c.jupiterSize2;
  g.MoonSize1 = c.moonSize1;
  MoonPositions = {{{0.0, 5, -10}, {10.0, 28, 5}, {20.0, 8, 8}, {30.0, 30, -12}}};
  const Framebuffer icon = PaintIcon();
  EXPECT_EQ(PixelsOf(icon, kYellow), c.jupiter) << c.name;
  EXPECT_EQ(PixelsOf(icon, kRed), c.io) << c.name;
  EXPECT_EQ(PixelsOf(icon, kWhite), c.europa) << c.name;
  EXPECT_EQ(PixelsOf(icon, kGreen), c.ganymede) << c.name;
  EXPECT_EQ(PixelsOf(icon, kLightGray), c.callisto) << c.name;
}

const PixelSet kJupiter2{{17, 17}, {18, 17}, {17, 18}, {18, 18}};
// kJupiter2 is the 2 x 2 mark at (17, 17) painted when JupiterSize2 is 1; with 0 the mark is this
// 4 x 4 block minus its four corners, 12 pixels.
const PixelSet kJupiter4{{17, 16}, {18, 16}, {16, 17}, {17, 17}, {18, 17}, {19, 17},
                         {16, 18}, {17, 18}, {18, 18}, {19, 18}, {17, 19}, {18, 19}};

INSTANTIATE_TEST_SUITE_P(
    Sizes, MarkSizeTest,
    ::testing::Values(
        SizeCase{"Jupiter2Moons1", 1, 1, kJupiter2, {{5, 7}}, {{28, 22}}, {{8, 25}}, {{30, 5}}},
        SizeCase{"Jupiter4Moons1", 0, 1, kJupiter4, {{5, 7}}, {{28, 22}}, {{8, 25}}, {{30, 5}}},
        SizeCase{"Jupiter2Moons2", 1, 0, kJupiter2,
                 {{5, 7}, {6, 7}, {5, 8}, {6, 8}},
                 {{28, 22}, {29, 22}, {28, 23}, {29, 23}},
                 {{8, 25}, {9, 25}, {8, 26}, {9, 26}},
                 {{30, 5}, {31, 5}, {30, 6}, {31, 6}}},
        SizeCase{"Jupiter4Moons2", 0, 0, kJupiter4,
                 {{5, 7}, {6, 7}, {5, 8}, {6, 8}},
                 {{28, 22}, {29, 22}, {28, 23}, {29, 23}},
                 {{8, 25}, {9, 25}, {8, 26}, {9, 26}},
                 {{30, 5}, {31, 5}, {30, 6}, {31, 6}}}),
    CaseName{});

struct BehindCase {
  const char* name;
  double orbitAngle;
  std::int16_t incline;
  bool behind;
  friend void PrintTo(const BehindCase& c, std::ostream* os) { *os << c.name; }
};

class BehindTest : public DisplayTest, public ::testing::WithParamInterface<BehindCase> {};

// Ganymede on Jupiter's pixel (18, 26): Jupiter's yellow covers it when it is behind.
TEST_P(BehindTest, MoonBehindIsCoveredByJupiter) {
  const BehindCase& c = GetParam();
  Settings.GaliSat.InclineAngle = c.incline;
  // Index 2 is Ganymede, painted green; x 18 and y 0 put it at (18, 26), inside Jupiter's mark
  // from (17, 26) to (18, 27).
  MoonPositions[2] = {c.orbitAngle, 18, 0};
  EXPECT_EQ(IsMoonBehind(MoonPositions[2], c.incline), c.behind) << c.name;
  EXPECT_EQ(PaintIcon().Pixel(18, 26), c.behind ? kYellow : kGreen) << c.name;
}

// The rows pin the edges: 160 and 200 degrees themselves are in front while 160.01 and 199.99 are
// behind, and an incline of 35 or -35 still lets a moon pass behind where 36, -36 or 90 do not.
INSTANTIATE_TEST_SUITE_P(Angles, BehindTest,
                         ::testing::Values(BehindCase{"At160InFront", 160.0, 35, false},
                                           BehindCase{"Past160Behind", 160.01, 35, true},
                                           BehindCase{"At180Behind", 180.0, 3, true},
                                           BehindCase{"Below200Behind", 199.99, -35, true},
                                           BehindCase{"At200InFront", 200.0, 35, false},
                                           BehindCase{"Incline36InFront", 180.0, 36, false},
                                           BehindCase{"InclineMinus36InFront", 180.0, -36, false},
                                           BehindCase{"LookingDownInFront", 180.0, 90, false},
                                           BehindCase{"NearSideInFront", 0.0, 0, false}),
                         CaseName{});

TEST_F(IconTest, BehindMoonsOnOnePixelShowTheHigherIndex) {
  // Io at 170 degrees is behind and on the mark, so it is hidden; Europa at 180 and Callisto at
  // 190 are both behind but at (5, 30), away from the mark, so both are painted and Callisto,
  // drawn last, shows.
  MoonPositions = {{{170.0, 17, 0}, {180.0, 5, 4}, {0.0, 30, 0}, {190.0, 5, 4}}};
  const Framebuffer icon = PaintIcon();
  EXPECT_EQ(icon.Pixel(17, 26), kYellow);     // Io behind Jupiter
  EXPECT_EQ(icon.Pixel(5, 30), kLightGray);   // Callisto after Europa
  EXPECT_EQ(icon.Pixel(30, 26), kGreen);
}

struct BackgroundCase {
  const char* name;
  // The stored BackgroundSelection: 0 to 5 each name a background, and the rows with 6, -1 and 1
  // << 30 check that any other value gives black.
  std::int32_t selection;
  PixelValue outline, fill;
  friend void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }
};

class BackgroundTest : public DisplayTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTest, FillAndOutline) {
  const BackgroundCase& c = GetParam();
  Settings.BackgroundSelection = c.selection;
  const Framebuffer icon = PaintIcon();
  auto drawn = IconPixels({{"SPOT01", {2, 2}}});
  // The marks' six pixels are copied from the icon itself, so the comparison below judges only the
  // background around the disc and the marks.
  for (const auto& point : PixelSet{{17, 26}, {18, 26}, {17, 27}, {18, 27}, {20, 27}, {13, 27}}) {
    drawn[point] = icon.Pixel(point.first, point.second);
  }
  // Because the copied pixels always match themselves, this check alone shows that the marks were
  // painted on each background.
  EXPECT_EQ(icon.Pixel(20, 27), kRed) << c.name;
  EXPECT_EQ(CountDifferences(icon, drawn, c.outline, c.fill, c.name), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, BackgroundTest,
    ::testing::Values(BackgroundCase{"Black", 0, kBlack, kBlack},
                      BackgroundCase{"Transparent", 1, kDesktopPixel, kDesktopPixel},
                      BackgroundCase{"White", 2, kWhite, kWhite},
                      BackgroundCase{"DarkGray", 3, kBlack, kDarkGray},
                      BackgroundCase{"Gray", 4, kBlack, kGray},
                      BackgroundCase{"LightGray", 5, kBlack, kLightGray},
                      // Only a hand-edited settings file holds these: black.
                      BackgroundCase{"SixFallsBackToBlack", 6, kBlack, kBlack},
                      BackgroundCase{"NegativeFallsBackToBlack", -1, kBlack, kBlack},
                      BackgroundCase{"HugeFallsBackToBlack", 1 << 30, kBlack, kBlack}),
    CaseName{});

}  // namespace
