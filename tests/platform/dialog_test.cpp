/*
 * Exercises the modal dialog loop and the control functions on the "TestBox" template.
 * TestDialogProc fills the controls at WM_INITDIALOG and records every WM_COMMAND in the global
 * dialogLog. When it receives the command held in endOn, it ends with 7 and then reads the
 * controls back. The fixture registers the template and a minimized owner window before each test;
 * scripts given to the fixture's device stand for the user's actions. Later tests run their checks
 * from CheckingDialogProc at init, and MirrorDevice replaces the device to compare what it shows
 * with what the layer holds.
 */
#include "platform/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layer_fixture.h"
#include "platform/windows/device.h"
#include "platform/windows/timer.h"

namespace {

// Control ids of the test dialog.
constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kCheck = 12;
constexpr int kRadioA1 = 20, kRadioA2 = 21, kRadioA3 = 22;
constexpr int kRadioB1 = 30, kRadioB2 = 31;

// The icon and the static text share the id kFixedItem, so they cannot be addressed by id and
// MirrorDevice skips them. Group A begins at A1, group B at B1, and the OK button's group start
// closes group B.
constexpr DialogControl kControls[] = {
    {kFixedItem, ControlKind::kIcon, "QUORVALE_ICON", 5, 5, 16, 16, 0, ""},
    {kEdit, ControlKind::kEdit, "", 7, 30, 125, 8, kTabStop | kAutoHorizontalScroll, ""},
    {kList, ControlKind::kComboDropDownList, "", 5, 45, 40, 60, kTabStop | kVerticalScroll, ""},
    {kCheck, ControlKind::kCheckBox, "Check", 5, 60, 50, 8, kTabStop | kAutomatic, "BorCheck"},
    {kRadioA1, ControlKind::kRadioButton, "A1", 5, 70, 30, 8, kGroupStart | kAutomatic, "BorRadio"},
    {kRadioA2, ControlKind::kRadioButton, "A2", 40, 70, 30, 8, kAutomatic, "BorRadio"},
    {kRadioA3, ControlKind::kRadioButton, "A3", 75, 70, 30, 8, kAutomatic, "BorRadio"},
    {kFixedItem, ControlKind::kStaticText, "Between:", 5, 80, 40, 8, 0, ""},
    {kRadioB1, ControlKind::kRadioButton, "B1", 5, 90, 30, 8, kGroupStart | kAutomatic, "BorRadio"},
    {kRadioB2, ControlKind::kRadioButton, "B2", 40, 90, 30, 8, kAutomatic, "BorRadio"},
    {IDOK, ControlKind::kDefaultPushButton, "Clear Skies", 60, 100, 47, 15, kGroupStart | kTabStop, ""},
};
constexpr DialogTemplate kTemplate{"TestBox", 5, 7, 150, 120, "bordlg", kDialogPopup | kDialogFrame, "",
                                   kControls};

// What the dialog procedure saw and did.
struct DialogLog {
  std::vector<std::pair<std::uint32_t, MessageParam>> messages;  // WM_INITDIALOG and WM_COMMAND
  // Control readings taken after EndDialog, in the order TestDialogProc records them.
  std::vector<std::string> steps;
  // Commands other than this one are left unhandled, and the dialog stays open.
  int endOn = IDOK;  // the command that ends the dialog
};
DialogLog dialogLog;

bool TestDialogProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  (void)lParam;
  if (message == WM_INITDIALOG) {
    dialogLog.messages.emplace_back(message, wParam);
    // WithoutAScriptTheDialogIsConfirmedAsItStands expects this starting text to survive
    // unchanged.
    SetDlgItemText(dialog, kEdit, "~N");
    // The list gets 31 entries, "20" through "50", at indexes 0 through 30.
    for (int degrees = 20; degrees <= 50; ++degrees) ComboAddString(dialog, kList, std::to_string(degrees));
    // This selects by prefix, so "5" selects "50", the first entry beginning with 5, at index 30.
    // That is the "selected 30" the tests expect.
    ComboSelectString(dialog, kList, "5");
    // A1 and B2 start marked, which the step readings show as "A100 B01 C0" when nothing is
    // clicked.
    CheckDlgButton(dialog, kRadioA1, 1);
    CheckDlgButton(dialog, kRadioB2, 1);
    return true;
  }
  if (message != WM_COMMAND) return false;
  dialogLog.messages.emplace_back(message, wParam);
  // Escape's IDCANCEL returns false here unless endOn names it, so by default Escape does not
  // close the dialog.
  if (static_cast<int>(wParam) != dialogLog.endOn) return false;
  // DialogBox returns this 7. The lines that follow check that the controls still answer after
  // EndDialog.
  EndDialog(dialog, 7);
  // The procedure goes on after EndDialog; the dialog's controls still answer.
  char text[60];
  GetDlgItemText(dialog, kEdit, text, sizeof text);
  dialogLog.steps.push_back(std::string("after end: ") + text);
  dialogLog.steps.push_back("selected " + std::to_string(ComboGetCurSel(dialog, kList)));
  dialogLog.steps.push_back(std::string("A") + std::to_string(IsDlgButtonChecked(dialog, kRadioA1)) +
                            std::to_string(IsDlgButtonChecked(dialog, kRadioA2)) +
                            std::to_string(IsDlgButtonChecked(dialog, kRadioA3)) + " B" +
                            std::to_string(IsDlgButtonChecked(dialog, kRadioB1)) +
                            std::to_string(IsDlgButtonChecked(dialog, kRadioB2)) + " C" +
                            std::to_string(IsDlgButtonChecked(dialog, kCheck)));
  return true;
}

