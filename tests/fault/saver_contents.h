// The two settings the saver alternates between, and the helper's path.
#pragma once

#include "settings/settings.h"
#include "support/default_settings.h"

// The defaults, as a first start saves them.
inline void UseContentsA() {
  ResetSettingsRecord();
  Settings = DefaultRecord();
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
