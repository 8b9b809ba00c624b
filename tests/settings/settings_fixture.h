// A test of the settings file: its own folder as the settings folder, the
// clock at a fixed local moment in a fixed zone, the records at their start.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/files/file_io.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"

// Each test gets a fresh instance: the members below are built before SetUp and destroyed after
// TearDown, so the zone is UTC throughout and the folder is gone once the test ends.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the global settings record back at its start, so values a previous test loaded or
    // changed do not carry over.
    ResetSettingsRecord();
    // Points the global settings path into this test's own folder, so the tests read and write a
    // file no other test sees.
    SettingsPath = folder_.Path("QUORVALE.INI");
    // The moment is taken in the UTC zone that zone_ set up, which is already in force because
    // members are built before SetUp runs.
    UseVirtualClock(LocalMoment(1994, 7, 16, 12));  // inside the daylight-saving tables
  }
  void TearDown() override {
    // Undoes any fault or call counting a test set with SetFileFault, and then the virtual clock
    // from SetUp, so the next test starts with the real file calls and clock.
    ClearFileFault();
    UseSystemClock();
  }

  // Empty when nothing, or a folder, is at the settings path, since ReadFileBytes returns no bytes
  // for anything but a regular file.
  std::string FileText() const { return ReadFileBytes(SettingsPath); }
  // Written in binary and truncated, so the text's line ends, such as \r\n, reach the file
  // unchanged.
  void WriteFile(const std::string& text) const { WriteFileBytes(SettingsPath, text); }

  // Built before folder_ and destroyed after it, as members are destroyed in reverse order.
  TimeZoneGuard zone_{"UTC"};
  TempFolder folder_;
};

// Every field of the record as one line each, so that two records compare
// with a readable difference.
inline std::string Describe(const SettingsRecord& s) {
  std::ostringstream o;
  const GaliSatSettings& g = s.GaliSat;
  // Text fields are bracketed so empty values and edge spaces show; the four DST flags are printed
  // with no separator, so the defaults read as 0100.
  o << "VersionMajor " << s.VersionMajor << "\nVersionMinor " << s.VersionMinor << "\nIconTitle ["
    << s.IconTitle.View() << "]\nTimeZoneSelection " << s.TimeZoneSelection
    << "\nDaylightSavingsTime " << s.DaylightSavingsTime << "\nDST " << s.DST_RB_Manual << s.DST_RB_US
    << s.DST_RB_UK << s.DST_RB_Europe << "\nGRSLongitude " << s.GRSLongitude << " measured ["
    << s.GRSMeasuredOn.View() << "] drift " << s.GRSDriftPerMonth
    << "\nRestoredUpdateInterval " << s.RestoredUpdateInterval << "\nRadio " << s.Radio1 << " "
    << s.Radio2 << " " << s.Radio3 << " " << s.Radio4 << "\nRB " << s.RBNormal << " " << s.RBReverse
    << "\nBackgroundSelection " << s.BackgroundSelection << "\nAlwaysOnTop " << s.AlwaysOnTop
    << "\nIconPos " << s.SaveIconPos << " " << s.IconXPos << " " << s.IconYPos << "\nIconScale " << s.IconScale
    << "\nSite ["
    << s.SiteLatitude.View() << "] [" << s.SiteLongitude.View() << "] [" << s.SiteName.View() << "] limits "
    << s.MinJupiterAltitude << " " << s.MaxSunAltitude << " window " << s.SpotWindowMinutes << " remind " << s.RemindBeforeTransit << " "
    << s.RemindMinutes << " " << s.RemindMoonEvents << "\nViewOrientation [" << s.ViewOrientation.View()
    << "]\nGaliSat.Radio "
    << g.Radio1 << " " << g.Radio2 << " " << g.Radio3 << " " << g.Radio4 << "\nSizes " << g.MoonSize1
    << " " << g.MoonSize2 << " " << g.JupiterSize2 << " " << g.JupiterSize4 << "\nColours";
  // The fifteen colour values in a fixed order, Jupiter and then the four moons, each as red,
  // green, blue.
  for (int c : {g.Jupiter_Red, g.Jupiter_Green, g.Jupiter_Blue, g.Io_Red, g.Io_Green, g.Io_Blue,
                g.Europa_Red, g.Europa_Green, g.Europa_Blue, g.Ganymede_Red, g.Ganymede_Green,
                g.Ganymede_Blue, g.Callisto_Red, g.Callisto_Green, g.Callisto_Blue}) {
    o << " " << c;
  }
  // The final newline makes the last field a line like every other, so a difference there reads
  // the same way.
  o << "\nVP " << g.VPEarth << " " << g.VPJupiter << " " << g.VPOther << "\nIncline "
    << g.InclineAngle << " " << g.OtherInclineAngle << "\n";
  return o.str();
}

