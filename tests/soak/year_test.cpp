// A year in virtual time: the program runs on the headless backend from
// September 1994 through August 1995 at one-minute ticks, through both
// daylight-saving changes, with the system clock set back a day and three
// hours, the settings dialog confirmed with another spot longitude and the
// window restored for two hours, all in the first month, and the dialog and
// the restored window once more at mid-year. All along the title is one of
// the countdown's forms; every local day gets its own transit table, each of
// its times a true transit of that day; and the heap after the year holds
// what it held after the first month.
//
// The year takes seconds in an optimised build and about a minute in the
// sanitizer build; QUORVALE_SOAK_DAYS (62 or more) chooses another length.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "display/mark_pens.h"
#include "ephemeris/central_meridian.h"
#include "ephemeris/refresh.h"
#include "platform/files/clock.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_driver.h"
#include "platform/files/single_instance.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "settings/settings.h"
#include "settings/temp_folder.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/start.h"
#include "support/heap_in_use.h"
#include "support/program_folder.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;
constexpr std::int64_t kDayMs = 24 * kHourMs;

int SoakDays() {
  const char* days = std::getenv("QUORVALE_SOAK_DAYS");
  return days != nullptr ? std::atoi(days) : 365;
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Reads a whole number without leading zeros at the front of text.
std::optional<int> TakeNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || (digits > 1 && text[0] == '0')) return std::nullopt;
  const int value = std::stoi(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  return value;
}

bool Take(std::string_view& text, std::string_view piece) {
  if (text.substr(0, piece.size()) != piece) return false;
  text.remove_prefix(piece.size());
  return true;
}

// "Next Transit in 1 hour, 58 min", "Last Transit: 6 minutes ago",
// "GRS Meridian Crossing" and the like.
bool IsCountdown(std::string_view title) {
  if (title == "GRS Meridian Crossing") return true;
  const bool last = Take(title, "Last Transit: ");
  if (!last && !Take(title, "Next Transit in ")) return false;
  if (last && !(title.size() >= 4 && title.substr(title.size() - 4) == " ago")) return false;
  if (last) title.remove_suffix(4);
  const std::optional<int> first = TakeNumber(title);
  if (!first) return false;
  if (title == (*first == 1 ? " minute" : " minutes")) return *first < 60;
  if (!Take(title, *first == 1 ? " hour" : " hours")) return false;
  if (title.empty()) return true;
  if (!Take(title, ", ")) return false;
  const std::optional<int> minutes = TakeNumber(title);
  return minutes && *minutes > 0 && *minutes < 60 && title == " min";
}

// How far the spot is from the central meridian at a local moment, degrees
// (0 at a transit), for the zone offset given.
double DegreesFromMeridian(const std::tm& date, int minuteOfDay, double zoneOffsetHours) {
  const double jd = JulianDay(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
                              minuteOfDay / 60.0 + zoneOffsetHours);
  const double d = EvaluateCentralMeridian(jd, Settings.GRSLongitude).degreesToTransit;
  return std::min(std::fabs(d), std::fabs(360 - d));
}

// The headless device, checking the program each time it goes idle and then
// forgetting what it recorded, so that the record does not grow for a year.
class SoakDevice : public HeadlessDevice {
 public:
  SoakDevice() : HeadlessDevice(HeadlessOutput::kQuiet, HeadlessRecording::kSeen) {}
  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override {
    if (MainWindow != kNoWindow) Check();
    return HeadlessDevice::WaitForEvents(timeoutMs, events);
  }

  std::int64_t startMs = 0;
  int titles = 0;
  std::vector<std::string> badTitles;
  // Days whose table was checked: (year * 1000 + day of the year) * 1000 +
  // spot longitude. Room for all of them from the start, so that the test's
  // own records do not count as growth.
  std::vector<std::int64_t> daysChecked;
  std::vector<std::string> badTables;
  void Reserve() {
    daysChecked.reserve(2000);
    badTitles.reserve(10);
    badTables.reserve(10);
  }
  std::optional<std::size_t> heapAfterMonth, heapAtEnd;
  std::size_t residentAfterMonth = 0, residentAtEnd = 0;
  int endDay = 365;

 private:
  void Check() {
    for (const SeenItem& item : Seen(SeenKind::kTitle)) {
      ++titles;
      if (!IsCountdown(item.text) && badTitles.size() < 10) badTitles.push_back(item.text);
    }
    ClearRecord();
    CheckTable();
    const std::int64_t elapsed = ReadMonotonicMilliseconds() - startMs;
    if (!heapAfterMonth && elapsed >= 31 * kDayMs - kHourMs) {
      heapAfterMonth = HeapInUse();
      residentAfterMonth = ResidentBytes();
    }
    if (elapsed >= endDay * kDayMs - kHourMs) {
      heapAtEnd = HeapInUse();
      residentAtEnd = ResidentBytes();
    }
  }

