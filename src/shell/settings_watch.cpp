/*
 * Follows the settings file on disk. WatchSettingsFile registers the watch's descriptor with the
 * device, whose report comes back as WM_WININICHANGE and runs SettingsFileTouched. A real change
 * is loaded and its refused values are told. ApplyLoadedSettings then updates the timer, title,
 * stacking, pens, icon place and transits before one Refresh. An unreadable file only produces a
 * message box.
 */
#include "shell/settings_watch.h"

#include <string>

#include "display/mark_pens.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/file_problem.h"
#include "platform/files/file_watch.h"
#include "platform/windows/device.h"
#include "platform/windows/messages.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "settings/settings.h"
#include "settings/settings_failure.h"
#include "settings/settings_path.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "text/cp1252.h"
#include "time/transit_table.h"

namespace {

FileWatch watch;

// Paths are converted from UTF-8 for the message boxes.
std::string Shown(const std::string& path) { return Utf8ToCp1252(path); }

// Brings the running program up to date with settings loaded anew, as
// start-up and the dialogs' "Clear Skies" do: the timer of the size state,
// the title, the stacking, the marks' colours, the icon's place, the day's
// transits, one refresh.
void ApplyLoadedSettings(std::int16_t previousX, std::int16_t previousY) {
  // In a size state other than restored or minimised, no timer is started again after this kill.
  KillTimer(MainWindow, kUpdateTimer);
  if (WindowSizeState == SIZE_RESTORED) {
    SetTimer(MainWindow, kUpdateTimer, TimerPeriodMs(Settings.RestoredUpdateInterval));
  } else if (WindowSizeState == SIZE_MINIMIZED) {
    SetTimer(MainWindow, kUpdateTimer, TimerPeriodMs(UpdateIntervalSeconds));
  }
  if (IconTitleIsTemplate == 0) SetWindowText(MainWindow, WindowTitle.View());
  SetWindowPos(MainWindow, Settings.AlwaysOnTop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
  DeleteMarkPens();
  CreateMarkPens();
  // Only a position that differs from the one before loading moves the icon, and only while it is
  // iconic; the note lets shutdown save the file's values back.
  const bool moved = Settings.IconXPos != previousX || Settings.IconYPos != previousY;
  if (Settings.SaveIconPos != 0 && moved && IsIconic(MainWindow)) {
    MoveWindow(MainWindow, Settings.IconXPos, Settings.IconYPos, kIconSize, kIconSize, true);
    NoteIconPlacedFromFile(MainWindow);
  }
  TransitTable[0] = -1;  // the day's transits, and what the site sees of them, anew
  RepaintPending = true;
  Refresh();
}

}  // namespace

void WatchSettingsFile() {
  // The device is given the descriptor only when the watch has started.
  if (watch.Start(SettingsPath)) CurrentDevice().WatchDescriptor(watch.Descriptor(), WM_WININICHANGE);
}

void StopWatchingSettingsFile() {
  // The device drops the descriptor before the watch closes it.
  CurrentDevice().WatchDescriptor(-1, 0);
  watch.Stop();
}

void SettingsFileTouched() {
  if (!watch.TakeChanges()) return;
  FileOutcome why;
  switch (LookForSettingsFileChange(&why)) {
    case SettingsFileChange::kNone:
    // Both leave the settings in use untouched.
    case SettingsFileChange::kRemoved:
      return;
    case SettingsFileChange::kUnreadable:
      MessageBeep(MB_ICONEXCLAMATION);
      MessageBox(kNoWindow,
                 "Quorvale cannot read its settings from\r" + Shown(SettingsPath) + ":\rit " +
                     DescribeFileProblem(why) + ".\r\rIt goes on with the settings it has.",
                 "Quorvale", MB_OK | MB_ICONEXCLAMATION);
      return;
    case SettingsFileChange::kChanged: {
      // Kept before LoadSettings overwrites them, so that ApplyLoadedSettings can compare.
      const std::int16_t x = Settings.IconXPos, y = Settings.IconYPos;
      LoadSettings();
      TellIfSettingsRefused();
      ApplyLoadedSettings(x, y);
      return;
    }
  }
}

void TellIfSettingsRefused() {
  const std::vector<std::string>& refused = LastLoadRefusals();
  if (refused.empty()) return;
  // Singular or plural by the number of refused lines.
  std::string text = "Quorvale cannot use " + std::string(refused.size() == 1 ? "this setting" : "these settings") +
                     " of\r" + Shown(SettingsPath) + ":\r";
  for (const std::string& line : refused) text += "\r" + line;
  text += "\r\rMend it in the settings dialog or in the file.";
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(kNoWindow, text, "Quorvale", MB_OK | MB_ICONEXCLAMATION);
}