// The file SaveSettings writes from scratch with the default settings of a
// first run.
inline const char* const kDefaultFileText =
    "[Quorvale]\n"
    "VersionMajor=3\n"
    "VersionMinor=7\n"
    "IconTitle=~N\n"
    "TimeZoneSelection=25\n"
    "DaylightSavingsTime=1\n"
    "DST_RB_Manual=0\n"
    "DST_RB_US=1\n"
    "DST_RB_UK=0\n"
    "DST_RB_Europe=0\n"
    "GRSLongitude=91\n"
    "GRSMeasuredOn=2026-06-01\n"
    "GRSDriftPerMonth=1.75\n"
    "RestoredUpdateInterval=5\n"
    "Radio1=1\n"
    "Radio2=0\n"
    "Radio3=0\n"
    "Radio4=0\n"
    "RBNormal=1\n"
    "RBReverse=0\n"
    "BackgroundSelection=0\n"
    "AlwaysOnTop=0\n"
    "SaveIconPos=0\n"
    "IconXPos=0\n"
    "IconYPos=0\n"
    "IconScale=\n"
    "SiteLatitude=\n"
    "SiteLongitude=\n"
    "SiteName=\n"
    "MinJupiterAltitude=15\n"
    "MaxSunAltitude=-6\n"
    "SpotWindowMinutes=50\n"
    "RemindBeforeTransit=1\n"
    "RemindMinutes=15\n"
    "RemindMoonEvents=0\n"
    "ViewOrientation=north-up\n"
    "\n"
    "[GaliSat]\n"
    "Radio1=0\n"
    "Radio2=1\n"
    "Radio3=0\n"
    "Radio4=0\n"
    "MoonSize1=1\n"
    "MoonSize2=0\n"
    "JupiterSize2=1\n"
    "JupiterSize4=0\n"
    "Jupiter_Red=255\n"
    "Jupiter_Green=255\n"
    "Jupiter_Blue=0\n"
    "Io_Red=255\n"
    "Io_Green=0\n"
    "Io_Blue=0\n"
    "Europa_Red=255\n"
    "Europa_Green=255\n"
    "Europa_Blue=255\n"
    "Ganymede_Red=0\n"
    "Ganymede_Green=255\n"
    "Ganymede_Blue=0\n"
    "Callisto_Red=192\n"
    "Callisto_Green=192\n"
    "Callisto_Blue=192\n"
    "VPEarth=1\n"
    "VPJupiter=0\n"
    "VPOther=0\n"
    "InclineAngle=3\n"
    "OtherInclineAngle=15\n";

// The same with the values a file written before the spot's drift was known
// keeps for the keys it lacks: zone row 5 and a fixed 35 degrees.
inline std::string OldFileDefaultText() {
  std::string text = kDefaultFileText;
  // Replaces only the first match; a text that is absent makes find return npos, and replace then
  // throws std::out_of_range.
  const auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  // The zone row an old file keeps, 5, in place of the first run's 25.
  replace("TimeZoneSelection=25\n", "TimeZoneSelection=5\n");
  // The three drift keys are swapped as one block, so they must stay together and in this order in
  // kDefaultFileText; the measured date becomes empty and the drift 0.
  replace("GRSLongitude=91\nGRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\n",
          "GRSLongitude=35\nGRSMeasuredOn=\nGRSDriftPerMonth=0\n");
  return text;
}
