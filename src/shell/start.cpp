#include "shell/start.h"

#include <cstdint>
#include <string>

#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "display/status_page.h"
#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/message_loop.h"
#include "platform/paint/paint.h"
#include "platform/files/single_instance.h"
#include "platform/windows/device.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "shell/first_start.h"
#include "shell/main_window.h"
#include "shell/reminders.h"
#include "shell/shell_state.h"
#include "text/cp1252.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

// The exit code of a start refused because Quorvale runs already, or could
// not make sure that it does not.
constexpr int kStartRefused = 1;

constexpr const char* kClassName = "Quorvale";

// The restored window's place and size on the screen.
constexpr int kRestoredLeft = 125;
constexpr int kRestoredTop = 225;
constexpr int kRestoredWidth = kStatusPageWidth;
constexpr int kRestoredHeight = kStatusPageHeight;

// Every start-up failure: the warning sound, a box with OK and no icon, exit code 0.
int ReportStartFailure(WindowHandle owner, const char* text, const char* caption) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(owner, text, caption, MB_OK);
  return 0;
}

// What is left when the program ends: the window (its destruction finds the
// shutdown done, or does it now), the class and the single-instance lock.
void EndProgram(InstanceHandle instance) {
  if (MainWindow != kNoWindow && IsWindow(MainWindow)) {
    const bool quitBefore = ShutDownHasRun();
    DestroyWindow(MainWindow);
    // A shutdown done only now posted a quit nobody is waiting for any more.
    Message leftover;
    while (!quitBefore && PeekMessage(leftover, true) && leftover.message != WM_QUIT) {
    }
  }
  MainWindow = kNoWindow;
  UnregisterClass(kClassName, instance);
  ReleaseSingleInstanceLock();
}

// Without a safe place for the lock a second instance could start unseen.
std::string NoSafeLockText(const LockOutcome& lock) {
  return "Quorvale cannot make sure that it runs only once:\r" + Utf8ToCp1252(lock.path) + "\r" +
         lock.problem + ".\r\rSet XDG_RUNTIME_DIR to a folder of your own\r(mode 0700) and start again.";
}

int RefuseStart(const LockOutcome& lock) {
  if (lock.state == LockOutcome::State::HeldElsewhere) {
    ReportStartFailure(kNoWindow, "Already loaded", "Quorvale: Oops!");
  } else {
    ReportStartFailure(kNoWindow, NoSafeLockText(lock).c_str(), "Quorvale: Error");
  }
  return kStartRefused;
}

void RepaintIfPending() {
  if (!RepaintPending) return;
  RepaintPending = false;
  InvalidateRect(MainWindow, nullptr, false);
  PaintMainWindow(MainWindow);
}

// The message loop. A repaint asked for is done before the next message is
// dispatched; one asked for while a message was handled is also done right
// after it, since the next message may be a whole timer period away and the
// icon would otherwise lag a tick behind its title.
int MainMessageLoop() {
  Message message;
  while (GetMessage(message)) {
    RepaintIfPending();
    TranslateMessage(message);
    DispatchMessage(message);
    RepaintIfPending();
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int RegisterMainClass(InstanceHandle instance) {
  SpotPhase = 1;
  ShownPhase = 0;
  WindowClass windowClass;
  windowClass.className = kClassName;
  windowClass.style = 0;
  windowClass.procedure = MainWindowProc;
  windowClass.instance = instance;
  windowClass.cursor = IDC_UPARROW;
  windowClass.backgroundBrush = GetStockObject(NULL_BRUSH);  // the class erases nothing
  return RegisterClass(windowClass) ? 1 : 0;
}

void CreateMainWindow() {
  if (MainWindow != kNoWindow) return;
  MainWindow = CreateWindow(kClassName, WindowTitle.View(), WS_MINIMIZE | WS_SYSMENU | WS_MINIMIZEBOX,
                            kRestoredLeft, kRestoredTop, kRestoredWidth, kRestoredHeight, kNoWindow,
                            AppInstance);
  if (MainWindow == kNoWindow) return;
  if (Settings.AlwaysOnTop != 0) {
    SetWindowPos(MainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (Settings.SaveIconPos != 0) {
    MoveWindow(MainWindow, Settings.IconXPos, Settings.IconYPos, kIconSize, kIconSize, true);
    NoteIconPlacedFromFile(MainWindow);
  }
}

void ApplyIconScale() { CurrentDevice().SetIconScale(Settings.IconScale); }

int RunQuorvale(InstanceHandle instance) {
  RegisterIconResources();
  RegisterDialogTemplates();

  if (const LockOutcome lock = AcquireSingleInstanceLock(); !lock) return RefuseStart(lock);
  if (RegisterMainClass(instance) == 0) {
    ReleaseSingleInstanceLock();
    return ReportStartFailure(kNoWindow, "Class registration failed", "Quorvale: Error");
  }
  AppInstance = instance;
  MainWindow = kNoWindow;
  ResetShutDown();
  ResetReminders();
  BuildSettingsPath();
  SetMoonScale();
  RunFirstStart();
  if (ShutDownHasRun()) {
    // The session ended while the first-run dialogs were open.
    EndProgram(instance);
    return 0;
  }
  ApplyIconScale();
  ReadLocalClock();
  ResetTransitTable();

  CreateMainWindow();
  if (MainWindow == kNoWindow) {
    EndProgram(instance);
    return ReportStartFailure(kNoWindow, "Couldn't create window", "Quorvale: Error");
  }
  if (SetTimer(MainWindow, kUpdateTimer, TimerPeriodMs(UpdateIntervalSeconds)) == 0) {
    const int code = ReportStartFailure(MainWindow, "No More Timers Available", "Quorvale: Nuts!");
    EndProgram(instance);
    return code;
  }
  CreateMarkPens();
  Refresh();
  // Started shortly before a transit, the user hears of it at once, not a
  // tick later.
  CheckReminders();
  ShowWindow(MainWindow, SW_SHOWMINNOACTIVE);
  NoteIconShown(MainWindow);
  WindowSizeState = 1;
  RepaintPending = true;

  const int code = MainMessageLoop();
  EndProgram(instance);
  return code;
}