class Dialog : public LayerTest {
 protected:
  // dialogLog is reset so that no test sees messages from an earlier one. The owner is shown
  // minimized without activation, and TheUsersActionsOnTheOwnerWaitUntilTheDialogCloses relies on
  // it staying iconic.
  void SetUp() override {
    LayerTest::SetUp();
    dialogLog = DialogLog();
    AddDialogTemplate(&kTemplate);
    owner_ = CreateIconWindow();
    ShowWindow(owner_, SW_SHOWMINNOACTIVE);
  }

  int Run() { return DialogBox(kNoInstance, "TestBox", owner_, TestDialogProc); }

  WindowHandle owner_ = kNoWindow;
};

TEST_F(Dialog, EnterEndsTheDialogAndTheProcedureFinishesBeforeDialogBoxReturns) {
  ScriptDialog(device_, "TestBox", {Type(kEdit, "Moons ~M"), PressEnter()});
  EXPECT_EQ(Run(), 7);
  ASSERT_EQ(dialogLog.messages.size(), 3u);
  EXPECT_EQ(dialogLog.messages[0], std::make_pair(WM_INITDIALOG, MessageParam{kEdit}));  // first tab stop
  // Typing into the edit reaches the procedure as a WM_COMMAND carrying the edit's id.
  EXPECT_EQ(dialogLog.messages[1], std::make_pair(WM_COMMAND, MessageParam{kEdit}));
  EXPECT_EQ(dialogLog.messages[2], std::make_pair(WM_COMMAND, MessageParam{IDOK}));
  EXPECT_EQ(dialogLog.steps,
            (std::vector<std::string>{"after end: Moons ~M", "selected 30", "A100 B01 C0"}));
  // The device saw one opening, and its window handle is no longer valid once DialogBox has
  // returned.
  const auto opened = device_.Seen(SeenKind::kDialogOpened);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_FALSE(IsWindow(opened[0].window));  // gone after DialogBox
  EXPECT_EQ(device_.Seen(SeenKind::kDialogClosed).size(), 1u);
}

TEST_F(Dialog, AUsersClickOnARadioButtonClearsOnlyItsOwnGroup) {
  // A3 then A2 leaves only A2 marked in group A, B1 clears B2 without touching group A, and the
  // single click on the check box marks it: "A010 B10 C1".
  ScriptDialog(device_, "TestBox", {Click(kRadioA3), Click(kCheck), Click(kRadioB1), Click(kRadioA2), PressEnter()});
  EXPECT_EQ(Run(), 7);
  EXPECT_EQ(dialogLog.steps.back(), "A010 B10 C1");
  // Every click told the procedure, in order.
  const std::vector<std::pair<std::uint32_t, MessageParam>> commands(dialogLog.messages.begin() + 1,
                                                                     dialogLog.messages.end());
  const std::vector<std::pair<std::uint32_t, MessageParam>> expected = {
      {WM_COMMAND, kRadioA3}, {WM_COMMAND, kCheck}, {WM_COMMAND, kRadioB1}, {WM_COMMAND, kRadioA2},
      {WM_COMMAND, IDOK}};
  EXPECT_EQ(commands, expected);
}

