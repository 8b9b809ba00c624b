// A first run worked on the terminal by keys alone: the welcome, then the
// settings dialog (a time zone, a GRS longitude), the satellites dialog
// (Io's colour) and the observing site (filled in from the computer's zone,
// a name of the user's own), all the program's own dialogs; the settings
// file then holds what was chosen and the title counts down to the
// observable transits.
#include <gtest/gtest.h>

#include <string>

#include "display/mark_pens.h"
#include "ephemeris/refresh.h"
#include "key_device.h"
#include "moons/moon_positions.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "platform/windows/window.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"
#include "shell/first_start.h"
#include "shell/shell_state.h"
#include "shell/start.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

namespace {

using Kind = TerminalKey::Kind;

// The row of the zone table whose label begins with `prefix`.
int ZoneRowStartingWith(std::string_view prefix) {
  for (std::size_t i = 0; i < std::size(ZoneTable); ++i) {
    if (std::string_view(ZoneTable[i].label).starts_with(prefix)) return static_cast<int>(i);
  }
  return -1;
}

class FirstRunByKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowLayer();
    SetDevice(&device_);
    ResetSettingsRecord();
    ResetRefreshState();
    ResetTransitTable();
    SettingsPath = folder_.Path("QUORVALE.INI");
    UseVirtualClock(LocalMoment(1994, 7, 16, 12));
    RegisterIconResources();
    RegisterDialogTemplates();
    AppInstance = 1;
    MainWindow = kNoWindow;
    ASSERT_NE(RegisterMainClass(AppInstance), 0);
    SetMoonScale();
  }
  void TearDown() override {
    DeleteMarkPens();
    MainWindow = kNoWindow;
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
    ResetSettingsRecord();
    ResetRefreshState();  // the first run's refreshes leave the site's lines
    ResetTransitTable();
  }

  TimeZoneGuard zone_{"America/New_York"};
  TempFolder folder_;
  KeyDevice device_;
};

TEST_F(FirstRunByKeys, TheUserPicksAZoneALongitudeIosColourAndASiteAndTheFileHoldsThem) {
  const int pacific = ZoneRowStartingWith("- 8");
  ASSERT_GE(pacific, 0);
  device_.script = {
      // The settings dialog.
      TabTo(kIdTimeZoneList), Press(Kind::kEnter), Typed(U"- 8"), Press(Kind::kEnter),
      TabTo(kIdLongitudeList), Press(Kind::kEnter), Typed(U"42"), Press(Kind::kEnter),
      TabTo(kIdClearSkies), Press(Kind::kEnter),
      // The satellites dialog: Io's red, green and blue.
      TabTo(kIdIoRed), Typed(U"200"), Press(Kind::kTab), Typed(U"100"), Press(Kind::kTab), Typed(U"50"),
      Press(Kind::kEnter),
      // The observing site, filled in from the computer's zone: a name of the user's own.
      TabTo(kIdSiteName), Typed(U"Backyard"), Press(Kind::kEnter)};
  RunFirstStart();
  EXPECT_FALSE(device_.ranOut);
  EXPECT_TRUE(device_.Played());

  ASSERT_EQ(device_.messageBoxes.size(), 1u);
  EXPECT_EQ(device_.messageBoxes[0].rfind("Quorvale will be using:", 0), 0u);
  EXPECT_EQ(Settings.TimeZoneSelection, pacific);
  EXPECT_EQ(Settings.GRSLongitude, 42);
  EXPECT_EQ(Settings.GaliSat.Io_Red, 200);
  EXPECT_EQ(Settings.GaliSat.Io_Green, 100);
  EXPECT_EQ(Settings.GaliSat.Io_Blue, 50);
  EXPECT_EQ(Settings.IconTitle.View(), "~V");
  EXPECT_EQ(Settings.SiteLatitude.View(), "40.7142");  // New York, as the zone table places it
  EXPECT_EQ(Settings.SiteLongitude.View(), "-74.0064");
  EXPECT_EQ(Settings.SiteName.View(), "Backyard");

  const std::string file = ReadFileBytes(SettingsPath);
  EXPECT_NE(file.find("TimeZoneSelection=" + std::to_string(pacific) + "\n"), std::string::npos) << file;
  EXPECT_NE(file.find("GRSLongitude=42\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Io_Red=200\nIo_Green=100\nIo_Blue=50\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nIconTitle=~V\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nSiteLatitude=40.7142\nSiteLongitude=-74.0064\nSiteName=Backyard\n"), std::string::npos)
      << file;
}

}  // namespace
