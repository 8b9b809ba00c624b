// A dialog on the terminal, worked by keys: focus, radios, check boxes,
// edits, lists, buttons, disabled controls, Enter and Escape.
#include "platform/headless/terminal_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "key_device.h"
#include "platform/files/clock.h"
#include "platform/windows/window.h"

namespace {

using Kind = TerminalKey::Kind;

constexpr int kEdit = 10;
constexpr int kCheck = 11;
constexpr int kRuleManual = 20, kRuleUS = 21, kRuleUK = 22;
constexpr int kList = 30;
constexpr int kOff = 40;  // disabled by the procedure
constexpr int kApply = 50;
constexpr int kLabel = 60;
constexpr int kOk = IDOK;

constexpr std::uint32_t kStop = kTabStop;
constexpr std::uint32_t kRadio = kAutomatic;
constexpr DialogControl kControls[] = {
    {kEdit, ControlKind::kEdit, "", 40, 0, 60, 8, kGroupStart | kStop | kAutoHorizontalScroll, ""},
    {kCheck, ControlKind::kCheckBox, "Check", 0, 12, 60, 8, kStop | kAutomatic, ""},
    {kRuleManual, ControlKind::kRadioButton, "Manual", 0, 24, 40, 8, kGroupStart | kStop | kRadio, ""},
    {kRuleUS, ControlKind::kRadioButton, "US", 44, 24, 20, 8, kRadio, ""},
    {kRuleUK, ControlKind::kRadioButton, "UK", 68, 24, 20, 8, kRadio, ""},
    {kList, ControlKind::kComboDropDownList, "", 0, 36, 40, 40, kGroupStart | kStop, ""},
    {kOff, ControlKind::kCheckBox, "Not now", 0, 48, 60, 8, kGroupStart | kStop | kAutomatic, ""},
    {kApply, ControlKind::kPushButton, "Apply", 0, 60, 40, 12, kGroupStart | kStop, ""},
    {kOk, ControlKind::kDefaultPushButton, "Clear Skies", 60, 60, 50, 12, kGroupStart | kStop, ""},
    {kLabel, ControlKind::kStaticText, "Title:", 0, 0, 36, 8, 0, ""},
};
constexpr DialogTemplate kTemplate{"TermBox", 0, 0, 120, 80, "", kDialogPopup | kDialogFrame, "", kControls};

// What the procedure heard and what the controls held when "Clear Skies" came.
struct Heard {
  std::vector<std::pair<int, MessageLong>> commands;  // (control, notification)
  std::string edit;
  unsigned check = 0;
  int rule = 0;
  int listSelection = -1;
};
Heard heard;

bool TermBoxProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(dialog, kEdit, "abc");
    CheckDlgButton(dialog, kRuleUS, BST_CHECKED);
    for (int degrees = 20; degrees <= 50; ++degrees) ComboAddString(dialog, kList, std::to_string(degrees));
    ComboSelectString(dialog, kList, "35");
    EnableDlgItem(dialog, kOff, false);
    return true;
  }
  if (message != WM_COMMAND) return false;
  heard.commands.emplace_back(static_cast<int>(wParam), lParam);
  if (wParam != IDOK) return false;  // Escape (IDCANCEL) is ignored
  heard.edit = std::string(DlgItemText(dialog, kEdit));
  heard.check = IsDlgButtonChecked(dialog, kCheck);
  for (const int id : {kRuleManual, kRuleUS, kRuleUK}) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) heard.rule = id;
  }
  heard.listSelection = ComboGetCurSel(dialog, kList);
  EndDialog(dialog, 0);
  return true;
}

