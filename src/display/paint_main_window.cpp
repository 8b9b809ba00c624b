// Painting of the main window: background, planet image and marks when
// minimised, the status page when restored.
#include "display/paint_main_window.h"

#include "display/status_page.h"
#include "ephemeris/refresh.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_paint.h"
#include "shell/shell_state.h"

const std::array<BackgroundRow, kBackgroundCount> BackgroundTable{{
    {BLACK_BRUSH, BLACK_PEN},   // Black
    {NULL_BRUSH, NULL_PEN},     // Transparent: only the desktop shows
    {WHITE_BRUSH, WHITE_PEN},   // White: the outline melts into the fill
    {DKGRAY_BRUSH, BLACK_PEN},  // Dark Gray
    {GRAY_BRUSH, BLACK_PEN},    // Gray
    {LTGRAY_BRUSH, BLACK_PEN},  // Light Gray
}};

namespace {

constexpr int kRestored = 0;
constexpr int kMinimised = 1;

// Top-left corners of the planet image in the icon area.
constexpr Point kUpperImage{2, 2};
constexpr Point kLowerImage{2, 18};

// Status lines of the restored page: left edge and the top of each line.


// Pixels first..last (both included) of one row, in the selected pen; the
// line's end point is left out, so it ends one past the last pixel.
void DrawStroke(DeviceContext dc, int row, int first, int last) {
  MoveTo(dc, first, row);
  LineTo(dc, last + 1, row);
}

bool FlagSet(std::int16_t flag) { return flag != 0; }

void SelectBackground(DeviceContext dc) {
  if (WindowSizeState == kRestored) {
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
  } else if (WindowSizeState == kMinimised) {
    const BackgroundRow& row = BackgroundFor(Settings.BackgroundSelection);
    SelectObject(dc, GetStockObject(row.brush));
    SelectObject(dc, GetStockObject(row.pen));
  }
  // Any other state keeps the device context's white fill and black outline.
}

void DrawStatusLines(DeviceContext dc, const Rect& client) {
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SetTextAlign(dc, TA_UPDATECP);
  const StatusLines page = StatusPageLines();
  for (std::size_t i = 0; i < page.count; ++i) {
    MoveTo(dc, kStatusLineLeft + (page.continued[i] ? kContinuationIndent : 0), StatusLineTop(i));
    DrawText(dc, page.lines[i].data(), static_cast<int>(page.lines[i].size()), client, 0);
  }
}

// The planet image goes through a device context of its own, as the icons
// are drawn over what the paint has laid down so far.
void DrawPlanetImage(WindowHandle window) {
  const GaliSatSettings& g = Settings.GaliSat;
  const DeviceContext dc = GetDC(window);
  if (dc == 0) return;
  const IconHandle spot = LoadIcon(AppInstance, SpotIconName.View());
  if (FlagSet(g.Radio2) || FlagSet(g.Radio4)) DrawIcon(dc, kUpperImage.x, kUpperImage.y, spot);
  if (FlagSet(g.Radio1)) DrawIcon(dc, kLowerImage.x, kLowerImage.y, spot);
  if (FlagSet(g.Radio4)) {
    DrawIcon(dc, kUpperImage.x, kUpperImage.y, LoadIcon(AppInstance, "JUP_BOTTOM"));
  }
  ReleaseDC(window, dc);
}

// Moons behind first, then Jupiter, then the moons in front: each covers
// what was drawn before it on the same pixel.
void DrawMarks(DeviceContext dc) {
  const Point centre = ComputeMarkCentre();
  std::array<bool, kMoonCount + 1> behind{};
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    behind[moon] = IsMoonBehind(MoonPositions[moon - 1], Settings.GaliSat.InclineAngle);
  }
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    if (behind[moon]) DrawMoonMark(dc, centre, moon);
  }
  DrawJupiterMark(dc, centre);
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    if (!behind[moon]) DrawMoonMark(dc, centre, moon);
  }
}

}  // namespace

const BackgroundRow& BackgroundFor(std::int32_t selection) {
  if (selection < 0 || selection >= kBackgroundCount) return BackgroundTable[0];
  return BackgroundTable[static_cast<std::size_t>(selection)];
}

Point ComputeMarkCentre() {
  const GaliSatSettings& g = Settings.GaliSat;
  Point centre{0, 0};  // the moon field's origin
  // One addition per flag set, independent of the others.
  if (FlagSet(g.Radio1)) centre = {centre.x + 17, centre.y + 9};
  if (FlagSet(g.Radio2)) centre = {centre.x + 17, centre.y + 26};
  if (FlagSet(g.Radio3)) {
    centre = {centre.x + MoonFieldWidth / 2 - 1, centre.y + MoonFieldHeight / 2 - 1};
  }
  return centre;
}

bool IsMoonBehind(const MoonPosition& moon, int inclineAngleDegrees) {
  const bool farSide = moon.OrbitAngle > 160.0 && moon.OrbitAngle < 200.0;
  const bool edgeOn = inclineAngleDegrees >= -35 && inclineAngleDegrees <= 35;
  return farSide && edgeOn;
}

void DrawJupiterMark(DeviceContext dc, Point c) {
  if (MarkPens[kJupiterPen] == kNoObject) return;
  SelectObject(dc, MarkPens[kJupiterPen]);
  if (FlagSet(Settings.GaliSat.JupiterSize2)) {
    DrawStroke(dc, c.y, c.x, c.x + 1);
    DrawStroke(dc, c.y + 1, c.x, c.x + 1);
    return;
  }
  DrawStroke(dc, c.y - 1, c.x, c.x + 1);
  DrawStroke(dc, c.y, c.x - 1, c.x + 2);
  DrawStroke(dc, c.y + 1, c.x - 1, c.x + 2);
  DrawStroke(dc, c.y + 2, c.x, c.x + 1);
}

void DrawMoonMark(DeviceContext dc, Point markCentre, int moon) {
  if (moon < 1 || moon > kMoonCount) return;
  // Without its pen the mark would come out in whatever pen is selected.
  if (MarkPens[moon] == kNoObject) return;
  const MoonPosition& position = MoonPositions[moon - 1];
  const int column = position.Column;  // a column of the field, not an offset
  const int row = markCentre.y + position.RowOffset;
  SelectObject(dc, MarkPens[moon]);
  if (FlagSet(Settings.GaliSat.MoonSize1)) {
    DrawStroke(dc, row, column, column);
    return;
  }
  DrawStroke(dc, row, column, column + 1);
  DrawStroke(dc, row + 1, column, column + 1);
}

void PaintMainWindow(WindowHandle window) {
  PaintInfo paint;
  const DeviceContext dc = BeginPaint(window, paint);
  if (dc == 0) return;
  // The default erase paints in the desktop behind the icon, which is all a
  // transparent background shows.
  DefWindowProc(window, WM_ICONERASEBKGND, dc, 0);
  Rect client{};
  GetClientRect(window, client);
  SelectBackground(dc);
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  if (WindowSizeState == kRestored) DrawStatusLines(dc, client);
  if (WindowSizeState == kMinimised) {
    DrawPlanetImage(window);
    if (!FlagSet(Settings.GaliSat.Radio4)) DrawMarks(dc);
  }
  // Leave none of the mark pens selected, so they can be deleted at any time.
  SelectObject(dc, GetStockObject(NULL_PEN));
  EndPaint(window, paint);
}
