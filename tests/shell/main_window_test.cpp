// What the user does with the icon: its system menu, restoring and
// minimising, setting the clock, help, and closing the program.
#include <string>
#include <vector>

#include "platform/dialogs/help.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "shell/shell_fixture.h"

namespace {

// A local moment in New York: read only once the test has set the zone.
std::int64_t SaturdayNoon() { return LocalMoment(1994, 7, 16, 12); }

// Prefixing the text with a newline lets the first line match too, and the pattern needs a newline
// after the line, so a whole line must match: in "A=1\nB=2\n", "B=2" is found but "B=" is not, and
// a last line with no final newline never matches.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Fixture for the icon's tests; it adds only a lookup of what was on show at a given offset from
// the start.
class MainWindowScenario : public ShellScenario {
 protected:
  // The moment the program had settled at `afterMs` from the start.
  const Moment& At(std::int64_t afterMs) {
    // afterMs is cut to whole seconds and added to SaturdayNoon, so At(95 * kSecond) reads the
    // moment settled at noon plus 95 seconds.
    const Moment* m = MomentAt(SaturdayNoon() + afterMs / 1000);
    EXPECT_NE(m, nullptr) << "nothing shown by " << afterMs << " ms";
    // A default Moment is handed back when nothing was shown, so the caller's reference stays
    // valid; the EXPECT above has already recorded the failure.
    static const Moment none;
    return m != nullptr ? *m : none;
  }
};

// The first menu the device recorded is compared entry by entry, each with its position in the
// failure message.
TEST_F(MainWindowScenario, TheSystemMenuHoldsItsSixteenEntries) {
  WriteSettingsFile(CurrentSettings());
  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });

  struct Row {
    std::string text;
    std::uint32_t command;
  };
  // An empty text with command 0 stands for a separator; the custom entries carry the numbers 100
  // to 104, and "GRS &Transit Times" carries SC_RESTORE.
  const std::vector<Row> expected = {
      {"&About Quorvale...", 100}, {"", 0}, {"&Galilean Satellites", 101}, {"Observing &Site...", 103},
      {"T&onight", 104}, {"", 0},
      {"GRS &Transit Times", SC_RESTORE}, {"", 0}, {"&Help", 102}, {"", 0},
      {"&Move", SC_MOVE}, {"Mi&nimize", SC_MINIMIZE}, {"", 0}, {"&Close", SC_CLOSE}, {"", 0},
      {"S&witch To...", SC_TASKLIST}};
  const std::vector<MenuEntry>& menu = Device().firstMenu;
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    // The separator flag must agree with the empty text, so a labelled separator or an unlabelled
    // entry both fail.
    EXPECT_EQ(menu[i].separator, expected[i].text.empty()) << "position " << i;
    EXPECT_EQ(menu[i].text, expected[i].text) << "position " << i;
    EXPECT_EQ(menu[i].command, expected[i].command) << "position " << i;
  }
}

// One timer setting: the [Quorvale] lines to append, and the period expected while iconic and
// while restored.
struct PeriodCase {
  const char* name;
  const char* settings;           // [Quorvale] lines
  std::uint32_t iconicPeriodMs;
  std::uint32_t restoredPeriodMs;
};

class TimerPeriods : public MainWindowScenario, public ::testing::WithParamInterface<PeriodCase> {};

// Timeline: restore at 10 minutes, minimise at 20, maximise at 30, minimise at 40, end at 50; each
// probe falls five minutes after a step, so it reads a settled state.
TEST_P(TimerPeriods, RestoringAndMinimisingSwitchTheTimer) {
  const PeriodCase& c = GetParam();
  WriteSettingsFile(CurrentSettings(c.settings));
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    ChooseMenuEntry(d, 10 * kMinute, "GRS &Transit Times");
    Minimise(d, 20 * kMinute);
    ChooseSystemCommand(d, 30 * kMinute, SC_MAXIMIZE);
    Minimise(d, 40 * kMinute);
    EndSession(d, 50 * kMinute);
  });

  const Moment& started = At(5 * kMinute);
  EXPECT_TRUE(started.iconic);
  // sizeState reads 1 as the icon, 0 restored and 2 maximised in these checks.
  EXPECT_EQ(started.sizeState, 1);
  EXPECT_EQ(started.periodMs, c.iconicPeriodMs);

  const Moment& restored = At(15 * kMinute);
  EXPECT_FALSE(restored.iconic);
  EXPECT_EQ(restored.sizeState, 0);
  EXPECT_TRUE(restored.timer);
  EXPECT_EQ(restored.periodMs, c.restoredPeriodMs);

  const Moment& minimised = At(25 * kMinute);
  EXPECT_EQ(minimised.sizeState, 1);
  EXPECT_EQ(minimised.periodMs, c.iconicPeriodMs);

  const Moment& maximised = At(35 * kMinute);
  EXPECT_EQ(maximised.sizeState, 2);
  // While maximised no timer runs at all.
  EXPECT_FALSE(maximised.timer);

  const Moment& again = At(45 * kMinute);
  EXPECT_EQ(again.sizeState, 1);
  EXPECT_EQ(again.periodMs, c.iconicPeriodMs);
}

