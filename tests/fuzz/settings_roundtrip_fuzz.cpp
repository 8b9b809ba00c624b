// Load, save, load: any bytes as the settings file. Saving what was loaded
// must succeed, loading it again must give the same record and derived values
// (the version keys become the program's own, and a CR inside a hand-edited
// title is left out, as the writer never puts one into the file), and saving
// once more must write the same bytes. Every table row a loaded value names
// is read inside its table (the sanitizer watches).
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "time/local_clock.h"

namespace {

// The record and everything derived from it, one field per line.
std::string Describe() {
  const SettingsRecord& s = Settings;
  const GaliSatSettings& g = s.GaliSat;
  std::ostringstream o;
  o << s.VersionMajor << ' ' << s.VersionMinor << " [" << s.IconTitle.View() << "] " << s.TimeZoneSelection
    << ' ' << s.DaylightSavingsTime << ' ' << s.DST_RB_Manual << s.DST_RB_US << s.DST_RB_UK << s.DST_RB_Europe
    << ' ' << s.GRSLongitude << ' ' << s.RestoredUpdateInterval << ' ' << s.Radio1 << s.Radio2 << s.Radio3
    << s.Radio4 << ' ' << s.RBNormal << s.RBReverse << ' ' << s.BackgroundSelection << ' ' << s.AlwaysOnTop
    << ' ' << s.SaveIconPos << ' ' << s.IconXPos << ' ' << s.IconYPos << '\n'
    << g.Radio1 << g.Radio2 << g.Radio3 << g.Radio4 << ' ' << g.MoonSize1 << g.MoonSize2 << g.JupiterSize2
    << g.JupiterSize4;
  for (int c : {g.Jupiter_Red, g.Jupiter_Green, g.Jupiter_Blue, g.Io_Red, g.Io_Green, g.Io_Blue, g.Europa_Red,
                g.Europa_Green, g.Europa_Blue, g.Ganymede_Red, g.Ganymede_Green, g.Ganymede_Blue, g.Callisto_Red,
                g.Callisto_Green, g.Callisto_Blue}) {
    o << ' ' << c;
  }
  o << ' ' << g.VPEarth << g.VPJupiter << g.VPOther << ' ' << g.InclineAngle << ' ' << g.OtherInclineAngle << '\n'
    << '[' << TimeZoneLabel.View() << "] [" << BackgroundName.View() << "] " << UpdateIntervalSeconds << ' '
    << IconTitleIsTemplate << " [" << WindowTitle.View() << "] " << LocalClock.zoneOffsetHours << '\n';
  return o.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFuzzClock();
  SettingsPath = FuzzFolder() + "/QUORVALE.INI";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteBytes(SettingsPath, std::string_view(reinterpret_cast<const char*>(data), size));
  ResetSettingsRecord();
  LoadSettings();
  // The program's own version is what every save writes.
  Settings.VersionMajor = kVersionMajor;
  Settings.VersionMinor = kVersionMinor;
  std::string title = Settings.IconTitle.String();
  title.erase(std::remove(title.begin(), title.end(), '\r'), title.end());
  Settings.IconTitle.Assign(title);
  ApplyIconTitle();
  const std::string first = Describe();
  FUZZ_CHECK(SaveSettings() == 0, "the first save failed");
  const std::string saved = ReadBytes(SettingsPath);

  LoadSettings();
  const std::string second = Describe();
  FUZZ_CHECK(first == second, "the second load differs:\n%s---\n%s", first.c_str(), second.c_str());
  FUZZ_CHECK(SaveSettings() == 0, "the second save failed");
  FUZZ_CHECK(ReadBytes(SettingsPath) == saved, "the second save wrote other bytes");
  return 0;
}
