// The settings dialog driven as a user would: what "Clear Skies" stores,
// saves and puts in force at once.
#include <cmath>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/about_box.h"
#include "ephemeris/grs_longitude.h"
#include "time/local_clock.h"
#include "time/zone_table.h"

namespace {

using AboutBoxTest = DialogTest;

// Enter alone confirms: the record, the zone label and the background name stay as they were, yet
// the file ends up holding the whole default text; no message box appears, the timer keeps its
// 60000 ms period and the main window is not made topmost.
TEST_F(AboutBoxTest, ConfirmingUnchangedWritesTheWholeFileAndChangesNothing) {
  // Describe turns the whole record into text, so the comparison catches a change in any field.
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
  // The spy runs after each command sent to the dialog; here it looks only after Escape, which
  // comes before Enter, so the controls are seen as the dialog set them up.
  Spy.afterCommand = [](WindowHandle dialog, int id) {
    if (id != IDCANCEL) return;  // look before "Clear Skies"
    EXPECT_EQ(DlgItemText(dialog, kIdIconTitle), "GRS ~N");
    // The table's zones and, last, the computer's own (a first run's choice).
    EXPECT_EQ(ComboGetCount(dialog, kIdTimeZoneList), kZoneChoiceCount);
    EXPECT_EQ(ComboItemText(dialog, kIdTimeZoneList, kComputerZoneSelection), "Computer's time zone (UTC, +0:00)");
    EXPECT_EQ(ComboGetCurSel(dialog, kIdTimeZoneList), kComputerZoneSelection);
    EXPECT_EQ(ComboGetCount(dialog, kIdLongitudeList), 360);
    EXPECT_EQ(ComboItemText(dialog, kIdLongitudeList, 359), "359");
    // The stored longitude 91 selects the entry "91", at index 91 because the list holds "0" to
    // "359" in order.
    EXPECT_EQ(ComboGetCurSel(dialog, kIdLongitudeList), 91);
    EXPECT_EQ(DlgItemText(dialog, kIdGrsMeasuredOn), "2026-06-01");
    EXPECT_EQ(DlgItemText(dialog, kIdGrsDrift), "1.75");
    // "Dark Gray", assigned above, is entry 3 of the background list.
    EXPECT_EQ(ComboGetCurSel(dialog, kIdBackgroundList), 3);
    // The computer's zone knows its own rules: the daylight-saving controls are greyed.
    for (int rule : {kIdDaylightSaving, kIdDstManual, kIdDstUS, kIdDstUK, kIdDstEurope}) {
      EXPECT_FALSE(IsDlgItemEnabled(dialog, rule)) << rule;
    }
    // The marks follow the record set above: the UK rule, Radio3 as the five-second interval,
    // reversed rotation, icon position saved, not always on top.
    for (auto [control, marked] : {std::pair{kIdDaylightSaving, 1u}, {kIdDstManual, 0u}, {kIdDstUS, 0u},
                              {kIdDstUK, 1u}, {kIdDstEurope, 0u}, {kIdRealTime, 0u}, {kIdFiveSeconds, 1u},
                              {kIdRotationNormal, 0u}, {kIdRotationReverse, 1u}, {kIdAlwaysOnTop, 0u},
                              {kIdSaveIconPos, 1u}}) {
      EXPECT_EQ(IsDlgButtonChecked(dialog, control), marked) << "control " << control;
    }
  };
  // Escape goes first only so the spy can look while the dialog is still open; Enter then closes
  // it.
  Run("AboutBox", AboutBoxProc, {PressEscape(), PressEnter()});
}

TEST_F(AboutBoxTest, AClearedTitleBecomesTheCountdownTemplate) {
  Settings.IconTitle.Assign("Jupiter");
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, ""), PressEnter()});
  // An emptied title is stored as "~N", IconTitleIsTemplate is set, and the same line is written
  // to the file.
  EXPECT_EQ(Settings.IconTitle.View(), "~N");
  EXPECT_EQ(IconTitleIsTemplate, 1);
  EXPECT_NE(FileText().find("IconTitle=~N\n"), std::string::npos);
}

