// Where a dialog template's controls stand in a grid of character cells.
//
// A column is 4 dialog units and a row 8, the system font's character cell
// (dialog.h: base units of 8 x 16 pixels). A control starts at the cell of
// its top-left corner. Its width is its own where the template fixes it
// (edits, lists, frames); a text, a check box, a radio button or a push
// button takes the cells its text needs with its marks (a check or radio
// mark and a blank, "[ " and " ]"), which in a fixed-width grid is often
// more than the template gave a proportional font. Where that makes one-line
// controls of a row (or an icon beside them) run into each other, the later
// ones move right, one blank apart, and the dialog grows as far as
// kMaxDialogColumns; a text that
// still does not fit is cut. A frame widens to hold the controls that start
// inside it, short of the next frame to its right. Single-line controls take
// one row; a text whose box holds two lines or more wraps within it; frames,
// bands and icons keep their boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"

constexpr int kDialogUnitsPerColumn = 4;
constexpr int kDialogUnitsPerRow = 8;
// The widest a dialog may grow: an 80-column terminal with the dialog's frame.
constexpr int kMaxDialogColumns = 78;

struct GridPlace {
  int row = 0;
  int col = 0;
  int height = 1;
  int width = 1;

  bool operator==(const GridPlace&) const = default;
};

struct DialogGrid {
  int rows = 0;
  int cols = 0;
  std::vector<GridPlace> places;  // one per control, in template order
};

// The cells the control's look needs on one line for `text` (its marks
// included); 0 for controls whose width is their box's alone.
int NeededWidth(const DialogControl& control, std::u32string_view text);

// Lays out the template; `texts` holds each control's text as shown (in
// template order; a missing entry means the template's own text).
DialogGrid LayOutDialog(const DialogTemplate& dialogTemplate, const std::vector<std::u32string>& texts);

// Whether the control is drawn on one line and takes part in the rows' flow.
bool IsOneLineControl(const DialogControl& control, const GridPlace& box);
