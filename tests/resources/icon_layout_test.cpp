// The eighteen icons checked pixel by pixel against the layout they are drawn
// to: the disc and its bands, the outline, the spot of each phase, the halves
// that make the whole disc, the program icon's name strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "resources/icons.h"

namespace {

// The colours are written as 0xRRGGBB, the form in which IconImage::rgb values are compared.
constexpr std::uint32_t kGray = 0x808080, kTeal = 0x008080, kOlive = 0x808000,
                        kLime = 0x00FF00, kGreen = 0x008000, kYellow = 0xFFFF00,
                        kRed = 0xFF0000, kMaroon = 0x800000, kWhite = 0xFFFFFF,
                        kBlue = 0x0000FF, kNavy = 0x000080;

// The 16 VGA colours.
const std::set<std::uint32_t> kVgaColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Columns of the disc on rows 0..15; row 31 - y spans the same as row y.
struct Span {
  // Both ends are inclusive.
  int first, last;
};
// These are the disc's inclusive columns for rows 0..15. Row 0 covers 13..18 (6 pixels), and rows
// 13..15 cover the whole 0..31 width.
constexpr Span kUpperSpans[16] = {{13, 18}, {10, 21}, {8, 23}, {7, 24}, {5, 26}, {4, 27},
                                  {4, 27},  {3, 28},  {2, 29}, {2, 29}, {1, 30}, {1, 30},
                                  {1, 30},  {0, 31},  {0, 31}, {0, 31}};

// The bounds check comes first so that neighbours off the 32 by 32 grid count as outside. Lower
// rows reuse the table mirrored: y = 30 looks up row 1 and spans 10..21.
bool InDisc(int x, int y) {
  if (x < 0 || x > 31 || y < 0 || y > 31) return false;
  const Span s = kUpperSpans[y < 16 ? y : 31 - y];
  return x >= s.first && x <= s.last;
}

// The outline: disc pixels that touch, at a side or a corner, a pixel outside.
bool OnOutline(int x, int y) {
  // Each of the 8 neighbours is tested; the centre is in the disc by then and never decides. For
  // example, (13, 0) is outline because row -1 is outside, while (15, 15) is interior because rows
  // 14..16 all span 0..31.
  if (!InDisc(x, y)) return false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!InDisc(x + dx, y + dy)) return true;
    }
  }
  return false;
}

// Cloud bands, from the top; rows 0 and 31 are outline only.
struct Band {
  int first, last;
  std::uint32_t colour;
  const char* name;
};
// The bands cover rows 1..30 with no gap or overlap. Rows 0 and 31 are left out because every disc
// pixel on them touches row -1 or row 32, so no interior pixel is ever looked up there.
constexpr Band kBands[] = {
    {1, 1, kOlive, "north polar cap"},   {2, 5, kLime, "light green"},
    {6, 6, kYellow, "yellow"},           {7, 7, kLime, "light green"},
    {8, 11, kYellow, "spot band"},       {12, 14, kGreen, "dark green"},
    {15, 17, kLime, "light green"},      {18, 20, kGreen, "dark green"},
    {21, 23, kYellow, "yellow"},         {24, 24, kLime, "light green"},
    {25, 26, kYellow, "yellow"},         {27, 29, kLime, "light green"},
    {30, 30, kOlive, "south polar cap"},
};

// Returns the first band whose inclusive rows hold y, or null for rows 0, 31 and anything off the
// table.
const Band* BandOfRow(int y) {
  for (const Band& b : kBands) {
    if (y >= b.first && y <= b.last) return &b;
  }
  return nullptr;
}

// The rows of the disc each icon holds; the program icon's rows below them are
// its name strip.
struct IconRows {
  const char* name;
  // An inclusive range of disc rows.
  int firstDiscRow, lastDiscRow;
};
// The order must match IconResourceSources, which the first test compares index by index. The spot
// icons hold rows 0..16 and JUP_BOTTOM holds rows 17..31, so each row belongs to exactly one of
// the two halves. QUORVALE_ICON holds rows 0..22 above its strip.
constexpr IconRows kIcons[] = {
    {"QUORVALE_ICON", 0, 22}, {"JUP_BOTTOM", 17, 31}, {"SPOT01", 0, 16}, {"SPOT02", 0, 16},
    {"SPOT03", 0, 16},        {"SPOT04", 0, 16},      {"SPOT05", 0, 16}, {"SPOT06", 0, 16},
    {"SPOT07", 0, 16},        {"SPOT08", 0, 16},      {"SPOT09", 0, 16}, {"SPOT10", 0, 16},
    {"SPOT11", 0, 16},        {"SPOT12", 0, 16},      {"SPOT13", 0, 16}, {"SPOT14", 0, 16},
    {"SPOT15", 0, 16},        {"SPOT16", 0, 16},
};
// Rows 23..31 of the program icon are the name strip, not disc.
constexpr int kStripFirstRow = 23;

