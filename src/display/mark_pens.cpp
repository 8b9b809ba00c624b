// The mark pens: created from the colour settings, deleted as a set.
#include "display/mark_pens.h"

#include "settings/settings.h"

std::array<GdiObject, kMoonCount + 1> MarkPens{};

ColorRef MarkColour(int index) {
  const GaliSatSettings& g = Settings.GaliSat;
  switch (index) {
    case 1:
      return RGB(g.Io_Red, g.Io_Green, g.Io_Blue);
    case 2:
      return RGB(g.Europa_Red, g.Europa_Green, g.Europa_Blue);
    case 3:
      return RGB(g.Ganymede_Red, g.Ganymede_Green, g.Ganymede_Blue);
    case 4:
      return RGB(g.Callisto_Red, g.Callisto_Green, g.Callisto_Blue);
    default:
      return RGB(g.Jupiter_Red, g.Jupiter_Green, g.Jupiter_Blue);
  }
}

namespace {

void DeleteMarkPen(GdiObject& pen) {
  if (pen != kNoObject) DeleteObject(pen);
  pen = kNoObject;
}

}  // namespace

void CreateMarkPens() {
  // The satellites dialog re-creates the set while the start-up set may
  // still be alive: release it rather than lose its handles.
  DeleteMarkPens();
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    MarkPens[moon] = CreatePen(PS_SOLID, 1, MarkColour(moon));
  }
  MarkPens[kJupiterPen] = CreatePen(PS_SOLID, 1, MarkColour(kJupiterPen));
}

void DeleteMarkPens() {
  for (int moon = 1; moon <= kMoonCount; ++moon) DeleteMarkPen(MarkPens[moon]);
  DeleteMarkPen(MarkPens[kJupiterPen]);
}
