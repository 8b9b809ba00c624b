#include "dialogs/galisat.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/dialog_controls.h"
#include "display/mark_pens.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/dialog.h"
#include "resources/dialog_templates.h"
#include "settings/settings.h"

namespace {

constexpr std::int16_t kEarthIncline = 3;   // degrees: Jupiter's equator seen from Earth
constexpr std::int16_t kPoleIncline = 90;   // degrees: looking down on the pole
constexpr std::int32_t kSteepestIncline = 90;

// The colour bytes of one mark and the id of its red edit (green and blue follow).
struct ColourEdits {
  int redId;
  std::uint8_t GaliSatSettings::*red;
  std::uint8_t GaliSatSettings::*green;
  std::uint8_t GaliSatSettings::*blue;
};
constexpr ColourEdits kColourEdits[] = {
    {kIdJupiterRed, &GaliSatSettings::Jupiter_Red, &GaliSatSettings::Jupiter_Green,
     &GaliSatSettings::Jupiter_Blue},
    {kIdIoRed, &GaliSatSettings::Io_Red, &GaliSatSettings::Io_Green, &GaliSatSettings::Io_Blue},
    {kIdEuropaRed, &GaliSatSettings::Europa_Red, &GaliSatSettings::Europa_Green,
     &GaliSatSettings::Europa_Blue},
    {kIdGanymedeRed, &GaliSatSettings::Ganymede_Red, &GaliSatSettings::Ganymede_Green,
     &GaliSatSettings::Ganymede_Blue},
    {kIdCallistoRed, &GaliSatSettings::Callisto_Red, &GaliSatSettings::Callisto_Green,
     &GaliSatSettings::Callisto_Blue},
};

// Out-of-range colour numbers wrap to their low 8 bits (300 gives 44, -1 gives 255).
std::uint8_t ReadColour(WindowHandle dialog, int id) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(ReadEditNumber(dialog, id)) & 0xFFu);
}

void InitGaliSat(WindowHandle dialog) {
  const GaliSatSettings& g = Settings.GaliSat;
  CheckFromFlag(dialog, kIdMoonsAbove, g.Radio1);
  CheckFromFlag(dialog, kIdMoonsBelow, g.Radio2);
  CheckFromFlag(dialog, kIdOnlyMoons, g.Radio3);
  CheckFromFlag(dialog, kIdOnlyJupiter, g.Radio4);
  CheckFromFlag(dialog, kIdMoonSize1, g.MoonSize1);
  CheckFromFlag(dialog, kIdMoonSize2, g.MoonSize2);
  CheckFromFlag(dialog, kIdJupiterSize2, g.JupiterSize2);
  CheckFromFlag(dialog, kIdJupiterSize4, g.JupiterSize4);
  for (const ColourEdits& c : kColourEdits) {
    SetDlgItemInt(dialog, c.redId, g.*c.red, false);
    SetDlgItemInt(dialog, c.redId + 1, g.*c.green, false);
    SetDlgItemInt(dialog, c.redId + 2, g.*c.blue, false);
  }
  CheckFromFlag(dialog, kIdSeenFromEarth, g.VPEarth);
  CheckFromFlag(dialog, kIdAboveJupiter, g.VPJupiter);
  CheckFromFlag(dialog, kIdOtherPerspective, g.VPOther);
  SetDlgItemInt(dialog, kIdInclineAngle, g.InclineAngle, true);
}

// The perspective radios preset the angle (and for Earth and Jupiter the
// placement); nothing is stored until "Clear Skies".
void PresetPerspective(WindowHandle dialog, int id) {
  if (id == kIdSeenFromEarth) {
    SetDlgItemInt(dialog, kIdInclineAngle, kEarthIncline, true);
    CheckRadioButton(dialog, kIdMoonsAbove, kIdOnlyJupiter, kIdMoonsBelow);
  } else if (id == kIdAboveJupiter) {
    SetDlgItemInt(dialog, kIdInclineAngle, kPoleIncline, true);
    CheckRadioButton(dialog, kIdMoonsAbove, kIdOnlyJupiter, kIdOnlyMoons);
  } else {
    SetDlgItemInt(dialog, kIdInclineAngle, Settings.GaliSat.OtherInclineAngle, true);
  }
}

void TakeControls(WindowHandle dialog) {
  GaliSatSettings& g = Settings.GaliSat;
  g.Radio1 = FlagFromCheck(dialog, kIdMoonsAbove);
  g.Radio2 = FlagFromCheck(dialog, kIdMoonsBelow);
  g.Radio3 = FlagFromCheck(dialog, kIdOnlyMoons);
  g.Radio4 = FlagFromCheck(dialog, kIdOnlyJupiter);
  g.MoonSize1 = FlagFromCheck(dialog, kIdMoonSize1);
  g.MoonSize2 = FlagFromCheck(dialog, kIdMoonSize2);
  g.JupiterSize2 = FlagFromCheck(dialog, kIdJupiterSize2);
  g.JupiterSize4 = FlagFromCheck(dialog, kIdJupiterSize4);
  for (const ColourEdits& c : kColourEdits) {
    g.*c.red = ReadColour(dialog, c.redId);
    g.*c.green = ReadColour(dialog, c.redId + 1);
    g.*c.blue = ReadColour(dialog, c.redId + 2);
  }
  g.VPEarth = FlagFromCheck(dialog, kIdSeenFromEarth);
  g.VPJupiter = FlagFromCheck(dialog, kIdAboveJupiter);
  g.VPOther = FlagFromCheck(dialog, kIdOtherPerspective);
  const std::int32_t incline = ReadEditNumber(dialog, kIdInclineAngle);
  g.InclineAngle = static_cast<std::int16_t>(std::clamp(incline, -kSteepestIncline, kSteepestIncline));
  if (g.VPOther != 0) g.OtherInclineAngle = g.InclineAngle;
}

void ClearSkies(WindowHandle dialog) {
  TakeControls(dialog);
  // The dialog is ended first, so a message about the file follows its closing.
  EndDialog(dialog, 0);
  SaveSettingsOrTellUser();
  DeleteMarkPens();
  CreateMarkPens();  // the marks take the new colours
  Refresh();
}

}  // namespace

bool GaliSatProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  (void)lParam;
  if (message == WM_INITDIALOG) {
    InitGaliSat(dialog);
    return true;  // the focus goes to the first tab stop, the first placement radio
  }
  if (message != WM_COMMAND) return false;
  const int id = static_cast<int>(wParam);
  if (id == kIdSeenFromEarth || id == kIdAboveJupiter || id == kIdOtherPerspective) {
    PresetPerspective(dialog, id);
    return false;  // the presets are reported unhandled, as they always were
  }
  if (id == kIdClearSkies) {
    ClearSkies(dialog);
    return true;
  }
  return false;
}
