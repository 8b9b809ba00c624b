// Dialog templates laid out in character cells.
#include "platform/headless/terminal_dialog_layout.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <span>

#include "platform/headless/terminal_canvas.h"

namespace {

// The height in dialog units a one-line control's text line is centred in:
// its own box, but an edit's line at most 12 units and a closed drop-down
// list 10 (the template's height also holds the dropped-down part).
int LineBoxHeight(const DialogControl& control) {
  if (control.kind == ControlKind::kComboDropDownList) return 10;
  if (control.kind == ControlKind::kEdit) return std::min(control.cy, 12);
  return control.cy;
}

// The cells of the template's box: its top-left cell, its right and bottom
// edges rounded to the nearest cell.
GridPlace TemplateBox(const DialogControl& control) {
  GridPlace box;
  box.col = std::max(0, control.x) / kDialogUnitsPerColumn;
  box.row = std::max(0, control.y) / kDialogUnitsPerRow;
  const int right = (std::max(0, control.x + control.cx) + kDialogUnitsPerColumn / 2) / kDialogUnitsPerColumn;
  const int bottom = (std::max(0, control.y + control.cy) + kDialogUnitsPerRow / 2) / kDialogUnitsPerRow;
  box.width = std::max(1, right - box.col);
  box.height = std::max(1, bottom - box.row);
  if (control.kind == ControlKind::kStaticText) {
    // A text wraps only where its box holds two lines of the font.
    box.height = std::max(1, control.cy / kDialogUnitsPerRow);
  }
  if (control.kind == ControlKind::kGroupFrame || control.kind == ControlKind::kShadeBand) {
    // A frame's lines lie on the cells its edges fall in.
    const int lastCol = std::max(0, control.x + control.cx - 1) / kDialogUnitsPerColumn;
    const int lastRow = std::max(0, control.y + control.cy - 1) / kDialogUnitsPerRow;
    box.width = std::max(1, lastCol - box.col + 1);
    box.height = std::max(1, lastRow - box.row + 1);
  }
  return box;
}

int TextWidth(std::u32string_view text) { return static_cast<int>(text.size()); }

bool IsFrame(const DialogControl& control) { return control.kind == ControlKind::kGroupFrame; }

bool Overlap(int firstA, int lengthA, int firstB, int lengthB) {
  return firstA < firstB + lengthB && firstB < firstA + lengthA;
}

// Puts each one-line control on its row and moves those of a row apart.
void FlowRows(const std::span<const DialogControl> controls, const std::vector<std::u32string>& texts,
              int widest, std::vector<GridPlace>& places) {
  std::map<int, std::vector<std::size_t>> rows;  // row -> template indices
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const DialogControl& control = controls[i];
    GridPlace& box = places[i];
    if (!IsOneLineControl(control, box)) continue;
    // The row the control's line is centred on: controls a template lines
    // up with each other (a label and its edit) share it.
    box.row = std::max(0, 2 * control.y + LineBoxHeight(control)) / (2 * kDialogUnitsPerRow);
    box.height = 1;
    const std::u32string text = i < texts.size() ? texts[i] : DecodeCp1252(control.text);
    const int needed = NeededWidth(control, text);
    if (needed > box.width) {
      // A text wider than its box spreads the way it is aligned.
      const int extra = needed - box.width;
      if ((control.style & kAlignCentre) != 0) box.col = std::max(0, box.col - extra / 2);
      if ((control.style & kAlignRight) != 0) box.col = std::max(0, box.col - extra);
      box.width = needed;
    }
    rows[box.row].push_back(i);
  }
  // Icons stand where they are, but what follows them on their rows keeps
  // clear of them.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::kIcon) continue;
    for (int row = places[i].row; row < places[i].row + places[i].height; ++row) {
      if (rows.contains(row)) rows[row].push_back(i);
    }
  }
  for (auto& [row, members] : rows) {
    std::stable_sort(members.begin(), members.end(),
                     [&](std::size_t a, std::size_t b) { return places[a].col < places[b].col; });
    int end = -1;  // one past the last cell taken so far
    for (const std::size_t i : members) {
      GridPlace& place = places[i];
      if (controls[i].kind == ControlKind::kIcon) {
        end = std::max(end, place.col + place.width);
        continue;
      }
      if (end >= 0 && place.col <= end) place.col = end + 1;
      place.col = std::min(place.col, widest - 1);
      place.width = std::max(1, std::min(place.width, widest - place.col));
      end = place.col + place.width;
    }
  }
}