// The spot of each phase: solid (red, shaded dark red) on the visible face,
// a light green outline on the far side; x its left column before the limb
// cuts it; the columns it occupies once cut.
struct SpotPhase {
  const char* name;
  bool solid;
  // x may be negative; SPOT05 starts at -1 and is clipped by the disc.
  int x;
  // The inclusive columns where the clipped spot leaves any non-yellow pixel.
  int firstColumn, lastColumn;
};
// The first and last columns come from clipping the shape to the disc's interior. For SPOT05 (x =
// -1), rows 8..11 keep only columns 3..4 on rows 9 and 10 and columns 2..3 on row 11, giving 2..4.
constexpr SpotPhase kPhases[] = {
    {"SPOT01", true, 13, 13, 18},   {"SPOT02", true, 8, 8, 13},
    {"SPOT03", true, 6, 6, 11},     {"SPOT04", true, 2, 3, 7},
    {"SPOT05", true, -1, 2, 4},     {"SPOT06", false, 3, 3, 8},
    {"SPOT07", false, 7, 7, 12},    {"SPOT08", false, 10, 10, 15},
    {"SPOT09", false, 13, 13, 18},  {"SPOT10", false, 16, 16, 21},
    {"SPOT11", false, 21, 21, 26},  {"SPOT12", false, 25, 25, 29},
    {"SPOT13", true, 26, 26, 29},   {"SPOT14", true, 23, 23, 28},
    {"SPOT15", true, 19, 19, 24},   {"SPOT16", true, 17, 17, 22},
};
// These rows lie inside the yellow "spot band" of kBands, so every spot pixel is drawn over
// yellow.
constexpr int kSpotFirstRow = 8, kSpotLastRow = 11;

// The colour of the spot's shape at (x, y) with its left column at left, or 0
// where the shape has no pixel. Rows 8..11 from the top of the shape.
std::uint32_t SpotShapeColour(bool solid, int left, int x, int y) {
  const int dx = x - left;
  if (solid) {
    switch (y) {
      case 8: return dx >= 1 && dx <= 3 ? kRed : dx == 4 ? kMaroon : 0;
      case 9:
      case 10: return dx >= 0 && dx <= 4 ? kRed : dx == 5 ? kMaroon : 0;
      case 11: return dx == 1 ? kRed : dx >= 2 && dx <= 4 ? kMaroon : 0;
      default: return 0;
    }
  }
  switch (y) {
    case 8:
    case 11: return dx >= 1 && dx <= 4 ? kLime : 0;
    case 9:
    case 10: return dx == 0 || dx == 5 ? kLime : 0;
    default: return 0;
  }
}

// Where the spot of the phase named, if any, puts a pixel: inside the disc and
// never over the outline.
std::uint32_t ExpectedSpot(const std::string& icon, int x, int y) {
  // The program icon is checked against the SPOT01 spot, matching the test that compares its upper
  // rows with SPOT01. Icons with no phase, such as JUP_BOTTOM, match nothing and get 0.
  const std::string phase = icon == "QUORVALE_ICON" ? "SPOT01" : icon;
  for (const SpotPhase& p : kPhases) {
    // Clipping to disc pixels that are not outline keeps the spot off the limb and its gray and
    // teal edge.
    if (phase == p.name && InDisc(x, y) && !OnOutline(x, y)) return SpotShapeColour(p.solid, p.x, x, y);
  }
  return 0;
}

// Row-major index into an image's arrays; (3, 2) gives 2 * kSize + 3.
std::size_t At(int x, int y) { return static_cast<std::size_t>(y * IconImage::kSize + x); }

class IconLayout : public ::testing::Test {
 protected:
  // Registers the icons once for every test in the suite, before the first one runs.
  static void SetUpTestSuite() { RegisterIconResources(); }
  static const IconImage& Icon(const char* name) {
    const IconImage* icon = FindIconResource(name);
    // A missing icon adds a non-fatal failure and returns a shared default-constructed image, so
    // the calling loop goes on checking the other icons without dereferencing null.
    if (icon == nullptr) {
      ADD_FAILURE() << name << " is not registered";
      static const IconImage kEmpty{};
      return kEmpty;
    }
    return *icon;
  }
};

