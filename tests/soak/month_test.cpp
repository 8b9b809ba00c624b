// A month of minute ticks in virtual time, with the headless device set up as
// the program sets it up (it keeps no record of what it showed): the
// terminal's full-screen view on a pseudo-terminal with the icon, the same
// with the status page open all month, and the lines printed on a pipe. The
// heap at the end of the month holds no more than it held in the first week.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/files/clock.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_driver.h"
#include "platform/windows/window.h"
#include "settings/settings.h"
#include "settings/temp_folder.h"
#include "ephemeris/refresh.h"
#include "shell/shell_state.h"
#include "shell/start.h"
#include "support/heap_in_use.h"
#include "support/program_folder.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/transit_table.h"

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;
constexpr std::int64_t kDayMs = 24 * kHourMs;
constexpr int kDays = 31;

// Standard input and output on a pseudo-terminal of 24 rows by 80 columns
// (or standard output on /dev/null) while the object lives; what the program
// writes to the terminal is read and counted by a thread of its own, as a
// terminal would.
class StandardStreams {
 public:
  explicit StandardStreams(bool terminal) {
    std::fflush(stdout);
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    if (terminal) {
      winsize size{};
      size.ws_row = 24;
      size.ws_col = 80;
      if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      drain_ = std::thread([this] {
        char buffer[4096];
        for (;;) {
          const ssize_t got = read(master_, buffer, sizeof buffer);
          if (got <= 0) break;
          written_ += static_cast<std::size_t>(got);
        }
      });
    } else {
      const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
      dup2(null, STDOUT_FILENO);
      close(null);
    }
    ready_ = true;
  }
  ~StandardStreams() {
    std::fflush(stdout);
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    close(savedIn_);
    close(savedOut_);
    if (slave_ >= 0) close(slave_);  // the last end of the terminal: the thread's read ends
    if (drain_.joinable()) drain_.join();
    if (master_ >= 0) close(master_);
  }
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  bool Ready() const { return ready_; }
  std::size_t BytesWritten() const { return written_; }

 private:
  int savedIn_ = -1, savedOut_ = -1, master_ = -1, slave_ = -1;
  std::thread drain_;
  std::atomic<std::size_t> written_{0};
  bool ready_ = false;
};

// The program's own device, noting the heap each time the program goes idle:
// the most it held in the week after the first day, and what it holds at the
// end of the month. Buffers grow to the longest line or list they have met,
// and a week meets nearly all of them; what grows with every refresh shows
// at the end of the month.
class MonthDevice : public HeadlessDevice {
 public:
  explicit MonthDevice(HeadlessOutput output) : HeadlessDevice(output) {}

  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override {
    const std::int64_t elapsed = ReadMonotonicMilliseconds() - startMs;
    if (elapsed >= kDayMs && elapsed < kWeekEndMs) {
      const std::size_t heap = HeapInUse();
      if (!heapInFirstWeek || heap > *heapInFirstWeek) heapInFirstWeek = heap;
    }
    if (elapsed >= kDays * kDayMs - kHourMs) heapAtEnd = HeapInUse();
    return HeadlessDevice::WaitForEvents(timeoutMs, events);
  }

  static constexpr std::int64_t kWeekEndMs = 8 * kDayMs;
  std::int64_t startMs = 0;
  std::optional<std::size_t> heapInFirstWeek, heapAtEnd;
};

struct MonthCase {
  const char* name;
  HeadlessOutput output;
  bool statusPage;  // restored at the start and left open all month
  friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }
};

const MonthCase kMonthCases[] = {
    {"TerminalIcon", HeadlessOutput::kTerminal, false},
    {"TerminalStatusPage", HeadlessOutput::kTerminal, true},
    {"Lines", HeadlessOutput::kLines, false},
};

class MonthTest : public ::testing::TestWithParam<MonthCase> {
 protected:
  void TearDown() override {
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
  }

  TimeZoneGuard zone_{"America/New_York"};
  TempFolder folder_;
  ProgramFolderGuard inFolder_{folder_.Path()};
};

TEST_P(MonthTest, AMonthOfTicksLeavesTheHeapAsInTheFirstWeek) {
  const MonthCase& c = GetParam();
  // The page refreshes every ten minutes (a hand-edited interval), so that
  // the month stays quick; what could grow grows per refresh, and a month
  // still has thousands of them.
  std::ofstream(folder_.Path("QUORVALE.INI"))
      << "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nRestoredUpdateInterval=600\n";
  const char* term = std::getenv("TERM");
  const std::optional<std::string> savedTerm = term ? std::optional<std::string>(term) : std::nullopt;
  setenv("TERM", "xterm-256color", 1);
  ResetSettingsRecord();
  ResetRefreshState();
  ResetTransitTable();
  ResetShellState();
  ResetWindowLayer();
  UseVirtualClock(LocalMoment(2026, 11, 1, 0, 0, 30));

  std::optional<std::size_t> heapInFirstWeek, heapAtEnd;
  std::size_t written = 0;
  {
    StandardStreams streams(c.output == HeadlessOutput::kTerminal);
    ASSERT_TRUE(streams.Ready());
    MonthDevice device(c.output);
    device.startMs = ReadMonotonicMilliseconds();
    SetDevice(&device);
    if (c.statusPage) DoubleClickIcon(device, kMinuteMs / 2);
    EndSession(device, kDays * kDayMs);
    const int code = RunQuorvale(1);
    ResetWindowLayer();
    SetDevice(nullptr);
    EXPECT_EQ(code, 0);
    heapInFirstWeek = device.heapInFirstWeek;
    heapAtEnd = device.heapAtEnd;
    written = streams.BytesWritten();
  }
  if (savedTerm) {
    setenv("TERM", savedTerm->c_str(), 1);
  } else {
    unsetenv("TERM");
  }

  if (c.output == HeadlessOutput::kTerminal) {
    EXPECT_GT(written, 0u) << "nothing reached the terminal";
  }
  ASSERT_TRUE(heapInFirstWeek && heapAtEnd);
  std::printf("%s: heap at most %zu bytes in days 2 to 8, %zu after %d days\n", c.name, *heapInFirstWeek,
              *heapAtEnd, kDays);
  EXPECT_LE(*heapAtEnd, *heapInFirstWeek + 4 * 1024) << "the heap grew";
}

INSTANTIATE_TEST_SUITE_P(Month, MonthTest, ::testing::ValuesIn(kMonthCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
