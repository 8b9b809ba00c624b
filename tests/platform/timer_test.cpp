#include "platform/windows/timer.h"

#include <gtest/gtest.h>

#include <utility>

#include "layer_fixture.h"

namespace {

using Timers = LayerTest;

// Runs the loop, dispatching everything, until virtual time reaches `untilMs`
// from the start; returns (milliseconds after the start, timer id) of each tick.
std::vector<std::pair<std::int64_t, std::uint32_t>> TicksUntil(std::int64_t startMs, std::int64_t untilMs) {
  std::vector<std::pair<std::int64_t, std::uint32_t>> ticks;
  Message message;
  while (ReadMonotonicMilliseconds() - startMs <= untilMs && GetMessage(message)) {
    const std::int64_t at = ReadMonotonicMilliseconds() - startMs;
    if (at > untilMs) break;
    if (message.message == WM_TIMER) ticks.emplace_back(at, message.wParam);
    DispatchMessage(message);
  }
  return ticks;
}

TEST_F(Timers, TicksComeInOrderOfDueTimeOlderTimerFirstOnATie) {
  const WindowHandle window = CreateIconWindow();
  const std::int64_t start = Now();
  EXPECT_EQ(SetTimer(window, 0, 1000), 1u);  // id 0 still reports success
  EXPECT_EQ(SetTimer(window, 7, 1500), 7u);
  const auto ticks = TicksUntil(start, 3000);
  const std::vector<std::pair<std::int64_t, std::uint32_t>> expected = {
      {1000, 0}, {1500, 7}, {2000, 0}, {3000, 0}, {3000, 7}};
  EXPECT_EQ(ticks, expected);
}

TEST_F(Timers, ANewPeriodStartsFromNowAndAKilledTimerIsSilent) {
  const WindowHandle window = CreateIconWindow();
  const std::int64_t start = Now();
  SetTimer(window, 0, 60000);
  AdvanceVirtualClock(10000);
  SetTimer(window, 0, 1000);  // the size change of the program: same id, new period
  EXPECT_EQ(TimerPeriod(window, 0), 1000u);
  auto ticks = TicksUntil(start, 12000);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].first, 11000);
  EXPECT_EQ(ticks[1].first, 12000);

  AdvanceVirtualClock(1000);  // a tick is due
  EXPECT_TRUE(KillTimer(window, 0));
  EXPECT_FALSE(KillTimer(window, 0));
  Message message;
  EXPECT_FALSE(PeekMessage(message, true));  // the due tick went with the timer
  EXPECT_FALSE(TimerExists(window, 0));
}

TEST_F(Timers, ATimerNeverHasTwoTicksWaiting) {
  const WindowHandle window = CreateIconWindow();
  SetTimer(window, 3, 1000);
  AdvanceVirtualClock(5500);  // the program was busy for five periods
  Message message;
  ASSERT_TRUE(PeekMessage(message, true));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_FALSE(PeekMessage(message, true));
  // The rhythm goes on from now, without a burst.
  const std::int64_t start = Now();
  const auto ticks = TicksUntil(start, 2000);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].first, 1000);
}

TEST_F(Timers, APeriodOfZeroRunsAtTheMinimumAndNeverSpins) {
  const WindowHandle window = CreateIconWindow();
  const std::int64_t start = Now();
  SetTimer(window, 1, 0);
  EXPECT_EQ(TimerPeriod(window, 1), kMinimumTimerPeriodMs);
  const auto ticks = TicksUntil(start, 1000);
  EXPECT_EQ(ticks.size(), 1000u / kMinimumTimerPeriodMs);
  EXPECT_EQ(ticks.front().first, static_cast<std::int64_t>(kMinimumTimerPeriodMs));
}

TEST_F(Timers, SettingTheWallClockMovesNoTimer) {
  const WindowHandle window = CreateIconWindow();
  const std::int64_t start = Now();
  SetTimer(window, 0, 60000);
  SetSystemTime(device_, 30000, kStart - 86400);  // a day back, half-way to the tick
  const auto ticks = TicksUntil(start, 60000);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].first, 60000);
  ASSERT_EQ(Logged(WM_TIMECHANGE).size(), 1u);
  EXPECT_EQ(Logged(WM_TIMECHANGE)[0].atMs - start, 30000);
  // The wall clock went back a day at 30 s and has run on since.
  EXPECT_EQ(ReadCalendarTime(), kStart - 86400 + (Now() - start) / 1000 - 30);
}

TEST_F(Timers, ADayOfMinuteTicksRunsInVirtualTime) {
  const WindowHandle window = CreateIconWindow();
  const std::int64_t start = Now();
  SetTimer(window, 0, 60000);
  EndSession(device_, 86400000 + 1);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(Logged(WM_TIMER).size(), 1440u);
  EXPECT_EQ(Logged(WM_TIMER).back().atMs - start, 86400000);
  EXPECT_EQ(ReadCalendarTime(), kStart + 86400);
}

TEST_F(Timers, TimersBelongToLiveWindows) {
  EXPECT_EQ(SetTimer(kNoWindow, 0, 1000), 0u);
  const WindowHandle window = CreateIconWindow();
  SetTimer(window, 0, 1000);
  DestroyWindow(window);
  EXPECT_FALSE(TimerExists(window, 0));
  EXPECT_EQ(SetTimer(window, 0, 1000), 0u);
}

}  // namespace