TEST_F(IconLayout, EveryIconIsCompiledInReadAndRegistered) {
  const auto sources = IconResourceSources();
  // The compiled-in sources must match kIcons in count and order. Each must parse with no problem
  // and be findable by name, while a name that is not in the table yields null.
  ASSERT_EQ(sources.size(), std::size(kIcons));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(sources[i].name, kIcons[i].name);
    IconImage image;
    EXPECT_EQ(ReadXpmIcon(sources[i].xpm, image), nullptr) << kIcons[i].name;
    EXPECT_NE(FindIconResource(kIcons[i].name), nullptr) << kIcons[i].name;
  }
  EXPECT_EQ(FindIconResource("SPOT17"), nullptr);
}

TEST_F(IconLayout, OpaqueExactlyOnTheDiscRowsEachIconHolds) {
  for (const IconRows& r : kIcons) {
    const IconImage& icon = Icon(r.name);
    const bool hasStrip = std::string(r.name) == "QUORVALE_ICON";
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // A pixel is opaque when it lies both in this icon's disc rows and inside the disc, or
        // when it lies in the program icon's strip. Every transparent pixel must also have colour
        // 0.
        const bool opaque = (y >= r.firstDiscRow && y <= r.lastDiscRow && InDisc(x, y)) ||
                            (hasStrip && y >= kStripFirstRow);
        EXPECT_EQ(!icon.transparent[At(x, y)], opaque) << r.name << " at (" << x << ", " << y << ")";
        if (icon.transparent[At(x, y)]) {
          EXPECT_EQ(icon.rgb[At(x, y)], 0u) << r.name;
        }
      }
    }
  }
}

TEST_F(IconLayout, InteriorPixelsCarryTheirRowsBand) {
  for (const IconRows& r : kIcons) {
    const IconImage& icon = Icon(r.name);
    for (int y = r.firstDiscRow; y <= r.lastDiscRow; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Only interior pixels outside the spot are checked here; the outline and spot pixels have
        // their own tests.
        if (!InDisc(x, y) || OnOutline(x, y) || ExpectedSpot(r.name, x, y) != 0) continue;
        const Band* band = BandOfRow(y);
        // ASSERT rather than EXPECT, since band is dereferenced next.
        ASSERT_NE(band, nullptr) << "row " << y << " has interior pixels";
        EXPECT_EQ(icon.rgb[At(x, y)], band->colour)
            << r.name << " at (" << x << ", " << y << "), " << band->name;
      }
    }
  }
}

