// The settings record as the defaults fill it, written out field by field:
// what tests expect a load without a file to give.
#pragma once

#include "settings/settings.h"

inline SettingsRecord DefaultRecord() {
  SettingsRecord s;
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
  GaliSatSettings& g = s.GaliSat;
  g.Radio2 = 1;
  g.MoonSize1 = 1;
  g.JupiterSize2 = 1;
  g.VPEarth = 1;
  g.InclineAngle = 3;
  g.OtherInclineAngle = 15;
  return s;  // the colours start at their defaults
}