// RestoredUpdateInterval is in seconds: 2 gives 2000 ms and 100 gives 100000 ms, while 0 or -3
// fall back to 60000; Radio1=0 alone keeps the 5000 ms restored period.
INSTANTIATE_TEST_SUITE_P(
    Settings, TimerPeriods,
    ::testing::Values(
        PeriodCase{"RealTimeAndFiveSecondsRestored", "", 60000, 5000},
        PeriodCase{"TenSecondAnimation", "Radio1=0\nRadio4=1\nRestoredUpdateInterval=2\n", 10000, 2000},
        PeriodCase{"RestoredAbove65SecondsAsGiven", "RestoredUpdateInterval=100\n", 60000, 100000},
        PeriodCase{"RestoredZeroIsTheDefault", "RestoredUpdateInterval=0\n", 60000, 60000},
        PeriodCase{"RestoredNegativeIsTheDefault", "RestoredUpdateInterval=-3\n", 60000, 60000},
        PeriodCase{"NoIntervalFlagIsTheDefault", "Radio1=0\n", 60000, 5000}),
    [](const auto& row) { return std::string(row.param.name); });

// The clock jumps from a July noon to a January noon 90 seconds in, so New York moves from
// daylight-saving to standard time.
TEST_F(MainWindowScenario, SettingTheClockRedecidesTheZoneAndRebuildsTheDaysTransits) {
  WriteSettingsFile(CurrentSettings());
  const std::int64_t winter = LocalMoment(1994, 1, 15, 12);
  Start(SaturdayNoon(), [winter](HeadlessDevice& d) {
    SetSystemTime(d, 90 * kSecond, winter);
    EndSession(d, 3 * kMinute);
  });
  // Both moments are asserted present before they are copied out below.
  ASSERT_NE(MomentAt(SaturdayNoon() + 60), nullptr);
  ASSERT_NE(MomentAt(winter + 1), nullptr);
  const Moment summer = *MomentAt(SaturdayNoon() + 60);
  const Moment changed = *MomentAt(winter + 1);
  ASSERT_GE(changed.calendarSeconds, winter);
  EXPECT_EQ(summer.zoneOffsetHours, 4);   // daylight-saving time in New York
  EXPECT_EQ(changed.zoneOffsetHours, 5);  // standard time: the zone offset was decided again
  EXPECT_EQ(changed.clockTimestamp, winter);  // refreshed at once, not at the next tick

  // The table is the one a program started on that winter day computes.
  Start(winter, [](HeadlessDevice& d) { EndSession(d, kMinute); });
  ASSERT_FALSE(Device().moments.empty());
  // The first moment of a start on the winter day is the reference table and title.
  const Moment& fresh = Device().moments.front();
  // The tables must differ between seasons, or the equality below would prove nothing.
  EXPECT_NE(summer.table, fresh.table);
  EXPECT_EQ(changed.table, fresh.table);
  EXPECT_EQ(changed.title, fresh.title);
}

// Each activation message, gaining or losing activation, stamps the clock with its own second: 90
// and 100 seconds after noon.
TEST_F(MainWindowScenario, ActivatingTheIconRefreshesAtOnce) {
  WriteSettingsFile(CurrentSettings());
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    Activate(d, 90 * kSecond, true);
    Activate(d, 100 * kSecond, false);
    EndSession(d, 3 * kMinute);
  });
  EXPECT_EQ(At(95 * kSecond).clockTimestamp, SaturdayNoon() + 90);
  EXPECT_EQ(At(105 * kSecond).clockTimestamp, SaturdayNoon() + 100);
}

TEST_F(MainWindowScenario, HelpOpensAtItsContentsAndIsReleasedAtShutdown) {
  WriteSettingsFile(CurrentSettings());
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    ChooseMenuEntry(d, 90 * kSecond, "&Help");
    EndSession(d, 3 * kMinute);
  });
  const std::vector<SeenItem> shown = Seen(SeenKind::kHelp);
  ASSERT_EQ(shown.size(), 1u);
  // text carries the help file name asked for; caption carries the document path it was resolved
  // to, empty if none was found.
  EXPECT_EQ(shown[0].text, "QUORVALE.HLP");
  EXPECT_FALSE(shown[0].caption.empty()) << "the help document was not found";
  EXPECT_EQ(std::filesystem::path(shown[0].caption).filename(), "quorvale.html");
  const std::vector<SeenItem> released = Seen(SeenKind::kHelpQuit);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].text, "QUORVALE.HLP");
  // Help is released on the same window it was opened with.
  EXPECT_EQ(released[0].window, shown[0].window);

  // Help changes nothing else: still the icon, the same timer and title.
  const Moment& before = At(80 * kSecond);
  const Moment& after = At(100 * kSecond);
  EXPECT_TRUE(after.iconic);
  EXPECT_EQ(after.periodMs, before.periodMs);
  EXPECT_EQ(after.title, before.title);
  EXPECT_TRUE(DialogsOpened().empty());
}

