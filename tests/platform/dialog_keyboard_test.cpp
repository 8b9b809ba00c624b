/*
 * Checks the layer's keyboard helpers for dialogs: which control Tab reaches, how arrows move
 * within a radio group, how disabled controls are passed by, and how typed letters choose a list
 * entry. Most tests go through InDialog, which stores the checks in the global `checks`, opens the
 * "KeysBox" template modally, and lets CheckingProc run them at WM_INITDIALOG before ending the
 * dialog with 0. One test instead scripts clicks and typing on the fixture's device and watches
 * which WM_COMMAND messages the procedure receives.
 */
#include "platform/dialogs/dialog_keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layer_fixture.h"
#include "platform/dialogs/dialog.h"

namespace {

constexpr int kEdit = 10;
constexpr int kCheck = 11;
constexpr int kRuleManual = 20, kRuleUS = 21, kRuleUK = 22;
constexpr int kList = 30;
constexpr int kRealTime = 31, kOneSecond = 32, kFiveSeconds = 33;
constexpr int kNormal = 40, kReverse = 41;
constexpr int kOk = IDOK;

// Every radio in the template carries the automatic style through this alias.
constexpr std::uint32_t kRadio = kAutomatic;
// Laid out like the settings dialog: a rule group whose first radio is the tab
// stop, a list that starts a group with the interval radios after it (the
// second of them is the stop), and a group with no tab stop at all.
constexpr DialogControl kControls[] = {
    {kEdit, ControlKind::kEdit, "", 0, 0, 50, 8, kGroupStart | kTabStop, ""},
    {kCheck, ControlKind::kCheckBox, "Check", 0, 10, 50, 8, kTabStop | kAutomatic, ""},
    {kRuleManual, ControlKind::kRadioButton, "Manual", 0, 20, 30, 8, kGroupStart | kTabStop | kRadio, ""},
    {kRuleUS, ControlKind::kRadioButton, "US", 30, 20, 30, 8, kRadio, ""},
    {kRuleUK, ControlKind::kRadioButton, "UK", 60, 20, 30, 8, kRadio, ""},
    {kList, ControlKind::kComboDropDownList, "", 0, 30, 30, 40, kGroupStart | kTabStop, ""},
    {kRealTime, ControlKind::kRadioButton, "Real-Time", 0, 40, 30, 8, kTabStop | kRadio, ""},
    {kOneSecond, ControlKind::kRadioButton, "1s", 30, 40, 30, 8, kRadio, ""},
    {kFiveSeconds, ControlKind::kRadioButton, "5s", 60, 40, 30, 8, kRadio, ""},
    {kFixedItem, ControlKind::kStaticText, "Rotation:", 0, 50, 30, 8, 0, ""},
    {kNormal, ControlKind::kRadioButton, "Normal", 0, 60, 30, 8, kGroupStart | kRadio, ""},
    {kReverse, ControlKind::kRadioButton, "Reverse", 30, 60, 30, 8, kRadio, ""},
    {kOk, ControlKind::kDefaultPushButton, "Clear Skies", 0, 70, 40, 12, kGroupStart | kTabStop, ""},
};
// DialogBox finds this template by the name "KeysBox" once AddDialogTemplate has registered it.
constexpr DialogTemplate kTemplate{"KeysBox", 0, 0, 100, 90, "", kDialogPopup | kDialogFrame, "", kControls};

// CheckingProc is a plain function pointer and cannot capture anything, so InDialog hands it the
// checks through this global before it calls DialogBox.
std::function<void(WindowHandle)> checks;

// Every message other than WM_INITDIALOG is left unhandled. At init the checks run and the dialog
// ends with 0, which InDialog asserts as DialogBox's result.
bool CheckingProc(WindowHandle dialog, std::uint32_t message, MessageParam, MessageLong) {
  if (message != WM_INITDIALOG) return false;
  checks(dialog);
  EndDialog(dialog, 0);
  return true;
}

class DialogKeyboard : public LayerTest {
 protected:
  // Runs `body` inside an open dialog whose radios stand as given.
  void InDialog(std::vector<int> checked, std::function<void(WindowHandle)> body) {
    // The radios are marked one id at a time with CheckDlgButton. The program's own CheckDlgButton
    // does not clear a group, so each list here names at most one radio per group.
    checks = [checked, body](WindowHandle dialog) {
      for (const int id : checked) CheckDlgButton(dialog, id, BST_CHECKED);
      body(dialog);
    };
    AddDialogTemplate(&kTemplate);
    const WindowHandle owner = CreateIconWindow();
    ASSERT_EQ(DialogBox(kNoInstance, "KeysBox", owner, CheckingProc), 0);
  }
};

// The stops Tab visits from the first control, until it comes back.
std::vector<int> TabRound(WindowHandle dialog, bool backward) {
  std::vector<int> visited;
  int focus = FirstFocus(dialog);
  // The bound stops the loop even if Tab never comes back to where it started.
  for (int i = 0; i < 12; ++i) {
    visited.push_back(focus);
    focus = NextTabFocus(dialog, focus, backward);
    // The starting control is recorded only once; reaching it again ends the round.
    if (focus == visited.front()) break;
  }
  return visited;
}

TEST_F(DialogKeyboard, TabEntersEachRadioGroupAtItsCheckedRadio) {
  InDialog({kRuleUK, kFiveSeconds, kReverse}, [](WindowHandle dialog) {
    // Each radio group is a single stop, entered at its checked radio (UK, then 5s). The
    // Normal/Reverse group has no tab stop, so neither direction visits it. The backward round
    // runs the same stops in reverse, starting from kEdit.
    EXPECT_EQ(TabRound(dialog, false), (std::vector<int>{kEdit, kCheck, kRuleUK, kList, kFiveSeconds, kOk}));
    EXPECT_EQ(TabRound(dialog, true), (std::vector<int>{kEdit, kOk, kFiveSeconds, kList, kRuleUK, kCheck}));
    // From inside a group Tab goes on to the next stop, not to a neighbour radio.
    EXPECT_EQ(NextTabFocus(dialog, kRuleUS, false), kList);
    // Going backward from inside the interval group skips that group's other radios and lands on
    // kList, the stop just before the group.
    EXPECT_EQ(NextTabFocus(dialog, kOneSecond, true), kList);
  });
}

TEST_F(DialogKeyboard, AGroupWithNothingCheckedIsEnteredAtItsFirstRadio) {
  InDialog({}, [](WindowHandle dialog) {
    // kRealTime is the first radio after the list. With nothing in its group checked, Tab enters
    // the group there.
    EXPECT_EQ(NextTabFocus(dialog, kCheck, false), kRuleManual);
    EXPECT_EQ(NextTabFocus(dialog, kList, false), kRealTime);
  });
}

TEST_F(DialogKeyboard, ArrowsMoveWithinTheGroupWrappingAndNeverLeaveIt) {
  InDialog({kRuleManual}, [](WindowHandle dialog) {
    struct Case {
      const char* name;
      int from, step, expected;
    };
    const Case cases[] = {
        {"right from the first", kRuleManual, +1, kRuleUS},
        {"right from the last wraps", kRuleUK, +1, kRuleManual},
        {"left from the first wraps", kRuleManual, -1, kRuleUK},
        {"the group after a list", kFiveSeconds, +1, kRealTime},
        {"a group without a tab stop", kNormal, +1, kReverse},
        {"the last group wraps too", kReverse, +1, kNormal},
        {"not a radio button", kList, +1, 0},
        {"not a control", 999, +1, 0},
    };
    // The case name is streamed so that a failure shows which case broke.
    for (const Case& c : cases) EXPECT_EQ(NextRadioInGroup(dialog, c.from, c.step), c.expected) << c.name;
  });
}

TEST_F(DialogKeyboard, DisabledControlsArePassedByAndTakeNoClicks) {
  InDialog({kRuleUS}, [](WindowHandle dialog) {
    // As these calls show, EnableDlgItem returns true when the control was enabled before the
    // call. Re-enabling kCheck and the unknown id 999 both return false.
    EXPECT_TRUE(EnableDlgItem(dialog, kCheck, false));
    EXPECT_TRUE(EnableDlgItem(dialog, kRuleUS, false));
    EXPECT_FALSE(IsDlgItemEnabled(dialog, kCheck));
    // The checked radio is disabled: the group is entered at its first enabled one.
    EXPECT_EQ(NextTabFocus(dialog, kEdit, false), kRuleManual);
    // The disabled kRuleUS is stepped over, so the arrow goes from Manual straight to UK.
    EXPECT_EQ(NextRadioInGroup(dialog, kRuleManual, +1), kRuleUK);
    // A whole group disabled is no stop.
    EnableDlgItem(dialog, kRuleManual, false);
    EnableDlgItem(dialog, kRuleUK, false);
    // kCheck is still disabled and the whole rule group is now disabled too, so Tab from kEdit
    // passes both and reaches kList.
    EXPECT_EQ(NextTabFocus(dialog, kEdit, false), kList);
    // Disabling keeps the state, and enabling again brings the control back.
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRuleUS), BST_CHECKED);
    EXPECT_FALSE(EnableDlgItem(dialog, kCheck, true));
    EXPECT_EQ(NextTabFocus(dialog, kEdit, false), kCheck);
    EXPECT_FALSE(EnableDlgItem(dialog, 999, true));
  });
}