TEST_F(Dialog, EscapeDeliversCancelWhichThisDialogIgnoresUntilEnter) {
  // Escape yields IDCANCEL, which the default procedure ignores; the dialog ends only at Enter, so
  // three messages are logged.
  ScriptDialog(device_, "TestBox", {PressEscape(), PressEnter()});
  EXPECT_EQ(Run(), 7);
  ASSERT_EQ(dialogLog.messages.size(), 3u);
  EXPECT_EQ(dialogLog.messages[1].second, MessageParam{IDCANCEL});

  dialogLog = DialogLog();
  // In the second run the procedure ends on IDCANCEL, so Escape alone closes the dialog with 7.
  dialogLog.endOn = IDCANCEL;
  ScriptDialog(device_, "TestBox", {PressEscape()});
  EXPECT_EQ(Run(), 7);
  EXPECT_EQ(dialogLog.messages.back().second, MessageParam{IDCANCEL});
}

TEST_F(Dialog, TheOwnersTimersKeepFiringWhileTheDialogIsOpen) {
  SetTimer(owner_, 0, 1000);
  const std::int64_t start = Now();
  ScriptDialog(device_, "TestBox", {Wait(5500), PressEnter()});
  EXPECT_EQ(Run(), 7);
  // Over the 5500 ms wait the 1000 ms timer fires five times, and the clock has moved by exactly
  // the scripted wait when DialogBox returns.
  EXPECT_EQ(Logged(WM_TIMER).size(), 5u);
  EXPECT_EQ(Now() - start, 5500);
}

TEST_F(Dialog, WithoutAScriptTheDialogIsConfirmedAsItStands) {
  // The script is empty, yet the dialog still gets IDOK, so the procedure ends with 7 and records
  // the starting text.
  EXPECT_EQ(Run(), 7);
  EXPECT_EQ(dialogLog.steps.front(), "after end: ~N");
}

TEST_F(Dialog, TheUsersActionsOnTheOwnerWaitUntilTheDialogCloses) {
  ChooseSystemCommand(device_, 0, SC_RESTORE);  // dropped: the owner takes no input while the dialog is open
  ScriptDialog(device_, "TestBox", {Wait(10), PressEnter()});
  Run();
  // The restore command never reaches the owner, so no WM_SYSCOMMAND is logged and the window
  // stays minimized.
  EXPECT_TRUE(Logged(WM_SYSCOMMAND).empty());
  EXPECT_TRUE(IsIconic(owner_));
}

