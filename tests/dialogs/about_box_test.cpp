// The settings dialog driven as a user would: what "Clear Skies" stores,
// saves and puts in force at once.
#include <cmath>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/about_box.h"
#include "time/local_clock.h"
#include "time/zone_table.h"

namespace {

using AboutBoxTest = DialogTest;

TEST_F(AboutBoxTest, ConfirmingUnchangedWritesTheWholeFileAndChangesNothing) {
  const std::string before = Describe(Settings);
  const std::string zone = TimeZoneLabel.String();
  EXPECT_EQ(Run("AboutBox", AboutBoxProc, {PressEnter()}), 0);
  EXPECT_EQ(Describe(Settings), before);
  EXPECT_EQ(TimeZoneLabel.View(), zone);
  EXPECT_EQ(BackgroundName.View(), "Black");
  EXPECT_EQ(FileText(), kDefaultFileText);
  EXPECT_TRUE(device_.Seen(SeenKind::kMessageBox).empty());
  EXPECT_EQ(TimerPeriod(MainWindow, 0), 60000u);
  EXPECT_FALSE(IsTopmost(MainWindow));
}

TEST_F(AboutBoxTest, InitialisationShowsTheStoredSettings) {
  Settings.IconTitle.Assign("GRS ~N");
  Settings.DST_RB_US = 0;
  Settings.DST_RB_UK = 1;
  Settings.Radio1 = 0;
  Settings.Radio3 = 1;
  Settings.RBNormal = 0;
  Settings.RBReverse = 1;
  Settings.SaveIconPos = 1;
  BackgroundName.Assign("Dark Gray");
  Spy.afterCommand = [](WindowHandle dialog, int id) {
    if (id != IDCANCEL) return;  // look before "Clear Skies"
    EXPECT_EQ(DlgItemText(dialog, kIdIconTitle), "GRS ~N");
    EXPECT_EQ(ComboGetCount(dialog, kIdTimeZoneList), kZoneCount);
    EXPECT_EQ(ComboGetCurSel(dialog, kIdTimeZoneList), kDefaultZoneRow);
    EXPECT_EQ(ComboGetCount(dialog, kIdLongitudeList), 31);
    EXPECT_EQ(ComboItemText(dialog, kIdLongitudeList, 30), "50");
    EXPECT_EQ(ComboGetCurSel(dialog, kIdBackgroundList), 3);
    for (auto [control, marked] : {std::pair{kIdDaylightSaving, 1u}, {kIdDstManual, 0u}, {kIdDstUS, 0u},
                              {kIdDstUK, 1u}, {kIdDstEurope, 0u}, {kIdRealTime, 0u}, {kIdFiveSeconds, 1u},
                              {kIdRotationNormal, 0u}, {kIdRotationReverse, 1u}, {kIdAlwaysOnTop, 0u},
                              {kIdSaveIconPos, 1u}}) {
      EXPECT_EQ(IsDlgButtonChecked(dialog, control), marked) << "control " << control;
    }
  };
  Run("AboutBox", AboutBoxProc, {PressEscape(), PressEnter()});
}

TEST_F(AboutBoxTest, AClearedTitleBecomesTheCountdownTemplate) {
  Settings.IconTitle.Assign("Jupiter");
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, ""), PressEnter()});
  EXPECT_EQ(Settings.IconTitle.View(), "~N");
  EXPECT_EQ(IconTitleIsTemplate, 1);
  EXPECT_NE(FileText().find("IconTitle=~N\n"), std::string::npos);
}

TEST_F(AboutBoxTest, AFixedTitleShowsAtOnce) {
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, "Jupiter"), PressEnter()});
  EXPECT_EQ(Settings.IconTitle.View(), "Jupiter");
  EXPECT_EQ(WindowText(MainWindow), "Jupiter");
}

TEST_F(AboutBoxTest, ATitleIsCutToFiftyNineCharacters) {
  const std::string longTitle(70, 'x');
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, longTitle), PressEnter()});
  EXPECT_EQ(Settings.IconTitle.View(), longTitle.substr(0, 59));
}