MessageResult OwnerProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class TerminalDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowLayer();
    UseVirtualClock(1700000000);
    SetDevice(&device_);
    heard = Heard{};
    AddDialogTemplate(&kTemplate);
    ASSERT_TRUE(RegisterClass(WindowClass{"TermOwner", 0, OwnerProc, kNoInstance}));
    owner_ = CreateWindow("TermOwner", "", WS_OVERLAPPED, 0, 0, 100, 100, kNoWindow, kNoInstance);
    device_.afterKey = [this](KeyDevice& device) {
      if (const TextDialog* dialog = device.view.ActiveDialog()) focus_.push_back(dialog->Focus());
    };
  }
  void TearDown() override {
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
  }

  // Runs the dialog with the keys; true when it ended through "Clear Skies".
  bool Run(std::vector<KeyStep> steps) {
    device_.script.assign(steps.begin(), steps.end());
    const int result = DialogBox(kNoInstance, "TermBox", owner_, TermBoxProc);
    EXPECT_FALSE(device_.ranOut) << "the dialog waited for more keys";
    return result == 0;
  }

  std::vector<std::pair<int, MessageLong>> CommandsOf(int id) const {
    std::vector<std::pair<int, MessageLong>> found;
    for (const auto& command : heard.commands) {
      if (command.first == id) found.push_back(command);
    }
    return found;
  }

  KeyDevice device_;
  WindowHandle owner_ = kNoWindow;
  std::vector<int> focus_;  // after each key
};

TEST_F(TerminalDialog, TabGoesRoundTheStopsPassingTheDisabledControl) {
  ASSERT_TRUE(Run({Press(Kind::kTab), Press(Kind::kTab), Press(Kind::kTab), Press(Kind::kTab),
                   Press(Kind::kTab), Press(Kind::kTab), Press(Kind::kBackTab), Press(Kind::kEnter)}));
  // From the edit: the check box, the rule group at its checked radio, the
  // list, then the buttons (the disabled box passed by), round to the edit.
  EXPECT_EQ(focus_, (std::vector<int>{kCheck, kRuleUS, kList, kApply, kOk, kEdit, kOk, kOk}));
}

// The row of the dialog frame's lower edge on the screen; -1 when none shows.
int FrameBottomRow(const TextCanvas& screen) {
  for (int row = screen.Rows() - 1; row >= 0; --row) {
    for (int col = 0; col < screen.Cols(); ++col) {
      if (screen.At(row, col).ch == kCornerBottomLeft) return row;
    }
  }
  return -1;
}

TEST_F(TerminalDialog, AReminderThatComesMeanwhileStandsBelowTheDialogAndOutlastsIt) {
  const std::string reminder = "Observable transit at 21:05: in 15 minutes.";
  int keys = 0;
  std::vector<std::string> messageRows;
  std::vector<int> frameBottoms;
  device_.afterKey = [&](KeyDevice& device) {
    if (++keys == 1) device.view.SetMessage(reminder);
    const TextCanvas screen = device.Screen(30, 80);
    messageRows.push_back(screen.RowText(28));
    frameBottoms.push_back(FrameBottomRow(screen));
  };
  ASSERT_TRUE(Run({Press(Kind::kTab), Press(Kind::kTab), Press(Kind::kEnter)}));
  ASSERT_EQ(messageRows.size(), 3u);
  for (std::size_t i = 0; i < messageRows.size(); ++i) {
    EXPECT_EQ(messageRows[i], reminder) << "after key " << i + 1;  // keys in the dialog keep it
    EXPECT_GE(frameBottoms[i], 0);
    EXPECT_LT(frameBottoms[i], 28) << "the dialog runs under the message";
  }
  EXPECT_EQ(device_.Screen(30, 80).RowText(28), reminder);  // the dialog is gone, the reminder stays
}

TEST_F(TerminalDialog, ArrowsOnARadioClickTheNextOfItsGroup) {
  ASSERT_TRUE(Run({TabTo(kRuleUS), Press(Kind::kDown), Press(Kind::kRight), Press(Kind::kUp), Press(Kind::kEnter)}));
  // US -> UK -> Manual (wrapping) -> UK, each one clicked.
  EXPECT_EQ(heard.rule, kRuleUK);
  EXPECT_EQ(CommandsOf(kRuleUK).size(), 2u);
  EXPECT_EQ(CommandsOf(kRuleManual), (std::vector<std::pair<int, MessageLong>>{{kRuleManual, BN_CLICKED}}));
}

