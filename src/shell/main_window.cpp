#include "shell/main_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogs/about_box.h"
#include "dialogs/galisat.h"
#include "dialogs/observing_site.h"
#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/help.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "platform/windows/window_panel.h"
#include "settings/settings.h"
#include "settings/settings_failure.h"
#include "shell/reminders.h"
#include "shell/run_dialog.h"
#include "shell/settings_watch.h"
#include "shell/shell_state.h"
#include "shell/show_in_panel.h"
#include "text/cp1252.h"
#include "text/visible_controls.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "tonight_view/tonight_window.h"

namespace {

bool shutDownDone = false;
bool iconPlacedFromFile = false;
Rect iconPlacement{};  // where start-up placed the icon from the file

// The icon's timer follows the size state: the restored page has its own
// interval, a maximised window none.
void SwitchTimer(WindowHandle window, MessageParam sizeType) {
  KillTimer(window, kUpdateTimer);
  if (sizeType == SIZE_RESTORED) {
    SetTimer(window, kUpdateTimer, TimerPeriodMs(Settings.RestoredUpdateInterval));
  } else if (sizeType == SIZE_MINIMIZED) {
    SetTimer(window, kUpdateTimer, TimerPeriodMs(UpdateIntervalSeconds));
  }
}

MessageResult SystemCommand(WindowHandle window, MessageParam command, MessageLong lParam) {
  switch (command) {
    case kCommandAboutBox:
      RunDialog("AboutBox", AboutBoxProc, window);
      TonightSettingsChanged();
      return 0;
    case kCommandGaliSat:
      RunDialog("GaliSat", GaliSatProc, window);
      return 0;
    case kCommandObservingSite:
      RunDialog("ObservingSite", ObservingSiteProc, window);
      TonightSettingsChanged();
      return 0;
    case kCommandTonight:
      OpenTonightWindow(AppInstance);
      return 0;
    case kCommandHelp:
      WinHelp(window, kHelpFile, HELP_CONTENTS, 0);
      return DefWindowProc(window, WM_SYSCOMMAND, command, lParam);
    default:
      return DefWindowProc(window, WM_SYSCOMMAND, command, lParam);
  }
}

// The icon's position into the settings, unless the icon still stands where
// start-up placed it from the file.
void TakeIconPosition() {
  Rect rect{};
  GetWindowRect(MainWindow, rect);
  if (iconPlacedFromFile && rect.left == iconPlacement.left && rect.top == iconPlacement.top) return;
  Settings.IconXPos = static_cast<std::int16_t>(rect.left);
  Settings.IconYPos = static_cast<std::int16_t>(rect.top);
}

// The words a message box would have shown, on standard error (UTF-8, one
// line of the box per line).
void ReportOnStandardError(const std::string& text) {
  std::string report = Cp1252ToUtf8(text);
  std::replace(report.begin(), report.end(), '\r', '\n');
  report = "quorvale: " + ShowControls(report, true) + "\n";
  std::fputs(report.c_str(), stderr);
}

void TimeChanged() {
  RepaintPending = true;
  UpdateZoneOffset();
  ReadLocalClock();
  ResetTransitTable();
  Refresh();
}

}  // namespace

void RebuildSystemMenu(WindowHandle window) {
  // Positions count from the top as the menu stands at each step.
  const MenuHandle menu = GetSystemMenu(window, false);
  InsertMenu(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, {});
  InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, kCommandAboutBox, "&About Quorvale...");
  DeleteMenu(menu, 4, MF_BYPOSITION);  // Size
  DeleteMenu(menu, 5, MF_BYPOSITION);  // Maximize
  InsertMenu(menu, 2, MF_BYPOSITION | MF_SEPARATOR, 0, {});
  InsertMenu(menu, 2, MF_BYPOSITION | MF_STRING, kCommandGaliSat, "&Galilean Satellites");
  ModifyMenu(menu, 4, MF_BYPOSITION | MF_STRING, GetMenuItemID(menu, 4), "GRS &Transit Times");
  InsertMenu(menu, 5, MF_BYPOSITION | MF_STRING, kCommandHelp, "&Help");
  InsertMenu(menu, 6, MF_BYPOSITION | MF_SEPARATOR, 0, {});
  InsertMenu(menu, 5, MF_BYPOSITION | MF_SEPARATOR, 0, {});
  // The program's own entry beyond the original menu, with the dialogs.
  InsertMenu(menu, 3, MF_BYPOSITION | MF_STRING, kCommandObservingSite, "Observing &Site...");
  InsertMenu(menu, 4, MF_BYPOSITION | MF_STRING, kCommandTonight, "T&onight");
}

void ShutDown(WindowHandle window) {
  // The end of the session may be followed by the window's destruction.
  if (shutDownDone) return;
  shutDownDone = true;
  if (Settings.SaveIconPos != 0) {
    TakeIconPosition();
    // The position alone: what the user edited in the file meanwhile stays.
    if (SaveIconPosition() != 0) ReportOnStandardError(LastSaveFailure().text);
  }
  CloseTonightWindow();
  // The timer stops before the pens go, so no refresh paints without them.
  KillTimer(MainWindow, kUpdateTimer);
  DeleteMarkPens();
  WinHelp(window, kHelpFile, HELP_QUIT, 0);
  PostQuitMessage(0);
}

bool ShutDownHasRun() { return shutDownDone; }

void ResetShutDown() {
  shutDownDone = false;
  iconPlacedFromFile = false;
}

void NoteIconPlacedFromFile(WindowHandle window) {
  iconPlacedFromFile = GetWindowRect(window, iconPlacement);
}

void NoteIconShown(WindowHandle window) {
  if (iconPlacedFromFile) iconPlacedFromFile = GetWindowRect(window, iconPlacement);
}

MessageResult MainWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                             MessageLong lParam) {
  switch (message) {
    case WM_CREATE:
      RebuildSystemMenu(window);
      return 0;
    case WM_DESTROY:
    case WM_ENDSESSION:  // whether or not the session really ends
      ShutDown(window);
      return 0;
    case WM_MOVE:
      RepaintPending = true;
      return 0;
    case WM_SIZE:
      WindowSizeState = static_cast<int>(wParam);
      RepaintPending = true;
      SwitchTimer(window, wParam);
      return 0;
    case WM_ACTIVATE:
      RepaintPending = true;
      Refresh();
      return 0;
    case WM_TIMER:
      Refresh();
      CheckReminders();
      return 0;
    case WM_PAINT:
      PaintMainWindow(window);
      return 0;
    case WM_TIMECHANGE:
      TimeChanged();
      return 0;
    case WM_WININICHANGE:
      SettingsFileTouched();
      return 0;
    case WM_SYSCOMMAND:
      return SystemCommand(window, wParam, lParam);
    case kPanelMessage:
      PanelAnswered(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