TEST_F(MainWindowScenario, TheMenuRunsBothDialogsOverTheIcon) {
  WriteSettingsFile(CurrentSettings());
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    ChooseMenuEntry(d, 90 * kSecond, "&About Quorvale...");
    ChooseMenuEntry(d, 150 * kSecond, "&Galilean Satellites");
    EndSession(d, 4 * kMinute);
  });
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat"}));
  EXPECT_TRUE(HasLine(FileText(), "GRSLongitude=35")) << "confirming saves the settings";
}

struct ShutdownCase {
  const char* name;
  bool saveIconPos;
  // How the program ends, `afterMs` from the start.
  void (*end)(HeadlessDevice& d, std::int64_t afterMs);
};

// Three ways to end: the menu's Close, an ending session, and the message that the session goes
// on.
void CloseFromTheMenu(HeadlessDevice& d, std::int64_t afterMs) { ChooseMenuEntry(d, afterMs, "&Close"); }
void SessionEnds(HeadlessDevice& d, std::int64_t afterMs) { EndSession(d, afterMs); }
// The end-of-session message saying that the session goes on after all.
void SessionGoesOn(HeadlessDevice& d, std::int64_t afterMs) {
  // A WM_ENDSESSION whose wParam is 0 says the session is not ending.
  PostLater(d, afterMs, kNoWindow, WM_ENDSESSION, 0, 0);
}

class Shutdown : public MainWindowScenario, public ::testing::WithParamInterface<ShutdownCase> {};

// The icon is dragged to (500, 600) at 90 seconds and the program ends at 3 minutes.
TEST_P(Shutdown, SavesTheIconPositionOnlyWhenAskedAndRunsOnce) {
  const ShutdownCase& c = GetParam();
  // The trailing comment line checks that a save keeps lines it does not own.
  WriteSettingsFile(CurrentSettings(std::string("SaveIconPos=") + (c.saveIconPos ? "1" : "0") +
                                    "\nIconXPos=300\nIconYPos=400\n; kept as written\n"));
  const std::string before = FileText();
  const int code = Start(SaturdayNoon(), [&c](HeadlessDevice& d) {
    DragTo(d, 90 * kSecond, 500, 600);
    c.end(d, 3 * kMinute);
  });
  EXPECT_EQ(code, 0);

  const Moment& started = At(60 * kSecond);
  if (c.saveIconPos) {
    // Only with SaveIconPos=1 is the icon placed from the file at start.
    EXPECT_EQ(started.rect.left, 300);
    EXPECT_EQ(started.rect.top, 400);
  }
  EXPECT_EQ(At(120 * kSecond).rect.left, 500);

  if (c.saveIconPos) {
    EXPECT_TRUE(HasLine(FileText(), "IconXPos=500")) << FileText();
    EXPECT_TRUE(HasLine(FileText(), "IconYPos=600")) << FileText();
  } else {
    // Without SaveIconPos the file must match byte for byte.
    EXPECT_EQ(FileText(), before);  // not written at shutdown
  }
  // The program ended there and then, once: help released once, pens gone.
  EXPECT_EQ(Device().moments.back().calendarSeconds, SaturdayNoon() + 120);
  EXPECT_EQ(Seen(SeenKind::kHelpQuit).size(), 1u);
  // Every mark pen must be released and reset to kNoObject.
  for (const GdiObject pen : MarkPens) EXPECT_EQ(pen, kNoObject);
}

// Each case's name becomes its test name, through PrintTo and the naming lambda.
INSTANTIATE_TEST_SUITE_P(
    Endings, Shutdown,
    ::testing::Values(ShutdownCase{"CloseWithSavedPosition", true, CloseFromTheMenu},
                      ShutdownCase{"CloseWithoutSavedPosition", false, CloseFromTheMenu},
                      ShutdownCase{"EndOfSessionWithSavedPosition", true, SessionEnds},
                      ShutdownCase{"EndOfSessionWithoutSavedPosition", false, SessionEnds},
                      ShutdownCase{"EndOfSessionThatGoesOn", true, SessionGoesOn}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