TEST_F(TerminalDialog, SpaceActsOnTheFocusedControlAlone) {
  ASSERT_TRUE(Run({TabTo(kCheck), Typed(U" "), TabTo(kApply), Typed(U" "), Press(Kind::kEnter), TabTo(kEdit),
                   Press(Kind::kEnter)}));
  EXPECT_EQ(heard.check, BST_CHECKED);
  EXPECT_EQ(heard.rule, kRuleUS);  // untouched
  // Enter on a push button presses that button; elsewhere the default one.
  EXPECT_EQ(CommandsOf(kApply).size(), 2u);
  EXPECT_EQ(CommandsOf(kOk).size(), 1u);
}

TEST_F(TerminalDialog, TypingReplacesTheSelectedTextAndEveryChangeIsHeard) {
  ASSERT_TRUE(Run({Typed(U"xyz"), Press(Kind::kBackspace), Press(Kind::kHome), Typed(U"\u00B0"),
                   Press(Kind::kEnd), Typed(U"\u4E2D"), Press(Kind::kEnter)}));
  // The edit starts with the focus and its text selected: "x" replaces "abc".
  // A character Windows-1252 has no byte for is refused.
  EXPECT_EQ(heard.edit, "\xB0xy");
  EXPECT_EQ(CommandsOf(kEdit).size(), 5u);  // x, y, z, Backspace, the degree sign
  EXPECT_EQ(CommandsOf(kEdit).front().second, EN_CHANGE);
}

TEST_F(TerminalDialog, AListOpensAndChoosesByWhatIsTypedOrByArrows) {
  ASSERT_TRUE(Run({TabTo(kList), Press(Kind::kEnter), Typed(U"42"), Press(Kind::kEnter), TabTo(kEdit),
                   Press(Kind::kEnter)}));
  EXPECT_EQ(heard.listSelection, 42 - 20);
  EXPECT_EQ(CommandsOf(kList), (std::vector<std::pair<int, MessageLong>>{{kList, CBN_SELCHANGE}}));

  heard = Heard{};
  focus_.clear();
  // A closed list takes arrows and letters at once; Escape closes an open
  // list and chooses nothing.
  ASSERT_TRUE(Run({TabTo(kList), Press(Kind::kDown), Press(Kind::kDown), Typed(U" "), Press(Kind::kPageDown),
                   Press(Kind::kEscape), Typed(U"2"), TabTo(kEdit), Press(Kind::kEnter)}));
  // 35 -> 36 -> 37, the list opened and closed, then "2": the next entry
  // beginning with it after 37 wraps round to 20.
  EXPECT_EQ(heard.listSelection, 0);
  EXPECT_EQ(CommandsOf(kList).size(), 3u);
}

TEST_F(TerminalDialog, EscapeGoesToTheProcedureEnterToTheDefaultButton) {
  ASSERT_TRUE(Run({Press(Kind::kEscape), TabTo(kCheck), Press(Kind::kEnter)}));
  EXPECT_EQ(CommandsOf(IDCANCEL).size(), 1u);  // heard and ignored: the dialog stayed
  EXPECT_EQ(CommandsOf(kOk).size(), 1u);
}

// The row of the screen holding `text`, -1 when none does.
int RowWith(const TextCanvas& screen, const std::string& text) {
  for (int row = 0; row < screen.Rows(); ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return row;
  }
  return -1;
}

// The column (in cells) where `text` starts on the row.
int ColumnOf(const TextCanvas& screen, int row, const std::string& text) {
  const std::string line = screen.RowText(row);
  const std::size_t at = line.find(text);
  return at == std::string::npos ? -1 : static_cast<int>(DecodeUtf8(line.substr(0, at)).size());
}