TEST_F(DialogKeyboard, AClickOrTypingOnADisabledControlDoesNothing) {
  // The script first clicks and types on controls that the procedure disables at init, then clicks
  // UK and presses Enter.
  ScriptDialog(device_, "KeysBox", {Click(kCheck), Type(kEdit, "typed"), Click(kRuleUK), PressEnter()});
  AddDialogTemplate(&kTemplate);
  const WindowHandle owner = CreateIconWindow();
  // These are static because the capture-less lambda below must convert to a plain procedure
  // pointer. heard is cleared because a static keeps its contents from one run to the next.
  static std::vector<int> heard;
  static unsigned checkState = 0;
  static std::string editText;
  heard.clear();
  const auto proc = [](WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong) {
    if (message == WM_INITDIALOG) {
      EnableDlgItem(dialog, kCheck, false);
      EnableDlgItem(dialog, kEdit, false);
      return true;
    }
    if (message != WM_COMMAND) return false;
    heard.push_back(static_cast<int>(wParam));
    if (static_cast<int>(wParam) == kOk) {
      checkState = IsDlgButtonChecked(dialog, kCheck);
      editText = std::string(DlgItemText(dialog, kEdit));
      EndDialog(dialog, 0);
    }
    return true;
  };
  ASSERT_EQ(DialogBox(kNoInstance, "KeysBox", owner, proc), 0);
  // The clicks on the disabled check box and the typing into the disabled edit produce no
  // WM_COMMAND at all.
  EXPECT_EQ(heard, (std::vector<int>{kRuleUK, kOk}));
  EXPECT_EQ(checkState, BST_UNCHECKED);
  EXPECT_EQ(editText, "");
}

