// A test of a dialog: its own folder for the settings file, the clock at a
// fixed local moment, a fresh window layer with the headless device, and a
// main window (with a tiny procedure of the test's own) as the dialogs' owner.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "display/mark_pens.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/dialog.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_driver.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "settings/settings.h"
#include "settings/settings_fixture.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"
#include "shell/shell_state.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/transit_table.h"

// The headless device, also noting whether a dialog was still open (not yet
// ended) whenever a message box was shown.
class WatchingDevice : public HeadlessDevice {
 public:
  WatchingDevice() : HeadlessDevice(HeadlessOutput::kQuiet, HeadlessRecording::kSeenAndFrames) {}
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) override {
    lastDialog = dialog;
    HeadlessDevice::OpenDialog(dialog, dialogTemplate, owner);
  }
  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned flags) override {
    dialogOpenAtMessageBox.push_back(IsDialogOpen(lastDialog));
    return HeadlessDevice::ShowMessageBox(owner, text, caption, flags);
  }

  WindowHandle lastDialog = kNoWindow;
  std::vector<bool> dialogOpenAtMessageBox;
};

// Sits between the layer and a dialog procedure: notes each command, whether
// the procedure handled it, and lets a test look at the controls right after.
struct ProcedureSpy {
  DialogProcedure inner = nullptr;
  std::vector<std::pair<MessageParam, bool>> commands;  // (control id, handled)
  std::function<void(WindowHandle dialog, int id)> afterCommand;
};
inline ProcedureSpy Spy;

inline bool SpyingProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  const bool handled = Spy.inner(dialog, message, wParam, lParam);
  if (message == WM_COMMAND) {
    Spy.commands.emplace_back(wParam, handled);
    if (Spy.afterCommand) Spy.afterCommand(dialog, static_cast<int>(wParam));
  }
  return handled;
}

inline MessageResult TestMainWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                        MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowLayer();
    SetDevice(&device_);
    ResetSettingsRecord();
    ResetRefreshState();
    ResetTransitTable();
    SettingsPath = folder_.Path("QUORVALE.INI");
    UseVirtualClock(LocalMoment(1994, 7, 16, 12));  // inside the daylight-saving tables
    RegisterIconResources();
    RegisterDialogTemplates();
    LoadSettings();  // no file yet: the defaults

    AppInstance = 1;
    ASSERT_TRUE(RegisterClass(WindowClass{"QuorvaleDialogTest", 0, TestMainWindowProc, AppInstance}));
    MainWindow = CreateWindow("QuorvaleDialogTest", "", WS_OVERLAPPED | WS_MINIMIZE | WS_VISIBLE, 100, 100,
                              300, 200, kNoWindow, AppInstance);
    ASSERT_NE(MainWindow, kNoWindow);
    SetTimer(MainWindow, 0, static_cast<std::uint32_t>(UpdateIntervalSeconds) * 1000u);
    CreateMarkPens();
    Refresh();
    Spy = ProcedureSpy{};
  }

  void TearDown() override {
    chmod(SettingsPath.c_str(), 0644);
    DeleteMarkPens();
    MainWindow = kNoWindow;
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
    Spy = ProcedureSpy{};
  }

  // Runs the dialog with the script as the user's actions, through the spy.
  int Run(std::string_view templateName, DialogProcedure procedure, std::vector<DialogStep> steps) {
    ScriptDialog(device_, templateName, std::move(steps));
    Spy.inner = procedure;
    return DialogBox(AppInstance, templateName, MainWindow, SpyingProc);
  }

  std::string FileText() const { return ReadFileBytes(SettingsPath); }
  void MakeFileReadOnly() const {
    ASSERT_EQ(SaveSettings(), 0);
    ASSERT_EQ(chmod(SettingsPath.c_str(), 0444), 0);
  }
  // Was the command of the control reported handled?
  static bool Handled(int id) {
    for (const auto& [command, handled] : Spy.commands) {
      if (command == static_cast<MessageParam>(id)) return handled;
    }
    ADD_FAILURE() << "no command from control " << id;
    return false;
  }

  TimeZoneGuard zone_{"UTC"};
  TempFolder folder_;
  WatchingDevice device_;
};

// What the user is told when the settings file cannot be written.
inline const char* const kReadOnlyMessage = "Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved";