TEST_F(Dialog, AQuitWhileTheDialogIsOpenReachesTheOuterLoop) {
  SetTimer(owner_, 0, 1000);
  EndSession(device_, 2000);  // the test procedure posts the quit message
  // The quit arrives at 2000 ms, long before the 60000 ms wait would end.
  ScriptDialog(device_, "TestBox", {Wait(60000), PressEnter()});
  // DialogBox gives -1 when a quit ends it, and the WM_QUIT stays queued, so the following
  // GetMessage returns false with it.
  EXPECT_EQ(Run(), -1);
  Message message;
  EXPECT_FALSE(GetMessage(message));
  EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(Dialog, UnknownTemplatesAndOwnersAreRefused) {
  EXPECT_EQ(DialogBox(kNoInstance, "NoSuchBox", owner_, TestDialogProc), -1);
  // owner_ + 500 is not a window, so the dialog is refused just like an unknown template name, and
  // the procedure never runs.
  EXPECT_EQ(DialogBox(kNoInstance, "TestBox", owner_ + 500, TestDialogProc), -1);
  EXPECT_TRUE(dialogLog.messages.empty());
}

// The list and button functions outside a running dialog's loop: a dialog
// procedure that runs its checks at WM_INITDIALOG and ends at once.
struct ControlCheck {
  // Set by each test before DialogBox. CheckingDialogProc calls it at WM_INITDIALOG, before the
  // dialog is ever shown.
  std::function<void(WindowHandle)> run;
};
ControlCheck controlCheck;

// Handles only WM_INITDIALOG, and ends the dialog with 0 right after the checks, so DialogBox
// returns 0.
bool CheckingDialogProc(WindowHandle dialog, std::uint32_t message, MessageParam, MessageLong) {
  if (message != WM_INITDIALOG) return false;
  controlCheck.run(dialog);
  EndDialog(dialog, 0);
  return true;
}

TEST_F(Dialog, SelectingByPrefixFindsTheFirstEntryFromTheTopWithoutCase) {
  controlCheck.run = [](WindowHandle dialog) {
    for (int degrees = 20; degrees <= 50; ++degrees) ComboAddString(dialog, kList, std::to_string(degrees));
    struct Case {
      const char* name;
      const char* prefix;
      int expected;
    };
    // Worked against the entries 20 through 50: "35" is index 35 - 20 = 15, "5" first matches "50"
    // at index 30, and "355" is longer than every entry, so nothing begins with it.
    const Case cases[] = {
        {"whole text", "35", 15},
        {"a stored 5 finds 50", "5", 30},
        {"first of several", "2", 0},
        {"empty prefix: the first entry", "", 0},
        {"no match", "6", CB_ERR},
        {"longer than every entry", "355", CB_ERR},
    };
    for (const Case& c : cases) {
      // Each case starts from entry 3, so that a failed match visibly replaces that selection with
      // CB_ERR.
      ComboSetCurSel(dialog, kList, 3);
      EXPECT_EQ(ComboSelectString(dialog, kList, c.prefix), c.expected) << c.name;
      EXPECT_EQ(ComboGetCurSel(dialog, kList), c.expected) << c.name;  // no match: no selection
    }
    ComboResetContent(dialog, kList);
    for (const char* name : {"Black", "Transparent", "Light Gray", "\xC9t\xE9"}) ComboAddString(dialog, kList, name);
    EXPECT_EQ(ComboSelectString(dialog, kList, "light GRAY"), 2);
    EXPECT_EQ(ComboSelectString(dialog, kList, "\xE9T"), 3);  // accented letters fold too
    // A 6-byte buffer holds five characters and the terminator. "Light Gray" therefore comes back
    // as "Light", and the call returns 5.
    char text[6];
    EXPECT_EQ(ComboGetItemText(dialog, kList, 2, text, sizeof text), 5);
    EXPECT_STREQ(text, "Light");
    // Index 4 is one past the last of the four entries.
    EXPECT_EQ(ComboGetItemText(dialog, kList, 4, text, sizeof text), CB_ERR);
    // An out-of-range index fails and also leaves no entry selected.
    EXPECT_EQ(ComboSetCurSel(dialog, kList, 9), CB_ERR);
    EXPECT_EQ(ComboGetCurSel(dialog, kList), CB_ERR);
    EXPECT_EQ(ComboGetCount(dialog, kList), 4);
  };
  EXPECT_EQ(DialogBox(kNoInstance, "TestBox", owner_, CheckingDialogProc), 0);
}

TEST_F(Dialog, TheProgramsOwnChangesTouchOnlyTheControlItNames) {
  controlCheck.run = [](WindowHandle dialog) {
    CheckDlgButton(dialog, kRadioA1, 1);
    CheckDlgButton(dialog, kRadioA2, 1);  // not a user's click: A1 stays marked
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA1), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA2), 1u);
    // CheckRadioButton marks the last id and clears every other button from the first id to the
    // second, including A2, which the program marked above.
    CheckRadioButton(dialog, kRadioA1, kRadioA3, kRadioA3);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA1) + IsDlgButtonChecked(dialog, kRadioA2), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA3), 1u);
    EXPECT_FALSE(CheckDlgButton(dialog, kEdit, 1));
    // The final true asks for the value to be written as signed, so the minus sign appears in the
    // text.
    SetDlgItemInt(dialog, kEdit, -35, true);
    EXPECT_EQ(DlgItemText(dialog, kEdit), "-35");
    SetDlgItemText(dialog, kEdit, "0123456789abc");
    char nine[10];
    // With a 10-byte buffer the text is cut to nine characters, and the call returns that count.
    EXPECT_EQ(GetDlgItemText(dialog, kEdit, nine, sizeof nine), 9);
    EXPECT_STREQ(nine, "012345678");
    EXPECT_FALSE(SetDlgItemText(dialog, 999, "x"));
    EXPECT_EQ(GetDlgItemText(dialog, 999, nine, sizeof nine), 0);
  };
  EXPECT_EQ(DialogBox(kNoInstance, "TestBox", owner_, CheckingDialogProc), 0);
  // The checks ended the dialog at WM_INITDIALOG, so the device was never asked to open it.
  EXPECT_TRUE(device_.Seen(SeenKind::kDialogOpened).empty());  // ended before it was shown
}