TEST_F(AboutBoxTest, TheLongitudeListPreselectsByPrefix) {
  struct Case {
    const char* name;
    std::int32_t stored;
    int selected;           // index in "20".."50", -1 none
    std::int32_t confirmed; // GRSLongitude after "Clear Skies"
  } const cases[] = {
      {"default 35", 35, 15, 35},
      {"5 is the start of 50", 5, 30, 50},
      {"3 is the start of 30", 3, 10, 30},
      {"hand-edited 95 matches nothing and stays", 95, -1, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.GRSLongitude = c.stored;
    int seen = -2;
    Spy.afterCommand = [&seen](WindowHandle dialog, int) { seen = ComboGetCurSel(dialog, kIdLongitudeList); };
    Run("AboutBox", AboutBoxProc, {PressEnter()});
    EXPECT_EQ(seen, c.selected);
    EXPECT_EQ(Settings.GRSLongitude, c.confirmed);
    EXPECT_NE(FileText().find("GRSLongitude=" + std::to_string(c.confirmed) + "\n"), std::string::npos);
  }
}

TEST_F(AboutBoxTest, ChoosingALongitudeStoresIt) {
  Run("AboutBox", AboutBoxProc, {Choose(kIdLongitudeList, 0), PressEnter()});
  EXPECT_EQ(Settings.GRSLongitude, 20);
}

TEST_F(AboutBoxTest, TheIntervalRadiosArmTheTimer) {
  struct Case {
    int radio;
    std::uint32_t periodMs;
  } const cases[] = {
      {kIdOneSecond, 1000}, {kIdFiveSeconds, 5000}, {kIdTenSeconds, 10000}, {kIdRealTime, 60000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    Run("AboutBox", AboutBoxProc, {Click(c.radio), PressEnter()});
    EXPECT_EQ(TimerPeriod(MainWindow, 0), c.periodMs);
    EXPECT_EQ(UpdateIntervalSeconds * 1000, static_cast<int>(c.periodMs));
  }
}

TEST_F(AboutBoxTest, NoIntervalChosenNeverArmsAZeroTimer) {
  Settings.Radio1 = 0;  // a hand-edited file with all four interval flags clear
  UpdateIntervalSeconds = 0;
  Run("AboutBox", AboutBoxProc, {PressEnter()});
  EXPECT_EQ(Settings.Radio1 + Settings.Radio2 + Settings.Radio3 + Settings.Radio4, 0);
  EXPECT_TRUE(TimerExists(MainWindow, 0));
  EXPECT_EQ(TimerPeriod(MainWindow, 0), 60000u);
}

TEST_F(AboutBoxTest, AlwaysOnTopTakesEffectAtOnceBothWays) {
  Run("AboutBox", AboutBoxProc, {Click(kIdAlwaysOnTop), PressEnter()});
  EXPECT_EQ(Settings.AlwaysOnTop, 1);
  EXPECT_TRUE(IsTopmost(MainWindow));
  Run("AboutBox", AboutBoxProc, {Click(kIdAlwaysOnTop), PressEnter()});
  EXPECT_EQ(Settings.AlwaysOnTop, 0);
  EXPECT_FALSE(IsTopmost(MainWindow));
}

TEST_F(AboutBoxTest, AnotherZoneChangesTheTransitTimesAtOnce) {
  // Eastern time with US summer time is UT-4; Central European with it UT+2.
  constexpr int kCentralEurope = 13;
  ASSERT_EQ(LocalClock.zoneOffsetHours, 4.0);
  ASSERT_GE(TransitTable[0], 0);
  const std::int32_t before = TransitTable[0];
  const std::string beforeText = TransitListText.String();
  Run("AboutBox", AboutBoxProc, {Choose(kIdTimeZoneList, kCentralEurope), PressEnter()});
  EXPECT_EQ(Settings.TimeZoneSelection, kCentralEurope);
  EXPECT_EQ(TimeZoneLabel.View(), ZoneTable[kCentralEurope].label);
  EXPECT_EQ(LocalClock.zoneOffsetHours, -2.0);
  ASSERT_GE(TransitTable[0], 0);
  EXPECT_NE(TransitListText.String(), beforeText);
  // The same transits seen six hours later on the local clock: the first one
  // lies a whole number of spot rotations (9 h 55.6 min) from the old one + 360.
  constexpr double kRotationMinutes = 595.67;
  const double apart = std::fmod(TransitTable[0] - before - 360 + 10 * kRotationMinutes, kRotationMinutes);
  EXPECT_LE(std::min(apart, kRotationMinutes - apart), 1.5) << before << " -> " << TransitTable[0];
}

TEST_F(AboutBoxTest, AHandEditedZoneOrBackgroundMatchingNoEntryIsKept) {
  TimeZoneLabel.Assign("nowhere");
  Settings.TimeZoneSelection = 7;
  BackgroundName.Assign("Plaid");
  Settings.BackgroundSelection = 4;
  Run("AboutBox", AboutBoxProc, {PressEnter()});
  EXPECT_EQ(Settings.TimeZoneSelection, 7);
  EXPECT_EQ(TimeZoneLabel.View(), "nowhere");
  EXPECT_EQ(Settings.BackgroundSelection, 4);
  EXPECT_EQ(BackgroundName.View(), "Plaid");
}

TEST_F(AboutBoxTest, AReadOnlyFileIsReportedOnceAfterTheDialogEndedAndTheSettingsStillApply) {
  MakeFileReadOnly();
  const std::string before = FileText();
  Run("AboutBox", AboutBoxProc, {Click(kIdOneSecond), Click(kIdAlwaysOnTop), PressEnter()});

  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kReadOnlyMessage);
  EXPECT_EQ(boxes[0].caption, "Quorvale");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].window, kNoWindow);
  const auto beeps = device_.Seen(SeenKind::kBeep);
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].flags, MB_OK);
  EXPECT_EQ(device_.dialogOpenAtMessageBox, std::vector<bool>{false});

  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Settings.Radio2, 1);
  EXPECT_EQ(TimerPeriod(MainWindow, 0), 1000u);
  EXPECT_TRUE(IsTopmost(MainWindow));
}

TEST_F(AboutBoxTest, EscapeIsIgnored) {
  bool openAfterEscape = false;
  Spy.afterCommand = [&openAfterEscape](WindowHandle dialog, int id) {
    if (id == IDCANCEL) openAfterEscape = IsDialogOpen(dialog);
  };
  Run("AboutBox", AboutBoxProc, {PressEscape(), Click(kIdTenSeconds), PressEnter()});
  EXPECT_TRUE(openAfterEscape);
  EXPECT_FALSE(Handled(IDCANCEL));
  EXPECT_FALSE(Handled(kIdTenSeconds));
  EXPECT_TRUE(Handled(kIdClearSkies));
  EXPECT_EQ(Settings.Radio4, 1);
  EXPECT_EQ(device_.Seen(SeenKind::kDialogClosed).size(), 1u);
}

}  // namespace