TEST_F(DialogKeyboard, TypingOnAListChoosesByTheCharactersTypedOneAfterAnother) {
  InDialog({}, [](WindowHandle dialog) {
    for (const char* name : {"Black", "Transparent", "White", "Dark Gray", "Gray", "Light Gray", "Grey"}) {
      ComboAddString(dialog, kList, name);
    }
    struct Case {
      const char* name;
      int current;        // the entry shown before the typing
      const char* keys;   // typed one after another
      int expected;       // the entry the last key chooses
      const char* typed;  // what is remembered afterwards
    };
    const Case cases[] = {
        {"one letter, from the shown entry on", 0, "g", 4, "g"},
        {"letters that go on naming an entry", 0, "li", 5, "li"},
        {"without case", 0, "DA", 3, "DA"},
        {"a blank inside an entry's name", 0, "light g", 5, "light g"},
        {"the shown entry itself still begins so", 2, "w", 2, "w"},
        {"the same letter again steps on", 0, "gg", 6, "g"},
        {"and wraps to the top", 0, "ggg", 4, "g"},
        {"a letter no entry continues starts anew", 0, "bw", 2, "w"},
        {"nothing selected: from the top", -1, "d", 3, "d"},
        {"no entry begins so", 0, "x", -1, ""},
    };
    // Each case starts with an empty typed buffer that TypedListEntry updates as keys arrive. For
    // example, "gg" from entry 0 first gives Gray (4) with typed "g". The second g continues no
    // entry, so it steps on to Grey (6) and typed stays "g".
    for (const Case& c : cases) {
      std::string typed;
      int current = c.current;
      int chosen = -1;
      for (const char* key = c.keys; *key != '\0'; ++key) {
        chosen = TypedListEntry(dialog, kList, typed, *key, current);
        // The shown entry changes only on a hit, so a key that chooses nothing (-1) leaves the
        // previous entry as the starting point for the next key.
        if (chosen >= 0) current = chosen;
      }
      EXPECT_EQ(chosen, c.expected) << c.name;
      EXPECT_EQ(typed, c.typed) << c.name;
    }
  });
}

}  // namespace
