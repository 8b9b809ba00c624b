// One local day in New York at one-minute ticks, in virtual time: the icon's
// countdown at the clock times an observer would look, and the next day's
// transits after midnight.
#include <string>

#include "shell/shell_fixture.h"

namespace {

struct ClockCase {
  int hour;
  int minute;
  const char* title;
};

// 1994-07-16, daylight-saving time: transits at 06:58 and 16:54.
const ClockCase kCountdown[] = {
    {5, 0, "Next Transit in 1 hour, 58 min"},   {6, 58, "GRS Meridian Crossing"},
    {6, 59, "Last Transit: 1 minute ago"},      {7, 0, "Last Transit: 2 minutes ago"},
    {8, 7, "Last Transit: 1 hour, 9 min ago"},  {8, 8, "Next Transit in 8 hours, 46 min"},
    {16, 53, "Next Transit in 1 minute"},       {17, 0, "Last Transit: 6 minutes ago"},
    {23, 59, "Last Transit: 7 hours, 5 min ago"},
};

class SimulatedDay : public ShellScenario {};

TEST_F(SimulatedDay, TheCountdownFollowsTheClockAndTheTableIsRebuiltAfterMidnight) {
  // Zone 5 (EST) with the US rule, Real-Time updates: the defaults.
  WriteSettingsFile(CurrentSettings());
  const std::int64_t start = LocalMoment(1994, 7, 16, 0, 0, 30);
  Start(start, [](HeadlessDevice& d) { EndSession(d, 24 * kHour + 10 * kMinute); });

  const std::int64_t ticks = static_cast<std::int64_t>(Device().moments.size());
  EXPECT_GE(ticks, 24 * 60 + 10);
  for (const ClockCase& c : kCountdown) {
    const Moment* m = MomentAt(LocalMoment(1994, 7, 16, c.hour, c.minute, 59));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ToLocalTime(m->calendarSeconds).tm_min, c.minute) << "no tick in that minute";
    EXPECT_EQ(m->title, c.title) << c.hour << ":" << c.minute;
    EXPECT_EQ(m->table, (std::array<std::int32_t, 4>{418, 1014, -1, -1}));
  }

  // After midnight the next day's transits: one System II rotation (595.7
  // minutes) after the last transit of the 16th.
  const Moment* nextDay = MomentAt(LocalMoment(1994, 7, 17, 0, 5));
  ASSERT_NE(nextDay, nullptr);
  EXPECT_EQ(ToLocalTime(nextDay->calendarSeconds).tm_mday, 17);
  EXPECT_NEAR(nextDay->table[0] + 1440 - 1014, 596, 1);
  EXPECT_GT(nextDay->table[1], nextDay->table[0]);
  EXPECT_EQ(nextDay->title.rfind("Next Transit in ", 0), 0u) << nextDay->title;

  // All day long the title is one of the countdown's forms.
  for (const Moment& m : Device().moments) {
    const bool countdown = m.title.rfind("Next Transit in ", 0) == 0 ||
                           m.title.rfind("Last Transit: ", 0) == 0 || m.title == "GRS Meridian Crossing";
    EXPECT_TRUE(countdown) << m.title;
  }
}

}  // namespace
