// The settings record as the defaults fill it, written out field by field:
// what tests expect a load without a file (a first run) to give, and what a
// file written before the spot's drift was known gives for the keys it lacks.
#pragma once

#include "settings/settings.h"

inline SettingsRecord DefaultRecord() {
  SettingsRecord s;
  s.VersionMajor = kVersionMajor;
  s.VersionMinor = kVersionMinor;
  s.IconTitle.Assign("~N");
  s.TimeZoneSelection = 25;  // the computer's own zone
  s.DaylightSavingsTime = 1;
  s.DST_RB_US = 1;
  s.GRSLongitude = 91;  // the shipped measurement
  s.GRSMeasuredOn.Assign("2026-06-01");
  s.GRSDriftPerMonth = 1.75;
  s.RestoredUpdateInterval = 5;
  s.Radio1 = 1;
  s.RBNormal = 1;
  s.MinJupiterAltitude = 15;
  s.MaxSunAltitude = -6;
  s.SpotWindowMinutes = 50;
  s.RemindBeforeTransit = 1;
  s.RemindMinutes = 15;
  s.ViewOrientation.Assign("north-up");
  GaliSatSettings& g = s.GaliSat;
  g.Radio2 = 1;
  g.MoonSize1 = 1;
  g.JupiterSize2 = 1;
  g.VPEarth = 1;
  g.InclineAngle = 3;
  g.OtherInclineAngle = 15;
  return s;  // the colours start at their defaults
}

// The defaults of a file that exists but lacks the zone and the spot's keys.
inline SettingsRecord OldFileDefaultRecord() {
  SettingsRecord s = DefaultRecord();
  s.TimeZoneSelection = 5;
  s.GRSLongitude = 35;
  s.GRSMeasuredOn.Clear();
  s.GRSDriftPerMonth = 0;
  return s;
}
