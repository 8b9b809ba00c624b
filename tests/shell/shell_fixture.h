// A scenario test of the whole program: its own current folder (where the
// settings file lives) and lock folder, New York's time zone, the virtual
// clock, and the headless device, which also notes what the program showed
// each time it went idle. Each start runs the program's real start-up and
// message loop in-process until it quits.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "ephemeris/refresh.h"
#include "platform/files/clock.h"
#include "platform/windows/device.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_driver.h"
#include "platform/files/single_instance.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "platform/windows/window_panel.h"
#include "settings/settings.h"
#include "settings/temp_folder.h"
#include "support/program_folder.h"
#include "shell/shell_state.h"
#include "shell/start.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

// What the program showed when it had handled everything due at a moment.
struct Moment {
  std::int64_t calendarSeconds = 0;
  std::string title;
  std::array<std::int32_t, 4> table{};
  bool timer = false;
  std::uint32_t periodMs = 0;
  int sizeState = -1;
  bool iconic = false;
  Rect rect{};
  double zoneOffsetHours = 0;
  std::int64_t clockTimestamp = 0;  // the last clock reading of a refresh
  PanelPresence panel = PanelPresence::kNotAsked;
};

class ProbingDevice : public HeadlessDevice {
 public:
  ProbingDevice() : HeadlessDevice(HeadlessOutput::kQuiet, HeadlessRecording::kSeen) {}
  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override {
    if (MainWindow != kNoWindow && IsWindow(MainWindow)) {
      Observe();
      if (checkPictures && IsWindowVisible(MainWindow)) CheckPicture();
    }
    return HeadlessDevice::WaitForEvents(timeoutMs, events);
  }

  std::vector<Moment> moments;
  std::vector<MenuEntry> firstMenu;  // the system menu when the program first went idle
  // With checkPictures, each time the program goes idle its window is painted
  // afresh and compared with what it showed: a picture behind the records
  // counts as stale.
  bool checkPictures = false;
  int pictureChecks = 0;
  int stalePictures = 0;

 private:
  void CheckPicture() {
    const Framebuffer shown = WindowFramebuffer(MainWindow);
    PaintMainWindow(MainWindow);
    ++pictureChecks;
    if (!(WindowFramebuffer(MainWindow) == shown)) ++stalePictures;
  }

  void Observe() {
    Moment m;
    m.calendarSeconds = ReadCalendarTime();
    m.title = std::string(WindowText(MainWindow));
    m.table = TransitTable;
    m.timer = TimerExists(MainWindow, 0);
    m.periodMs = m.timer ? TimerPeriod(MainWindow, 0) : 0;
    m.sizeState = WindowSizeState;
    m.iconic = IsIconic(MainWindow);
    GetWindowRect(MainWindow, m.rect);
    m.zoneOffsetHours = LocalClock.zoneOffsetHours;
    m.clockTimestamp = LocalClock.timestamp;
    m.panel = GetPanelPresence(MainWindow);
    moments.push_back(std::move(m));
    if (!firstMenu.empty()) return;
    const MenuHandle menu = GetSystemMenu(MainWindow, false);
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      MenuEntry entry;
      GetMenuEntry(menu, position, entry);
      firstMenu.push_back(entry);
    }
  }
};

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;

class ShellScenario : public ::testing::Test {
 protected:
  void TearDown() override {
    SetDevice(nullptr);
    UseSystemClock();
  }

  // Starts the program at a local moment, with the user's actions planned
  // beforehand (delays count from the start), and runs it until it quits.
  // The session ends on its own after `backstopMs` should a plan not end it.
  int Start(std::int64_t localStart, const std::function<void(HeadlessDevice&)>& plan = {},
            std::int64_t backstopMs = 3 * 24 * kHour) {
    // A fresh process: every record as at program start.
    ResetSettingsRecord();
    ResetRefreshState();
    ResetTransitTable();
    ResetShellState();
    DeleteMarkPens();
    SetDevice(nullptr);
    device_ = std::make_unique<ProbingDevice>();
    device_->KeepFrames(keepFrames_);
    device_->checkPictures = checkPictures_;
    ResetWindowLayer();
    UseVirtualClock(localStart);
    SetDevice(device_.get());
    if (plan) plan(*device_);
    EndSession(*device_, backstopMs);
    const int code = RunQuorvale(kInstance);
    ResetWindowLayer();
    SetDevice(nullptr);
    return code;
  }

  ProbingDevice& Device() { return *device_; }
  const std::vector<SeenItem>& Seen() const { return device_->Seen(); }
  std::vector<SeenItem> Seen(SeenKind kind) const { return device_->Seen(kind); }
  // The names of the dialogs that opened, in order.
  std::vector<std::string> DialogsOpened() const {
    std::vector<std::string> names;
    for (const SeenItem& item : device_->Seen(SeenKind::kDialogOpened)) names.push_back(item.text);
    return names;
  }
  // What the program showed at the latest clock reading not after
  // `calendarSeconds` (the clock may have been set back on the way).
  const Moment* MomentAt(std::int64_t calendarSeconds) const {
    const Moment* found = nullptr;
    for (const Moment& m : device_->moments) {
      if (m.calendarSeconds <= calendarSeconds &&
          (found == nullptr || m.calendarSeconds >= found->calendarSeconds)) {
        found = &m;
      }
    }
    return found;
  }

  std::string SettingsFile() const { return folder_.Path("QUORVALE.INI"); }
  std::string FileText() const { return ReadFileBytes(SettingsFile()); }
  void WriteSettingsFile(const std::string& text) const { WriteFileBytes(SettingsFile(), text); }

  static constexpr InstanceHandle kInstance = 1;
  TimeZoneGuard zone_{"America/New_York"};
  TempFolder folder_;
  ProgramFolderGuard inFolder_{folder_.Path()};  // the settings file and the lock are this test's
  bool keepFrames_ = false;
  bool checkPictures_ = false;

 private:
  std::unique_ptr<ProbingDevice> device_;
};

// A settings file of the current version that sets the given [Quorvale] keys
// ("Key=value" lines); everything else keeps its default.
inline std::string CurrentSettings(const std::string& quorvaleLines = "") {
  return "[Quorvale]\nVersionMajor=3\nVersionMinor=7\n" + quorvaleLines;
}
