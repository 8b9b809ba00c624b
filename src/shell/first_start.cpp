#include "shell/first_start.h"

#include <string>

#include "dialogs/about_box.h"
#include "dialogs/galisat.h"
#include "dialogs/observing_site.h"
#include "ephemeris/icon_title.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/message_box.h"
#include "settings/settings.h"
#include "settings/settings_failure.h"
#include "settings/settings_path.h"
#include "shell/run_dialog.h"
#include "shell/shell_state.h"
#include "shell/start.h"
#include "text/cp1252.h"

namespace {

// The greeting names the file in full, however long its path; the path's
// file-system bytes (UTF-8) become the message's Windows-1252 text.
std::string WelcomeText() {
  std::string text = "Quorvale will be using:\r\r";
  text += Utf8ToCp1252(SettingsPath);
  text += "\r\r";
  text += "to save your personal settings.\r";
  text += "If this is your first time running\r";
  text += "Quorvale, simply click the \"OK\"\r";
  text += "button to proceed.\r\r";
  text += "If it's not, then see the section\r";
  text += "\"Troubleshooting\" in the on-line\r";
  text += "help system for more information.\r\r";
  text += "Enjoy Quorvale!";
  return text;
}

// The countdown to the next transit the site can see.
constexpr const char* kFirstRunTitle = "~V";

constexpr const char* kUpgradeText =
    "Congratulations!\r\rThis is an upgraded version of Quorvale!\r\r"
    "Please check your entries in the About\rbox and the Galilean Satellite box before\r"
    "continuing.";

// Each part of the version is compared by itself: 4.0 counts as older than 3.7.
bool WrittenByOlderVersion() {
  return Settings.VersionMajor < kVersionMajor || Settings.VersionMinor < kVersionMinor;
}

// A settings file that is there but cannot be read (a folder, a FIFO, a
// device, no permission, too large): the program goes on with the defaults
// and says so, rather than seem to have forgotten the user's settings.
void TellIfSettingsUnreadable() {
  const SettingsFileFailure& failure = LastLoadFailure();
  if (failure.kind == FileProblem::None) return;
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(kNoWindow, failure.text, "Quorvale", MB_OK | MB_ICONEXCLAMATION);
}

// The dialogs over the (new) main window; confirming them writes the file.
// A first run counts down to the transits the user can see, and asks where
// they observe from, the fields filled in from the computer's time zone to
// confirm or correct; an upgrade keeps its title template and asks for the
// site only when the file has none yet.
void WalkThroughDialogs(bool firstRun) {
  LoadSettings();
  if (firstRun) {
    Settings.IconTitle.Assign(kFirstRunTitle);
    ApplyIconTitle();
  }
  const bool askForSite = Settings.SiteLatitude.Empty() && Settings.SiteLongitude.Empty();
  CreateMainWindow();
  // Asked to end in a dialog, the program shows no further one.
  if (RunDialog("AboutBox", AboutBoxProc, MainWindow) && RunDialog("GaliSat", GaliSatProc, MainWindow) &&
      askForSite) {
    FillSiteFromComputerZone();
    RunDialog("ObservingSite", ObservingSiteProc, MainWindow);
  }
  LoadSettings();
  ApplyIconTitle();
  Refresh();
  BuildIconTitle();
}

}  // namespace

void RunFirstStart() {
  if (!SettingsFileExists()) {
    MessageBeep(MB_OK);
    MessageBox(kNoWindow, WelcomeText(), "Welcome to Quorvale!", MB_OK | MB_ICONINFORMATION);
    WalkThroughDialogs(true);
    return;
  }
  LoadSettings();
  TellIfSettingsUnreadable();
  Refresh();
  BuildIconTitle();
  if (!WrittenByOlderVersion()) return;
  MessageBeep(MB_OK);
  MessageBox(kNoWindow, kUpgradeText, "Quorvale", MB_OK | MB_ICONINFORMATION);
  WalkThroughDialogs(false);
}
