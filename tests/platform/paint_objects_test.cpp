/*
 * Checks pens, brushes and stock objects on the fixture's context. SelectObject swaps in an object
 * of its own kind and returns the one it replaced, stock objects are fixed and cannot be deleted,
 * and only one-pixel solid pens or null pens are created.
 */
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "platform/paint/paint.h"

namespace {

using PaintObjects = PaintTest;

TEST_F(PaintObjects, SelectObjectReturnsThePreviousOfTheSameKind) {
  const GdiObject pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  ASSERT_NE(pen, kNoObject);
  // A fresh context starts with the black pen and the white brush; pens and brushes are tracked
  // apart, so selecting one kind leaves the other in place.
  EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(GRAY_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_BRUSH)), GetStockObject(GRAY_BRUSH));

  // Unknown objects and device contexts change nothing.
  EXPECT_EQ(SelectObject(dc_, 0xDEAD), kNoObject);
  EXPECT_EQ(SelectObject(0xDEAD, pen), kNoObject);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), GetStockObject(NULL_PEN));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(PaintObjects, StockObjectsAreDistinctAndUnknownIndexesGiveNothing) {
  std::set<GdiObject> handles;
  // Every index from WHITE_BRUSH to NULL_PEN gives a distinct handle, nine in all.
  for (int index = WHITE_BRUSH; index <= NULL_PEN; ++index) {
    const GdiObject handle = GetStockObject(index);
    EXPECT_NE(handle, kNoObject) << index;
    handles.insert(handle);
  }
  EXPECT_EQ(handles.size(), 9u);
  EXPECT_EQ(GetStockObject(-1), kNoObject);
  EXPECT_EQ(GetStockObject(NULL_PEN + 1), kNoObject);
}

TEST_F(PaintObjects, PensDrawInAnyColour) {
  const ColorRef colours[] = {RGB(255, 255, 0), RGB(255, 0, 0),   RGB(255, 255, 255),
                              RGB(0, 255, 0),   RGB(192, 192, 192), RGB(0, 0, 0),
                              RGB(1, 128, 254)};
  int row = 0;
  for (const ColorRef colour : colours) {
    const GdiObject pen = CreatePen(PS_SOLID, 1, colour);
    ASSERT_NE(pen, kNoObject);
    SelectObject(dc_, pen);
    // A line from column 3 to column 5 draws columns 3 and 4; column 4 is the one checked.
    MoveTo(dc_, 3, row);
    LineTo(dc_, 5, row);
    // The pen is swapped out before it is deleted.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    // The drawn pixel is the RGB value with its top byte set to 0xFF.
    EXPECT_EQ(buffer_.Pixel(4, row), 0xFF000000u | colour) << std::hex << colour;
    ++row;
  }
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x123456u);
}

TEST_F(PaintObjects, DeletingIsHarmlessForStockAndUnknownObjects) {
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_FALSE(DeleteObject(kNoObject));
  EXPECT_FALSE(DeleteObject(0xDEAD));
  // A width of 0 is accepted.
  const GdiObject pen = CreatePen(PS_SOLID, 0, RGB(9, 9, 9));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  // A deleted pen cannot be selected.
  EXPECT_EQ(SelectObject(dc_, pen), kNoObject);

  // Stock objects still draw after the attempts to delete them.
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 1, 0);
  EXPECT_EQ(buffer_.Pixel(0, 0), 0xFF000000u);
}

TEST_F(PaintObjects, APenDeletedWhileSelectedKeepsItsColourThere) {
  const GdiObject pen = CreatePen(PS_SOLID, 1, RGB(200, 10, 10));
  SelectObject(dc_, pen);
  // The context still draws in the colour of the deleted pen.
  EXPECT_TRUE(DeleteObject(pen));
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 1, 0);
  EXPECT_EQ(buffer_.Pixel(0, 0), OpaquePixel(RGB(200, 10, 10)));
}

TEST_F(PaintObjects, OnlyOnePixelSolidAndNullPensAreMade) {
  // A width of 2, a negative width and an unknown style are each refused.
  EXPECT_EQ(CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), kNoObject);
  EXPECT_EQ(CreatePen(PS_SOLID, -1, RGB(0, 0, 0)), kNoObject);
  EXPECT_EQ(CreatePen(7, 1, RGB(0, 0, 0)), kNoObject);

  // A null pen is made whatever its colour, and it draws nothing.
  const GdiObject hidden = CreatePen(PS_NULL, 1, RGB(255, 0, 0));
  ASSERT_NE(hidden, kNoObject);
  SelectObject(dc_, hidden);
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 10, 0);
  EXPECT_TRUE(Drawn().empty());
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(hidden));
}

}  // namespace