  // Once per local day (and again when the spot longitude changes): the
  // table holds the day's two or three transits in order, each a moment at
  // which the spot stands on the central meridian, one rotation apart, none
  // missing at either end of the day.
  void CheckTable() {
    const std::tm& date = LocalClock.localTm;
    const std::int64_t day = (static_cast<std::int64_t>(date.tm_year + 1900) * 1000 + date.tm_yday) * 1000 +
                              Settings.GRSLongitude;
    if (std::find(daysChecked.rbegin(), daysChecked.rend(), day) != daysChecked.rend()) return;
    daysChecked.push_back(day);
    const auto& t = TransitTable;
    std::string fault;
    int count = 0;
    while (count < 3 && t[count] >= 0) ++count;
    if (count < 2 || t[count] != -1) fault = "not two or three transits";
    for (int k = 0; fault.empty() && k < count; ++k) {
      if (t[k] > 1439 || (k > 0 && std::abs(t[k] - t[k - 1] - 596) > 1)) fault = "times out of order";
      // Within two minutes of the meridian (the table is extrapolated from
      // midnight at a fixed rate and cut to whole minutes); on the day of a
      // clock change its midnight may have the other offset.
      const double off = LocalClock.zoneOffsetHours;
      const double miss = std::min({DegreesFromMeridian(date, t[k], off), DegreesFromMeridian(date, t[k], off - 1),
                                    DegreesFromMeridian(date, t[k], off + 1)});
      if (miss > 1.2) fault = "slot " + std::to_string(k) + " is no transit (" + std::to_string(miss) + " degrees)";
    }
    if (fault.empty() && (t[0] > 597 || t[count - 1] < 1440 - 598)) fault = "a transit is missing";
    if (!fault.empty() && badTables.size() < 10) {
      badTables.push_back(std::to_string(day) + ": " + fault + " [" + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " +
                          std::to_string(t[2]) + " " + std::to_string(t[3]) + "]");
    }
  }
};

class YearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_.Path("QUORVALE.INI")) << "[Quorvale]\nVersionMajor=3\nVersionMinor=7\n";
  }
  void TearDown() override {
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
  }

  TimeZoneGuard zone_{"America/New_York"};
  TempFolder folder_;
  ProgramFolderGuard inFolder_{folder_.Path()};  // the settings file and the lock are this test's
};

TEST_F(YearTest, AYearOfMinuteTicksKeepsTheCountdownTheDailyTablesAndTheMemory) {
  const int days = SoakDays();
  ASSERT_GE(days, 62);
  const std::int64_t start = LocalMoment(1994, 9, 1, 0, 0, 30);
  ResetSettingsRecord();
  ResetRefreshState();
  ResetTransitTable();
  ResetShellState();
  ResetWindowLayer();
  UseVirtualClock(start);
  SoakDevice device;
  device.Reserve();
  device.startMs = ReadMonotonicMilliseconds();
  device.endDay = days;
  SetDevice(&device);

  // In the first month: the clock set back, the settings dialog, the window
  // restored; at mid-year the dialog and the restored window again.
  const std::int64_t backAt = 3 * kDayMs + 14 * kHourMs;
  SetSystemTime(device, backAt, start + backAt / 1000 - 27 * 3600);
  ChooseSystemCommand(device, 8 * kDayMs + 10 * kHourMs, kCommandAboutBox);
  ScriptDialog(device, "AboutBox", {ChooseText(kIdLongitudeList, "40"), PressEnter()});
  DoubleClickIcon(device, 14 * kDayMs + 20 * kHourMs);
  Minimise(device, 14 * kDayMs + 22 * kHourMs);
  const std::int64_t midYear = days * kDayMs / 2;
  ChooseSystemCommand(device, midYear, kCommandAboutBox);
  ScriptDialog(device, "AboutBox", {ChooseText(kIdLongitudeList, "37"), PressEnter()});
  DoubleClickIcon(device, midYear + kDayMs);
  Minimise(device, midYear + kDayMs + 2 * kHourMs);
  EndSession(device, days * kDayMs + kMinuteMs);

  EXPECT_EQ(RunQuorvale(1), 0);
  SetDevice(nullptr);

  EXPECT_EQ(Settings.GRSLongitude, 37) << "the dialogs did not run";
  EXPECT_GE(device.titles, days * 24 * 60 * 9 / 10) << "too few title changes for the ticks";
  EXPECT_TRUE(device.badTitles.empty()) << device.badTitles.front();
  // Every local day once, and the days of the dialogs again with the new
  // longitude.
  EXPECT_GE(device.daysChecked.size(), static_cast<std::size_t>(days));
  EXPECT_TRUE(device.badTables.empty()) << device.badTables.front() << " (" << device.badTables.size() << ")";

  ASSERT_TRUE(device.heapAfterMonth && device.heapAtEnd);
  std::printf("%d days: heap %zu bytes after a month, %zu at the end; resident %zu kB, then %zu kB\n", days,
              *device.heapAfterMonth, *device.heapAtEnd, device.residentAfterMonth / 1024,
              device.residentAtEnd / 1024);
  EXPECT_LE(*device.heapAtEnd, *device.heapAfterMonth + 4 * 1024) << "the heap grew";
#ifndef QUORVALE_TEST_UNDER_ASAN
  // (The sanitizer keeps freed memory aside for a while: its resident size says nothing.)
  EXPECT_LE(device.residentAtEnd, device.residentAfterMonth + 512 * 1024) << "the resident memory grew";
#endif
}

}  // namespace