TEST_F(IconLayout, OutlineIsGrayAndTealAtTheRowEnds) {
  std::set<std::uint32_t> seen;
  for (const IconRows& r : kIcons) {
    const IconImage& icon = Icon(r.name);
    for (int y = r.firstDiscRow; y <= r.lastDiscRow; ++y) {
      // First a check on the tables themselves: the two end pixels of every disc row must count as
      // outline.
      const Span s = kUpperSpans[y < 16 ? y : 31 - y];
      // The strip rows of the program icon lie outside the range of this loop, so gray or teal
      // there is not restricted here.
      EXPECT_TRUE(OnOutline(s.first, y) && OnOutline(s.last, y)) << "row " << y;
      for (int x = 0; x < 32; ++x) {
        const std::uint32_t colour = icon.rgb[At(x, y)];
        if (OnOutline(x, y)) {
          EXPECT_TRUE(colour == kGray || colour == kTeal) << r.name << " at (" << x << ", " << y << ")";
          seen.insert(colour);
        } else if (!icon.transparent[At(x, y)]) {
          EXPECT_TRUE(colour != kGray && colour != kTeal) << r.name << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
  // Both outline colours must occur somewhere across the icons, not merely be allowed.
  EXPECT_EQ(seen, (std::set<std::uint32_t>{kGray, kTeal}));
}

TEST_F(IconLayout, OnlyTheSixteenVgaColours) {
  for (const IconRows& r : kIcons) {
    const IconImage& icon = Icon(r.name);
    for (int i = 0; i < 32 * 32; ++i) {
      const auto at = static_cast<std::size_t>(i);
      // Transparent pixels are skipped, since their colour 0 carries no meaning.
      if (!icon.transparent[at]) {
        EXPECT_TRUE(kVgaColours.contains(icon.rgb[at])) << r.name << " pixel " << i << " colour " << std::hex << icon.rgb[at];
      }
    }
  }
}

// In rows 8..11, every interior pixel must be the shape's colour where the shape has a pixel and
// yellow elsewhere. Solid phases may show no light green, and far-side phases no red or dark red.
TEST_F(IconLayout, SpotOfEachPhase) {
  for (const SpotPhase& p : kPhases) {
    const IconImage& icon = Icon(p.name);
    std::set<int> columns;
    for (int y = kSpotFirstRow; y <= kSpotLastRow; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (!InDisc(x, y) || OnOutline(x, y)) continue;
        const std::uint32_t colour = icon.rgb[At(x, y)];
        // Collecting every non-yellow column lets the three checks below require exactly
        // firstColumn..lastColumn with no gap: for SPOT05 that is {2, 3, 4}, size 3.
        if (colour != kYellow) columns.insert(x);
        if (p.solid) {
          EXPECT_NE(colour, kLime) << p.name << " solid spot has a far-side pixel at (" << x << ", " << y << ")";
        } else {
          EXPECT_TRUE(colour != kRed && colour != kMaroon) << p.name << " at (" << x << ", " << y << ")";
        }
        const std::uint32_t shape = ExpectedSpot(p.name, x, y);
        EXPECT_EQ(colour, shape == 0 ? kYellow : shape) << p.name << " at (" << x << ", " << y << ")";
      }
    }
    ASSERT_FALSE(columns.empty()) << p.name;
    EXPECT_EQ(*columns.begin(), p.firstColumn) << p.name;
    EXPECT_EQ(*columns.rbegin(), p.lastColumn) << p.name;
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(p.lastColumn - p.firstColumn + 1)) << p.name;
  }
}

// Laid over JUP_BOTTOM, each spot icon must give exactly one opaque layer on every disc pixel and
// none off the disc.
TEST_F(IconLayout, EachSpotIconOverTheBottomHalfMakesTheWholeDisc) {
  const IconImage& bottom = Icon("JUP_BOTTOM");
  for (const SpotPhase& p : kPhases) {
    const IconImage& top = Icon(p.name);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const int layers = (top.transparent[At(x, y)] ? 0 : 1) + (bottom.transparent[At(x, y)] ? 0 : 1);
        EXPECT_EQ(layers, InDisc(x, y) ? 1 : 0) << p.name << " at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(IconLayout, ProgramIconIsTheDiscWithTheCentredSpotAboveItsName) {
  const IconImage& icon = Icon("QUORVALE_ICON");
  const IconImage& spot = Icon("SPOT01");
  const IconImage& bottom = Icon("JUP_BOTTOM");
  for (int y = 0; y < kStripFirstRow; ++y) {
    // Rows 0..16 must equal SPOT01 and rows 17..22 must equal JUP_BOTTOM, both in transparency and
    // in colour.
    const IconImage& half = y <= 16 ? spot : bottom;
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(icon.transparent[At(x, y)], half.transparent[At(x, y)]) << "(" << x << ", " << y << ")";
      EXPECT_EQ(icon.rgb[At(x, y)], half.rgb[At(x, y)]) << "(" << x << ", " << y << ")";
    }
  }
  // The strip: white with blue letters, the eight letters of the name standing
  // apart from one another by blank columns.
  int blue = 0;
  int letters = 0;
  bool inLetter = false;
  // A letter is counted each time an inked column follows a blank column, or starts the strip.
  // Eight separate letters therefore need blank columns between them.
  for (int x = 0; x < 32; ++x) {
    bool inked = false;
    for (int y = kStripFirstRow; y < 32; ++y) {
      const std::uint32_t colour = icon.rgb[At(x, y)];
      EXPECT_TRUE(colour == kWhite || colour == kBlue || colour == kNavy) << "(" << x << ", " << y << ")";
      if (colour != kWhite) {
        ++blue;
        inked = true;
      }
    }
    if (inked && !inLetter) ++letters;
    inLetter = inked;
  }
  // More than 40 inked pixels, i.e. more than five per letter on average.
  EXPECT_GT(blue, 8 * 5);
  EXPECT_EQ(letters, 8);
  // Row 23, the first strip row, must be all white so that no letter touches the disc above it.
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(icon.rgb[At(x, kStripFirstRow)], kWhite) << "a white row parts the name from the disc";
  }
}

}  // namespace