TEST_F(Dialog, FindingAStringLooksAfterAnEntryAndWrapsWithoutSelecting) {
  controlCheck.run = [](WindowHandle dialog) {
    for (const char* name : {"Black", "Transparent", "White", "Dark Gray", "Gray", "Light Gray"}) {
      ComboAddString(dialog, kList, name);
    }
    ComboSetCurSel(dialog, kList, 1);
    struct Case {
      const char* name;
      int after;
      const char* prefix;
      int expected;
    };
    // ComboFindString starts searching after the given index and wraps around. From 2 the search
    // for "WH" goes past the end and back to White at 2 itself. An index of -1 or one past the end
    // (9) searches from the top.
    const Case cases[] = {
        {"from the top", -1, "gr", 4},
        {"after an entry", 0, "T", 1},
        {"wraps past the end", 4, "b", 0},
        {"comes back to the entry itself", 2, "WH", 2},
        {"an index past the end looks from the top", 9, "d", 3},
        {"none begins so", -1, "x", CB_ERR},
    };
    for (const Case& c : cases) EXPECT_EQ(ComboFindString(dialog, kList, c.after, c.prefix), c.expected) << c.name;
    EXPECT_EQ(ComboGetCurSel(dialog, kList), 1);  // nothing was selected
    // The edit is not a list, so the search fails.
    EXPECT_EQ(ComboFindString(dialog, kEdit, -1, "B"), CB_ERR);
  };
  EXPECT_EQ(DialogBox(kNoInstance, "TestBox", owner_, CheckingDialogProc), 0);
}

// A device that shows only what the layer tells it, as the desktop's widgets
// do: its own copy of each mark and chosen entry. It plays a script of the
// user's actions, each perhaps shown ahead its own way first (as a toolkit
// shows a mouse click at once), and whenever the layer has applied what it
// was given, it compares what it shows with the layer's state.
class MirrorDevice : public Device {
 public:
  // One scripted user action. index is used for kChooseEntry and is -1 otherwise.
  struct Action {
    DeviceEventKind kind;
    int control;
    int index = -1;
    bool shownAhead = false;  // the device changed its own view before reporting the action
  };
  std::deque<Action> script;
  std::vector<std::string> differences;  // what was shown wrong, after which action

  // Takes its first copy of every control that has an id, the way a toolkit would build its
  // widgets.
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle) override {
    dialog_ = dialog;
    for (const DialogControl& control : dialogTemplate.controls) {
      if (control.id != kFixedItem) Read(control.id);
    }
  }
  // The copy changes only when the layer reports a change to this dialog. A state the device
  // showed ahead and the layer then kept differently stays wrong unless the layer reports it.
  void DialogControlChanged(WindowHandle dialog, int control) override {
    if (dialog == dialog_) Read(control);
  }
  void CloseDialog(WindowHandle) override { dialog_ = kNoWindow; }
  // The layer calls this when it has finished with the previous event, so Compare runs at that
  // point. With no dialog open it returns at once without events. Once the script is used up, it
  // presses Enter, which ends the dialog through IDOK with 7.
  bool WaitForEvents(std::int64_t, std::vector<DeviceEvent>& events) override {
    if (dialog_ == kNoWindow) return true;
    Compare();
    DeviceEvent event;
    event.window = dialog_;
    if (script.empty()) {
      event.kind = DeviceEventKind::kPressEnter;
    } else {
      const Action action = script.front();
      script.pop_front();
      event.kind = action.kind;
      event.control = action.control;
      event.index = action.index;
      if (action.shownAhead) ShowAhead(action);
      // Labels any difference found at the next Compare.
      last_ = "control " + std::to_string(action.control);
    }
    events.push_back(event);
    return true;
  }
  void WindowChanged(WindowHandle, unsigned) override {}
  void PresentWindow(WindowHandle, const Framebuffer&) override {}
  // Every message box is answered with IDOK. The other overrides do nothing.
  int ShowMessageBox(WindowHandle, std::string_view, std::string_view, unsigned) override { return IDOK; }
  void Beep(unsigned) override {}
  bool ShowHelp(WindowHandle, std::string_view, const std::string&) override { return false; }
  void QuitHelp(WindowHandle, std::string_view) override {}

 private:
  struct Shown {
    unsigned checked = 0;
    int selection = CB_ERR;
  };

  // Every control is read both as a button and as a list. Compare reads the same pair, so the two
  // sides always agree on which fields they look at.
  void Read(int id) { shown_[id] = Shown{IsDlgButtonChecked(dialog_, id), ComboGetCurSel(dialog_, id)}; }

  void ShowAhead(const Action& action) {
    Shown& shown = shown_[action.control];
    // A click flips the shown mark even where the layer will not, as with an already marked radio
    // or a disabled check box. The layer must then report that control so the device reads it
    // again.
    if (action.kind == DeviceEventKind::kClickControl) shown.checked = shown.checked != 0 ? 0 : 1;
    // The index is shown as given, even past the list's 31 entries (40), before the layer has a
    // chance to refuse it.
    if (action.kind == DeviceEventKind::kChooseEntry) shown.selection = action.index;
  }

  void Compare() {
    for (const auto& [id, shown] : shown_) {
      const Shown actual{IsDlgButtonChecked(dialog_, id), ComboGetCurSel(dialog_, id)};
      if (shown.checked != actual.checked || shown.selection != actual.selection) {
        differences.push_back("after " + last_ + ": control " + std::to_string(id) + " shows " +
                              std::to_string(shown.checked) + "/" + std::to_string(shown.selection) + ", holds " +
                              std::to_string(actual.checked) + "/" + std::to_string(actual.selection));
      }
    }
  }

  WindowHandle dialog_ = kNoWindow;
  std::map<int, Shown> shown_;
  // Names the step before any scripted action has run.
  std::string last_ = "opening";
};

