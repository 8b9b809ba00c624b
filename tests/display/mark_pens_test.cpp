// The mark pens: one set alive at a time, deleting nothing when none exist,
// and new colours only once the set is re-created.
#include "display/mark_pens.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "display_fixture.h"

namespace {

using MarkPensTest = DisplayTest;

TEST_F(MarkPensTest, CreatesFiveDistinctPens) {
  const std::set<GdiObject> pens(MarkPens.begin(), MarkPens.end());
  EXPECT_EQ(pens.size(), 5u);
  EXPECT_EQ(pens.count(kNoObject), 0u);
}

// A pen handle that was deleted cannot be deleted again, so each earlier set
// must refuse deletion once the set has been created anew.
TEST_F(MarkPensTest, CreatingAgainReleasesTheEarlierSet) {
  for (int round = 0; round < 2; ++round) {
    const auto earlier = MarkPens;
    CreateMarkPens();
    for (std::size_t i = 0; i < earlier.size(); ++i) {
      EXPECT_NE(MarkPens[i], kNoObject) << "round " << round << " pen " << i;
      EXPECT_NE(MarkPens[i], earlier[i]) << "round " << round << " pen " << i;
      EXPECT_FALSE(DeleteObject(earlier[i])) << "round " << round << " pen " << i << " still alive";
    }
  }
}

TEST_F(MarkPensTest, DeletingWithoutPensDoesNothing) {
  const GdiObject unrelated = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  DeleteMarkPens();
  for (GdiObject pen : MarkPens) EXPECT_EQ(pen, kNoObject);
  DeleteMarkPens();
  for (GdiObject pen : MarkPens) EXPECT_EQ(pen, kNoObject);
  EXPECT_TRUE(DeleteObject(unrelated));
}

TEST_F(MarkPensTest, PensTakeTheirColoursFromTheSettings) {
  Settings.GaliSat.Jupiter_Red = 10;
  Settings.GaliSat.Io_Green = 20;
  Settings.GaliSat.Europa_Blue = 30;
  Settings.GaliSat.Ganymede_Red = 40;
  Settings.GaliSat.Callisto_Green = 50;
  EXPECT_EQ(MarkColour(kJupiterPen), RGB(10, 255, 0));
  EXPECT_EQ(MarkColour(1), RGB(255, 20, 0));
  EXPECT_EQ(MarkColour(2), RGB(255, 255, 30));
  EXPECT_EQ(MarkColour(3), RGB(40, 255, 0));
  EXPECT_EQ(MarkColour(4), RGB(192, 50, 192));
}

TEST_F(MarkPensTest, NewColourShowsOnlyAfterThePensAreRecreated) {
  EXPECT_EQ(PaintIcon().Pixel(20, 27), kRed);
  Settings.GaliSat.Io_Red = 0;
  Settings.GaliSat.Io_Blue = 255;
  EXPECT_EQ(PaintIcon().Pixel(20, 27), kRed);
  DeleteMarkPens();
  CreateMarkPens();
  EXPECT_EQ(PaintIcon().Pixel(20, 27), 0xFF0000FFu);
}

// Without its pen a mark would come out in the background's pen: it is left out.
TEST_F(MarkPensTest, MarksWithoutPensAreNotDrawn) {
  Settings.BackgroundSelection = 5;  // light gray fill, black outline
  DeleteMarkPens();
  const Framebuffer icon = PaintIcon();
  for (int y = 19; y < 35; ++y) {
    for (int x = 1; x < 35; ++x) EXPECT_EQ(icon.Pixel(x, y), kLightGray) << x << ", " << y;
  }
}

}  // namespace