// The first and last rows of the one-line controls inside a frame's box
// (first > last when there are none).
void ContentRows(const std::span<const DialogControl> controls, const std::vector<GridPlace>& places,
                 const GridPlace& frame, int& first, int& last) {
  first = frame.row + frame.height;
  last = frame.row - 1;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const GridPlace& place = places[i];
    if (IsFrame(controls[i]) || !IsOneLineControl(controls[i], place)) continue;
    if (place.row <= frame.row || place.row >= frame.row + frame.height - 1) continue;
    if (place.col <= frame.col || place.col >= frame.col + frame.width - 1) continue;
    first = std::min(first, place.row);
    last = std::max(last, place.row);
  }
}

// Frames a few dialog units apart can fall on one row: the lower frame's top
// line moves down, or else the upper one's bottom line up, where the
// controls inside leave room.
void SeparateFrames(const std::span<const DialogControl> controls, std::vector<GridPlace>& places) {
  for (std::size_t a = 0; a < controls.size(); ++a) {
    for (std::size_t b = 0; b < controls.size(); ++b) {
      if (a == b || !IsFrame(controls[a]) || !IsFrame(controls[b])) continue;
      GridPlace& upper = places[a];
      GridPlace& lower = places[b];
      const int upperBottom = upper.row + upper.height - 1;
      if (upper.row >= lower.row || upperBottom < lower.row) continue;
      if (!Overlap(upper.col, upper.width, lower.col, lower.width)) continue;
      int first = 0, last = 0;
      ContentRows(controls, places, lower, first, last);
      const int shift = upperBottom - lower.row + 1;
      if (lower.row + shift < first && lower.height - shift >= 2) {
        lower.row += shift;
        lower.height -= shift;
        continue;
      }
      ContentRows(controls, places, upper, first, last);
      const int newBottom = lower.row - 1;
      if (newBottom > last && newBottom - upper.row + 1 >= 2) upper.height = newBottom - upper.row + 1;
    }
  }
}

// A frame widens to hold its caption and the one-line controls that start
// inside it, short of the frames beside it.
void WidenFrames(const std::span<const DialogControl> controls, const std::vector<std::u32string>& texts,
                 int widest, std::vector<GridPlace>& places) {
  for (std::size_t f = 0; f < controls.size(); ++f) {
    if (!IsFrame(controls[f])) continue;
    GridPlace& frame = places[f];
    int right = frame.col + frame.width - 1;  // the frame's right line
    const std::u32string caption = f < texts.size() ? texts[f] : DecodeCp1252(controls[f].text);
    if (!caption.empty()) right = std::max(right, frame.col + TextWidth(caption) + 1);
    int limit = widest - 1;
    for (std::size_t o = 0; o < controls.size(); ++o) {
      const GridPlace& other = places[o];
      if (o != f && IsFrame(controls[o]) && other.col > frame.col &&
          Overlap(frame.row, frame.height, other.row, other.height)) {
        limit = std::min(limit, other.col - 1);
      }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const GridPlace& place = places[i];
      const bool inside = place.row > frame.row && place.row < frame.row + frame.height - 1 &&
                          place.col > frame.col && place.col <= right;
      if (inside && !IsFrame(controls[i]) && IsOneLineControl(controls[i], place)) {
        right = std::max(right, place.col + place.width);
      }
    }
    frame.width = std::max(frame.width, std::min(right, limit) - frame.col + 1);
  }
}

}  // namespace

int NeededWidth(const DialogControl& control, std::u32string_view text) {
  switch (control.kind) {
    case ControlKind::kStaticText: return TextWidth(text);
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: return 2 + TextWidth(text);  // the mark and a blank
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: return TextWidth(text) + 4;  // "[ " text " ]"
    default: return 0;
  }
}

bool IsOneLineControl(const DialogControl& control, const GridPlace& box) {
  switch (control.kind) {
    case ControlKind::kEdit:
    case ControlKind::kComboDropDownList:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: return true;
    case ControlKind::kStaticText: return box.height <= 1;
    default: return false;
  }
}

DialogGrid LayOutDialog(const DialogTemplate& dialogTemplate, const std::vector<std::u32string>& texts) {
  DialogGrid grid;
  const std::span<const DialogControl> controls = dialogTemplate.controls;
  const int templateCols = (std::max(0, dialogTemplate.cx) + kDialogUnitsPerColumn - 1) / kDialogUnitsPerColumn;
  const int templateRows = (std::max(0, dialogTemplate.cy) + kDialogUnitsPerRow - 1) / kDialogUnitsPerRow;
  const int widest = std::max(templateCols, kMaxDialogColumns);

  for (const DialogControl& control : controls) grid.places.push_back(TemplateBox(control));
  FlowRows(controls, texts, widest, grid.places);
  SeparateFrames(controls, grid.places);
  WidenFrames(controls, texts, widest, grid.places);

  grid.cols = templateCols;
  grid.rows = templateRows;
  for (const GridPlace& place : grid.places) {
    grid.cols = std::max(grid.cols, std::min(place.col + place.width, widest));
    grid.rows = std::max(grid.rows, place.row + place.height);
  }
  return grid;
}