TEST_F(AboutBoxTest, AFixedTitleShowsAtOnce) {
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, "Jupiter"), PressEnter()});
  EXPECT_EQ(Settings.IconTitle.View(), "Jupiter");
  // Confirming alone changes the main window's text; no other call is needed for it to show.
  EXPECT_EQ(WindowText(MainWindow), "Jupiter");
}

TEST_F(AboutBoxTest, ATitleIsCutToFiftyNineCharacters) {
  const std::string longTitle(70, 'x');
  Run("AboutBox", AboutBoxProc, {Type(kIdIconTitle, longTitle), PressEnter()});
  // Of the 70 characters typed, the first 59 are kept.
  EXPECT_EQ(Settings.IconTitle.View(), longTitle.substr(0, 59));
}

// A stored value with no entry, as 400 or -3, leaves the list without a selection (-1), and
// confirming then keeps the stored value instead of taking one from the list.
TEST_F(AboutBoxTest, TheLongitudeListPreselectsByPrefix) {
  struct Case {
    const char* name;
    std::int32_t stored;
    int selected;           // index in "0".."359", -1 none
    std::int32_t confirmed; // GRSLongitude after "Clear Skies"
  } const cases[] = {
      {"the shipped 91", 91, 91, 91},
      {"a stored 95 selects 95", 95, 95, 95},
      {"a single digit", 5, 5, 5},
      {"zero", 0, 0, 0},
      {"hand-edited 400 matches nothing and stays", 400, -1, 400},
      {"hand-edited -3 matches nothing and stays", -3, -1, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.GRSLongitude = c.stored;
    // -2 is neither an index nor -1, so a spy that never ran shows as a failure.
    int seen = -2;
    Spy.afterCommand = [&seen](WindowHandle dialog, int) { seen = ComboGetCurSel(dialog, kIdLongitudeList); };
    Run("AboutBox", AboutBoxProc, {PressEnter()});
    EXPECT_EQ(seen, c.selected);
    EXPECT_EQ(Settings.GRSLongitude, c.confirmed);
    EXPECT_NE(FileText().find("GRSLongitude=" + std::to_string(c.confirmed) + "\n"), std::string::npos);
  }
}

TEST_F(AboutBoxTest, ChoosingALongitudeStoresIt) {
  Run("AboutBox", AboutBoxProc, {Choose(kIdLongitudeList, 102), PressEnter()});
  EXPECT_EQ(Settings.GRSLongitude, 102);
}

TEST_F(AboutBoxTest, TheMeasurementDateAndDriftAreStoredAndTakeEffectAtOnce) {
  Run("AboutBox", AboutBoxProc,
      {Choose(kIdLongitudeList, 80), Type(kIdGrsMeasuredOn, " 1994-01-01 "), Type(kIdGrsDrift, "-0.5"), PressEnter()});
  EXPECT_EQ(Settings.GRSLongitude, 80);
  EXPECT_EQ(Settings.GRSMeasuredOn.View(), "1994-01-01");
  EXPECT_EQ(Settings.GRSDriftPerMonth, -0.5);
  const std::string text = FileText();
  EXPECT_NE(text.find("\nGRSLongitude=80\nGRSMeasuredOn=1994-01-01\nGRSDriftPerMonth=-0.5\n"), std::string::npos)
      << text;
  // 1994-07-16 lies 196 days after the measurement: 80 - 0.5 * 196 / 30.4375.
  EXPECT_NEAR(GrsLongitudeInUse(), 80 - 0.5 * 196 / (365.25 / 12), 1e-9);
  // An empty date and drift make the longitude fixed again.
  Run("AboutBox", AboutBoxProc, {Type(kIdGrsMeasuredOn, ""), Type(kIdGrsDrift, ""), PressEnter()});
  // After both fields are emptied the drift is 0 and the longitude in use is the chosen 80 again,
  // no longer 80 - 0.5 × 196 / 30.4375 ≈ 76.78.
  EXPECT_EQ(Settings.GRSMeasuredOn.View(), "");
  EXPECT_EQ(Settings.GRSDriftPerMonth, 0);
  EXPECT_EQ(GrsLongitudeInUse(), 80);
}

// Each case types one bad value and presses Enter: the dialog must refuse with one message box
// naming the field, then accept the corrected value at the second Enter.
TEST_F(AboutBoxTest, AnUnusableMeasurementKeepsTheDialogOpenNamingTheFieldAndSavesNothing) {
  struct Case {
    const char* name;
    int field;
    const char* typed;
    const char* named;
  } const cases[] = {
      {"no such day", kIdGrsMeasuredOn, "2026-02-30", "Measured on: \"2026-02-30\" is not a date."},
      {"another date form", kIdGrsMeasuredOn, "1.6.2026", "Measured on: \"1.6.2026\" is not a date."},
      {"drift too fast", kIdGrsDrift, "12", "Drift per month: \"12\" is not a number from -10 to 10."},
      {"drift with a comma", kIdGrsDrift, "1,75", "Drift per month: \"1,75\" is not a number from -10 to 10."},
      {"drift not a number", kIdGrsDrift, "fast", "Drift per month: \"fast\" is not a number from -10 to 10."},
      // Emptied beside the other field (the defaults hold 2026-06-01 and 1.75):
      // never taken as a drift of 0, nor a drift without its day.
      {"drift emptied", kIdGrsDrift, " ", "Drift per month: empty."},
      {"date emptied", kIdGrsMeasuredOn, "", "Measured on: empty, but the drift is \"1.75\" per month."},
  };
  // Each case chooses a new longitude (11, 12, ...), so the check at the end proves the second
  // Enter stored this case's choice, not one left from an earlier case.
  int longitude = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the device recorded, so the message-box count covers this case alone.
    device_.ClearRecord();
    ++longitude;
    const std::string settingsBefore = Describe(Settings);
    const std::string fileBefore = FileText();
    int refusals = 0;
    // At the refusal the dialog is still open and neither the record nor the file changed.
    Spy.afterCommand = [&](WindowHandle dialog, int id) {
      // Only an Enter handled while the dialog is still open counts as a refusal; the Enter that
      // is accepted closes it.
      if (id != kIdClearSkies || !IsDialogOpen(dialog)) return;
      ++refusals;
      EXPECT_EQ(Describe(Settings), settingsBefore);
      EXPECT_EQ(FileText(), fileBefore);
    };
    // Enter is refused; the user then puts the field right and confirms.
    const char* fixed = c.field == kIdGrsDrift ? "1.75" : "2026-06-01";
    Run("AboutBox", AboutBoxProc, {Choose(kIdLongitudeList, longitude), Type(c.field, c.typed), PressEnter(),
                                   Type(c.field, fixed), PressEnter()});
    EXPECT_EQ(refusals, 1);
    const auto boxes = device_.Seen(SeenKind::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 is 0 only when the text begins with the expected words, so anything
    // the message adds after them does not matter.
    EXPECT_EQ(boxes[0].text.rfind(c.named, 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "Quorvale");
    EXPECT_EQ(Settings.GRSLongitude, longitude);  // the second attempt stored everything
  }
}

// Records whether the US rule is enabled after each zone choice: table zone 5 enables it, the
// computer's zone disables it, zone 0 enables it again.
TEST_F(AboutBoxTest, ChoosingAZoneGreysOrRestoresTheDaylightSavingControls) {
  std::vector<bool> enabled;
  Spy.afterCommand = [&enabled](WindowHandle dialog, int id) {
    if (id == kIdTimeZoneList) enabled.push_back(IsDlgItemEnabled(dialog, kIdDstUS));
  };
  Run("AboutBox", AboutBoxProc,
      {Choose(kIdTimeZoneList, 5), Choose(kIdTimeZoneList, kComputerZoneSelection), Choose(kIdTimeZoneList, 0),
       PressEnter()});
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Settings.TimeZoneSelection, 0);
  // Greying the controls in between did not clear the US rule the record already held.
  EXPECT_EQ(Settings.DST_RB_US, 1);  // the greyed values were kept
}

// Each interval radio sets both the timer period and UpdateIntervalSeconds: 1 s, 5 s, 10 s, and 60
// s for the real-time choice.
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

// With every interval flag clear, confirming keeps them all clear, yet a timer still exists with
// the 60000 ms period rather than one of 0.
TEST_F(AboutBoxTest, NoIntervalChosenNeverArmsAZeroTimer) {
  Settings.Radio1 = 0;  // a hand-edited file with all four interval flags clear
  UpdateIntervalSeconds = 0;
  Run("AboutBox", AboutBoxProc, {PressEnter()});
  EXPECT_EQ(Settings.Radio1 + Settings.Radio2 + Settings.Radio3 + Settings.Radio4, 0);
  EXPECT_TRUE(TimerExists(MainWindow, 0));
  EXPECT_EQ(TimerPeriod(MainWindow, 0), 60000u);
}

// The same click both sets and clears AlwaysOnTop, and each time the main window's topmost state
// follows at once.
TEST_F(AboutBoxTest, AlwaysOnTopTakesEffectAtOnceBothWays) {
  Run("AboutBox", AboutBoxProc, {Click(kIdAlwaysOnTop), PressEnter()});
  EXPECT_EQ(Settings.AlwaysOnTop, 1);
  EXPECT_TRUE(IsTopmost(MainWindow));
  Run("AboutBox", AboutBoxProc, {Click(kIdAlwaysOnTop), PressEnter()});
  EXPECT_EQ(Settings.AlwaysOnTop, 0);
  EXPECT_FALSE(IsTopmost(MainWindow));
}

// The new zone's offset is stored as -2.0 for UT+2, so LocalClock holds it with the opposite sign.
TEST_F(AboutBoxTest, AnotherZoneChangesTheTransitTimesAtOnce) {
  // The computer's zone is UTC here; Central European with US summer time is UT+2.
  constexpr int kCentralEurope = 13;
  ASSERT_EQ(LocalClock.zoneOffsetHours, 0.0);
  ASSERT_GE(TransitTable[0], 0);
  const std::int32_t before = TransitTable[0];
  const std::string beforeText = TransitListText.String();
  Run("AboutBox", AboutBoxProc, {Choose(kIdTimeZoneList, kCentralEurope), PressEnter()});
  EXPECT_EQ(Settings.TimeZoneSelection, kCentralEurope);
  EXPECT_EQ(TimeZoneLabel.View(), ZoneTable[kCentralEurope].label);
  EXPECT_EQ(LocalClock.zoneOffsetHours, -2.0);
  ASSERT_GE(TransitTable[0], 0);
  EXPECT_NE(TransitListText.String(), beforeText);
  // The same transits seen two hours later on the local clock: the first one
  // lies a whole number of spot rotations (9 h 55.6 min) from the old one + 120.
  constexpr double kRotationMinutes = 595.67;
  // Adding ten rotations keeps the value given to fmod positive for transits less than ten
  // rotations apart; the smaller of the remainder and its complement is the distance to a whole
  // rotation. E.g. old 500, new 24.33: 24.33 - 500 - 120 = -595.67, which is one rotation,
  // distance 0.
  const double apart = std::fmod(TransitTable[0] - before - 120 + 10 * kRotationMinutes, kRotationMinutes);
  EXPECT_LE(std::min(apart, kRotationMinutes - apart), 1.5) << before << " -> " << TransitTable[0];
}

// A zone selection of 7 labelled "nowhere" and a background 4 named "Plaid" match no list entry,
// and confirming keeps all four values as they were.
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

// With the file read-only, the file keeps its text yet the one-second interval and always-on-top
// still take effect; the single message box has no owner window and was shown after the dialog had
// closed, as the lone false in dialogOpenAtMessageBox records, with one MB_OK beep.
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
  // Radio2 is the flag of kIdOneSecond; across these tests Radio1 is real time, Radio3 five
  // seconds and Radio4 ten seconds.
  EXPECT_EQ(Settings.Radio2, 1);
  EXPECT_EQ(TimerPeriod(MainWindow, 0), 1000u);
  EXPECT_TRUE(IsTopmost(MainWindow));
}

// Escape leaves the dialog open and counts as unhandled, and so does the radio click, yet its
// ten-second choice is stored at Enter; the dialog closes exactly once.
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