TEST_F(TerminalDialog, TheScreenShowsEachControlAsItStands) {
  TextCanvas screen(1, 1);
  device_.afterKey = [&screen](KeyDevice& device) { screen = device.Screen(); };
  ASSERT_TRUE(Run({TabTo(kCheck), Press(Kind::kEnter)}));
  const std::string text = screen.Text();
  // Each control on its row, left to right as in the template.
  const int title = RowWith(screen, "Title:");
  ASSERT_GE(title, 0) << text;
  EXPECT_GT(ColumnOf(screen, title, "abc"), ColumnOf(screen, title, "Title:")) << text;
  EXPECT_GT(RowWith(screen, "\u2610 Check"), title) << text;
  const int rules = RowWith(screen, "\u25CB Manual");
  ASSERT_GT(rules, title) << text;
  EXPECT_GT(ColumnOf(screen, rules, "\u25C9 US"), ColumnOf(screen, rules, "Manual")) << text;
  EXPECT_GT(ColumnOf(screen, rules, "\u25CB UK"), ColumnOf(screen, rules, "US")) << text;
  const int list = RowWith(screen, "35");
  ASSERT_GT(list, rules) << text;
  EXPECT_GT(ColumnOf(screen, list, "\u25BC"), ColumnOf(screen, list, "35")) << text;
  const int buttons = RowWith(screen, "[ Apply ]");
  ASSERT_GT(buttons, list) << text;
  EXPECT_GT(ColumnOf(screen, buttons, "[ Clear Skies ]"), 0) << text;
  // The focused check box in reverse video with the cursor on it; the key
  // line names it.
  const int check = RowWith(screen, "Check");
  EXPECT_NE(screen.At(check, ColumnOf(screen, check, "\u2610")).attr & kCellReverse, 0);
  EXPECT_TRUE(screen.CursorShown());
  EXPECT_EQ(screen.CursorRow(), check);
  EXPECT_EQ(screen.RowText(screen.Rows() - 1).rfind("Check box:", 0), 0u) << text;
}

TEST_F(TerminalDialog, ADisabledControlIsDim) {
  TextCanvas screen(1, 1);
  device_.afterKey = [&screen](KeyDevice& device) { screen = device.Screen(); };
  ASSERT_TRUE(Run({Press(Kind::kEnter)}));
  const int row = RowWith(screen, "Not now");
  ASSERT_GE(row, 0) << screen.Text();
  EXPECT_NE(screen.At(row, ColumnOf(screen, row, "Not now")).attr & kCellDim, 0);
  const int check = RowWith(screen, "Check");
  EXPECT_EQ(screen.At(check, ColumnOf(screen, check, "Check")).attr & kCellDim, 0);
}

TEST_F(TerminalDialog, ADialogTallerThanTheScreenScrollsToTheFocusedControl) {
  std::vector<std::pair<int, std::string>> seen;  // (cursor row, its row's text) on a 6-row screen
  device_.afterKey = [&seen](KeyDevice& device) {
    const TextCanvas screen = device.Screen(6, 40);
    ASSERT_TRUE(screen.CursorShown());
    seen.emplace_back(screen.CursorRow(), screen.RowText(screen.CursorRow()));
  };
  ASSERT_TRUE(Run({TabTo(kApply), Press(Kind::kBackTab), TabTo(kEdit), Press(Kind::kEnter)}));
  // The check box, the rules, the list, "Apply", back to the list, then on
  // round to the edit at the top.
  ASSERT_GE(seen.size(), 8u);
  for (const auto& [row, text] : seen) EXPECT_LT(row, 5) << text;  // above the key line
  EXPECT_NE(seen[0].second.find("Check"), std::string::npos);
  EXPECT_NE(seen[3].second.find("[ Apply ]"), std::string::npos);
}

// The program disables the focused control: the focus moves on.
bool DisablingProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (message == WM_COMMAND && wParam == kCheck) {
    EnableDlgItem(dialog, kCheck, false);
    return true;
  }
  return TermBoxProc(dialog, message, wParam, lParam);
}

TEST_F(TerminalDialog, TheFocusLeavesAControlTheProgramDisables) {
  device_.script = {TabTo(kCheck), Typed(U" "), Press(Kind::kEnter)};
  std::vector<int> focusAfter;
  device_.afterKey = [&focusAfter](KeyDevice& device) { focusAfter.push_back(device.view.ActiveDialog()->Focus()); };
  EXPECT_EQ(DialogBox(kNoInstance, "TermBox", owner_, DisablingProc), 0);
  // The Enter came after the check box was disabled: the focus was on the
  // rule group by then, so Enter reached the default button.
  ASSERT_EQ(focusAfter.size(), 3u);
  EXPECT_EQ(focusAfter.back(), kRuleUS);
  EXPECT_EQ(CommandsOf(kOk).size(), 1u);
}

}  // namespace