// Read by MirroredDialogProc, set by each case, and reset after the loop so that later tests see
// it false.
bool disableCheckBox = false;

bool MirroredDialogProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  const bool handled = TestDialogProc(dialog, message, wParam, lParam);
  // Disabling comes after TestDialogProc's own init, so the check box starts out unmarked and
  // greyed.
  if (message == WM_INITDIALOG && disableCheckBox) EnableDlgItem(dialog, kCheck, false);
  return handled;
}

TEST_F(Dialog, TheDeviceShowsEveryChangeAUsersActionMakesAndNothingElse) {
  using Action = MirrorDevice::Action;
  using enum DeviceEventKind;
  struct Case {
    const char* name;
    std::vector<Action> actions;
    bool disableCheck = false;
  };
  const Case cases[] = {
      {"a radio button by the keyboard clears its group", {{kClickControl, kRadioA3}, {kClickControl, kRadioB1}}},
      {"a radio button by the mouse", {{kClickControl, kRadioA2, -1, true}}},
      {"a marked radio button the device wrongly clears", {{kClickControl, kRadioA1, -1, true}}},
      {"a check box by Space, twice", {{kClickControl, kCheck}, {kClickControl, kCheck}}},
      {"a closed list stepped by the keyboard", {{kChooseEntry, kList, 29}, {kChooseEntry, kList, 1}}},
      {"a list's choice the layer refuses", {{kChooseEntry, kList, 40, true}}},
      {"a click on a greyed check box", {{kClickControl, kCheck, -1, true}}, true},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh MirrorDevice, installed only around its DialogBox call, and the
    // fixture's device is put back straight afterward.
    MirrorDevice mirror;
    mirror.script.assign(c.actions.begin(), c.actions.end());
    disableCheckBox = c.disableCheck;
    dialogLog = DialogLog();
    SetDevice(&mirror);
    const int result = DialogBox(kNoInstance, "TestBox", owner_, MirroredDialogProc);
    SetDevice(&device_);
    EXPECT_EQ(result, 7) << c.name;
    // An empty script shows that every action was delivered before Enter ended the dialog.
    EXPECT_TRUE(mirror.script.empty()) << c.name;
    EXPECT_EQ(mirror.differences, std::vector<std::string>()) << c.name;
  }
  disableCheckBox = false;
}

TEST(DialogUnits, AUnitIsTwoPixelsBothWays) {
  // The arguments are position and size. left = 2 × 5 = 10, top = 2 × 7 = 14, right = 2 × (5 +
  // 273) = 556, bottom = 2 × (7 + 213) = 440.
  const Rect rect = DialogUnitsToPixels(5, 7, 273, 213);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 14);
  EXPECT_EQ(rect.right, 556);
  EXPECT_EQ(rect.bottom, 440);
}

}  // namespace
