// The two settings the saver alternates between, and the helper's path.
#pragma once

#include "settings/settings.h"

// The defaults, as a first start saves them.
inline void UseContentsA() {
  ResetSettingsRecord();
  SettingsRecord& s = Settings;
  s.VersionMajor = kVersionMajor;
  s.VersionMinor = kVersionMinor;
  s.IconTitle.Assign("~N");
  s.TimeZoneSelection = 5;
  s.DaylightSavingsTime = 1;
  s.DST_RB_US = 1;
  s.GRSLongitude = 35;
  s.RestoredUpdateInterval = 5;
  s.Radio1 = 1;
  s.RBNormal = 1;
  s.GaliSat.Radio2 = 1;
  s.GaliSat.MoonSize1 = 1;
  s.GaliSat.JupiterSize2 = 1;
  s.GaliSat.VPEarth = 1;
  s.GaliSat.InclineAngle = 3;
  s.GaliSat.OtherInclineAngle = 15;
}

// A user's changes: another title (longer, so the file changes its length),
// zone, longitude, interval, colours and icon position.
inline void UseContentsB() {
  UseContentsA();
  SettingsRecord& s = Settings;
  s.IconTitle.Assign("~W, ~M ~D~o: next GRS transit ~T~1~a (~n)");
  s.TimeZoneSelection = 12;
  s.GRSLongitude = 48;
  s.Radio1 = 0;
  s.Radio3 = 1;
  s.SaveIconPos = 1;
  s.IconXPos = -1200;
  s.IconYPos = 30000;
  s.GaliSat.Io_Red = 12;
  s.GaliSat.Callisto_Blue = 255;
}
