// Painting of the main window: minimised, the icon (background, planet image,
// the marks of Jupiter and its moons); restored, the page of four status
// lines; maximised, a plain page.
#pragma once

#include <array>
#include <cstdint>

#include "display/mark_pens.h"
#include "moons/moon_positions.h"
#include "platform/paint/paint.h"
#include "platform/types.h"
#include "settings/settings.h"

// One icon background: the stock brush that fills the icon and the stock pen
// of its one-pixel outline (StockObjectIndex values).
struct BackgroundRow {
  int brush;
  int pen;
};

// Indexed by Settings.BackgroundSelection, in the order of BackgroundNames:
// Black, Transparent, White, Dark Gray, Gray, Light Gray.
extern const std::array<BackgroundRow, kBackgroundCount> BackgroundTable;

// The row for a selection. A value outside the table (only a hand-edited
// settings file holds one) gets row 0, "Black".
const BackgroundRow& BackgroundFor(std::int32_t selection);

// Where Jupiter's mark goes in the moon field: the sum of one offset per
// placement flag set in Settings.GaliSat ((17, 9) above, (17, 26) below,
// (17, 17) moons only). Recomputed at every paint.
Point ComputeMarkCentre();

// A moon is drawn behind Jupiter's mark when it is on the far side (orbit
// angle strictly between 160 and 200 degrees) and the view is no steeper than
// 35 degrees (incline -35..35 inclusive).
bool IsMoonBehind(const MoonPosition& moon, int inclineAngleDegrees);

// Draws Jupiter's mark at markCentre in Jupiter's pen: 2 x 2 pixels with
// JupiterSize2, else a 4 x 4 disc without its corners.
void DrawJupiterMark(DeviceContext dc, Point markCentre);

// Draws the mark of moon 1..4 in its pen: one pixel with MoonSize1, else
// 2 x 2, at the moon's column and at its row offset from markCentre. A moon
// whose pen does not exist is not drawn.
void DrawMoonMark(DeviceContext dc, Point markCentre, int moon);

// Paints the whole client area of `window` for the size state in
// WindowSizeState, from the records as they stand (SpotIconName,
// MoonPositions, the status lines, MoonText, Settings, MarkPens).
void PaintMainWindow(WindowHandle window);
