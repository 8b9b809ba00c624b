// The terminal's main view: the icon and its title, the page as text, the
// key line from the system menu, narrow and short terminals, keys, the menu
// list and the help.
#include "platform/headless/terminal_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/mark_pens.h"
#include "display/paint_main_window.h"
#include "ephemeris/refresh.h"
#include "key_device.h"
#include "moons/moon_positions.h"
#include "platform/files/clock.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"
#include "resources/icons.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

namespace {

using Kind = TerminalKey::Kind;

// Tests how TerminalView composes the main window as text. The fixture paints a minimized window
// with fixed moon positions and status lines, and inserts kSiteCommand into its system menu. A
// minimized window shows its icon in half-block characters with the title beneath it, and a
// restored window shows its page text, wrapped when narrow. The last row is a key line built from
// the system menu. Key feeds keys straight to view_ and returns the DeviceEvents they raise.
// Parameterized suites vary the terminal size, once for the picture and once for a reminder set
// above the key line.
constexpr std::uint32_t kSiteCommand = 103;

// Only default handling, so the window behaves purely as the window layer makes it.
MessageResult ViewWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The icon is drawn two pixel rows per text cell, upper or lower half block, so a 36 x 36 icon
// counts 36 * 18 = 648 cells.
int HalfBlocks(const TextCanvas& screen) {
  int count = 0;
  for (int row = 0; row < screen.Rows(); ++row) {
    for (int col = 0; col < screen.Cols(); ++col) {
      const char32_t c = screen.At(row, col).ch;
      count += c == kUpperHalfBlock || c == kLowerHalfBlock ? 1 : 0;
    }
  }
  return count;
}

// The main window as the program paints it: its icon (black background, the
// moons below Jupiter) or its status page, and a system menu to which the
// program has added an entry.
class MainView : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowLayer();
    UseVirtualClock(1700000000);
    SetDevice(&device_);
    ResetSettingsRecord();
    ResetRefreshState();  // only the lines set below
    RegisterIconResources();
    Settings.GaliSat.Radio2 = 1;
    Settings.BackgroundSelection = 0;
    SpotIconName.Assign("SPOT01");
    // Fixed moon positions and lines make every paint the same, so screens composed before and
    // after a change can be compared row by row.
    MoonPositions = {{{323.97, 20, 1}, {50.70, 13, 1}, {4.07, 17, 1}, {14.56, 13, 1}}};
    CreateMarkPens();
    ClockLine.Assign("Sat Jul 16 16:00:00 1994\n");
    // The line carries a Latin-1 degree byte and ends in "\r\n"; the restored-page test expects
    // U+00B0 and no line ending.
    MeridianLine.Assign("Current Meridian....: 327.249990\xB0\r\n");
    TransitLine.Assign("Local Transit times: 06:58, 16:54");
    MoonText.Assign("Io: 164.87\xB0  Europa: 286.30\xB0  Ganymede: 257.02\xB0  Callisto: 216.72\xB0");

    ASSERT_TRUE(RegisterClass(WindowClass{"MainView", 0, ViewWindowProc, AppInstance}));
    // WS_MINIMIZE makes the first paint draw the icon, and this title is the text expected beneath
    // it.
    window_ = CreateWindow("MainView", "Next Transit in 54 minutes",
                           WS_MINIMIZE | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 125, 225, 450, 125, kNoWindow,
                           AppInstance);
    ASSERT_NE(window_, kNoWindow);
    const MenuHandle menu = GetSystemMenu(window_, false);
    // The entry is inserted at position 0, so the key line starts its own keys with "s Observing
    // Site" and the menu list opens on it.
    InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, kSiteCommand, "Observing &Site...");
    // The device sends keys that fall outside dialogs to this window.
    device_.window = window_;
    Paint(1);
  }
  void TearDown() override {
    DeleteMarkPens();
    ResetWindowLayer();
    SetDevice(nullptr);
    UseSystemClock();
    ResetSettingsRecord();
    ResetRefreshState();
    MoonText.Clear();
    MoonPositions = {};
    SpotIconName.Clear();
    // WindowSizeState is shared state that Paint changes, so it goes back to 1 for the next test.
    WindowSizeState = 1;
  }

  // WindowSizeState is set before painting: the tests paint with 1 while minimized (icon) and with
  // 0 after restoring (status page).
  void Paint(int sizeState) {
    WindowSizeState = sizeState;
    PaintMainWindow(window_);
  }

  // The key goes to view_ directly, not through device_, so the events come back to the test
  // instead of to a message loop.
  std::vector<DeviceEvent> Key(TerminalKey key) {
    std::vector<DeviceEvent> events;
    view_.HandleKey(key, window_, events);
    return events;
  }

  TextCanvas Screen(int rows = 30, int cols = 80) const { return view_.Compose(rows, cols, window_); }

  KeyDevice device_;
  TerminalView view_;
  WindowHandle window_ = kNoWindow;
};

TEST_F(MainView, TheIconInHalfBlocksItsTitleBeneathAndTheKeys) {
  const TextCanvas screen = Screen();
  // 36 x 36 pixels: 36 columns, 18 rows, all painted on the black background.
  EXPECT_EQ(HalfBlocks(screen), 36 * 18);
  // The icon fills columns 0 to 35 of the first 18 rows, and column 36 stays blank.
  for (int row = 0; row < 18; ++row) {
    EXPECT_EQ(screen.At(row, 35).ch, kUpperHalfBlock);
    EXPECT_EQ(screen.At(row, 36).ch, U' ');
  }
  EXPECT_EQ(screen.RowText(18), "Next Transit in 54 minutes");
  EXPECT_NE(screen.At(18, 0).attr & kCellBold, 0);
  EXPECT_EQ(screen.RowText(29).rfind("r page  m icon  s Observing Site", 0), 0u) << screen.RowText(29);
  EXPECT_NE(screen.RowText(29).find("q quit  Enter menu"), std::string::npos) << screen.RowText(29);
  EXPECT_FALSE(screen.CursorShown());
}

// picture says whether any half blocks are expected at this size.
struct SizeCase {
  const char* name;
  int rows, cols;
  bool picture;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class TerminalSize : public MainView, public ::testing::WithParamInterface<SizeCase> {};

// JustEnough, at 20 x 36, holds 18 icon rows, the title and the key line, and the icon's 36
// columns. One column fewer (Narrow) or one row fewer (Short) drops the picture. Only "Next
// Transit in" is checked then, since at 20 columns (Tiny) the whole title cannot stay on one line.
TEST_P(TerminalSize, ThePictureGivesWayToTheTitleWhereItHasNoRoom) {
  const TextCanvas screen = Screen(GetParam().rows, GetParam().cols);
  EXPECT_EQ(HalfBlocks(screen) > 0, GetParam().picture);
  const std::string text = screen.Text();
  const std::string title = GetParam().picture ? "Next Transit in 54 minutes" : "Next Transit in";
  EXPECT_NE(text.find(title), std::string::npos) << text;
  EXPECT_EQ(screen.RowText(GetParam().rows - 1).rfind("r", 0), 0u) << text;  // the key line stays
}

std::string SizeName(const ::testing::TestParamInfo<SizeCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSize,
                         ::testing::Values(SizeCase{"Wide", 30, 80, true}, SizeCase{"JustEnough", 20, 36, true},
                                           SizeCase{"Narrow", 30, 35, false}, SizeCase{"Short", 19, 80, false},
                                           SizeCase{"Tiny", 6, 20, false}),
                         SizeName);

TEST_F(MainView, TheRestoredPageShowsItsLinesAsTextWrappedWhereNarrow) {
  // The window is restored before painting with 0, so the composed screen shows the page, not the
  // icon.
  ShowWindow(window_, SW_RESTORE);
  Paint(0);
  const TextCanvas wide = Screen();
  EXPECT_EQ(HalfBlocks(wide), 0);
  // Row 4 is left blank; the title comes on row 5, after the four page lines.
  EXPECT_EQ(wide.RowText(0), "Sat Jul 16 16:00:00 1994");
  EXPECT_EQ(wide.RowText(1), "Current Meridian....: 327.249990\u00B0");
  EXPECT_EQ(wide.RowText(2), "Local Transit times: 06:58, 16:54");
  EXPECT_EQ(wide.RowText(3), "Io: 164.87\u00B0  Europa: 286.30\u00B0  Ganymede: 257.02\u00B0  Callisto: 216.72\u00B0");
  EXPECT_EQ(wide.RowText(5), "Next Transit in 54 minutes");

  // At 30 columns, "Current Meridian....: 327.249990°" is 33 wide, so it breaks at the blank after
  // the colon and the value starts the next row.
  const TextCanvas narrow = Screen(30, 30);
  EXPECT_EQ(narrow.RowText(0), "Sat Jul 16 16:00:00 1994");
  EXPECT_EQ(narrow.RowText(1), "Current Meridian....:");
  EXPECT_EQ(narrow.RowText(2), "327.249990\u00B0");
  EXPECT_EQ(narrow.RowText(3), "Local Transit times: 06:58,");
  EXPECT_EQ(narrow.RowText(5), "Io: 164.87\u00B0  Europa: 286.30\u00B0");
}

TEST_F(MainView, KeysChooseTheirSystemCommands) {
  struct Case {
    char32_t key;
    std::uint32_t command;
  };
  // Upper and lower case give the same command, and both 'q' and 'c' post SC_CLOSE.
  for (const Case& c : {Case{U'r', SC_RESTORE}, Case{U'R', SC_RESTORE}, Case{U'm', SC_MINIMIZE}, Case{U'q', SC_CLOSE},
                        Case{U's', kSiteCommand}, Case{U'c', SC_CLOSE}}) {
    const std::vector<DeviceEvent> events = Key(TerminalKey::Char(c.key));
    ASSERT_EQ(events.size(), 1u) << static_cast<char>(c.key);
    EXPECT_EQ(events[0].kind, DeviceEventKind::kSystemCommand);
    EXPECT_EQ(events[0].window, window_);
    EXPECT_EQ(events[0].wParam, c.command) << static_cast<char>(c.key);
  }
  // A key with no command posts nothing and writes a notice on row 28, just above the key line.
  EXPECT_TRUE(Key(TerminalKey::Char(U'z')).empty());
  EXPECT_NE(Screen().RowText(28).find("No command on \"z\""), std::string::npos) << Screen().Text();
  Key(TerminalKey::Char(U'r'));
  EXPECT_EQ(Screen().RowText(28), "");  // a key clears the message
}

// A reminder as the device hands it on: summary and body on one line.
constexpr const char* kReminder =
    "Observable transit at 21:05: The Great Red Spot crosses Jupiter's central meridian at 21:05, in 15 minutes. "
    "Jupiter stands 45\u00B0 high.";

// lines are the message's expected rows, ending just above the key line.
struct MessageCase {
  const char* name;
  int rows, cols;
  std::vector<std::string> lines;  // the message's rows, right above the key line
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class MessageLines : public MainView, public ::testing::WithParamInterface<MessageCase> {};

// The message wraps at words above the key line; the view keeps to the rows
// above it: the whole icon and its title (or, with no room, the title).
TEST_P(MessageLines, AReminderStandsAboveTheKeyLineAndLeavesTheViewWhole) {
  const MessageCase& c = GetParam();
  const TextCanvas before = Screen(c.rows, c.cols);
  view_.SetMessage(kReminder);
  const TextCanvas screen = Screen(c.rows, c.cols);
  // first = rows - 1 - number of lines. For Wide, 30 - 1 - 2 = 27, so the reminder takes rows 27
  // and 28.
  const int first = c.rows - 1 - static_cast<int>(c.lines.size());
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(screen.RowText(first + static_cast<int>(i)), c.lines[i]) << screen.Text();
    EXPECT_NE(screen.At(first + static_cast<int>(i), 0).attr & kCellBold, 0);
  }
  EXPECT_EQ(screen.RowText(c.rows - 1), before.RowText(c.rows - 1));  // the key line
  for (int row = 0; row < first; ++row) EXPECT_EQ(screen.RowText(row), before.RowText(row)) << row;
  EXPECT_EQ(HalfBlocks(screen), HalfBlocks(before));
}

// At 36 columns, three rows are not enough, so the third row ends in "..."; at 6 rows, only one
// message row is left, also ending in "...".
INSTANTIATE_TEST_SUITE_P(
    Sizes, MessageLines,
    ::testing::Values(
        MessageCase{"Wide", 30, 80,
                    {"Observable transit at 21:05: The Great Red Spot crosses Jupiter's central",
                     "meridian at 21:05, in 15 minutes. Jupiter stands 45\u00B0 high."}},
        MessageCase{"NarrowEndsInDots", 30, 36,
                    {"Observable transit at 21:05: The", "Great Red Spot crosses Jupiter's",
                     "central meridian at 21:05, in 15..."}},
        MessageCase{"ShortOneLine", 6, 40, {"Observable transit at 21:05: The..."}}),
    [](const ::testing::TestParamInfo<MessageCase>& param) { return std::string(param.param.name); });

TEST_F(MainView, EnterOpensTheMenuAsAListWhoseEntriesAreChosenByArrowsOrLetters) {
  // Opening the menu posts no event; the menu list and its "Menu:" key line replace the normal
  // view.
  EXPECT_TRUE(Key(TerminalKey::Of(Kind::kEnter)).empty());
  const std::string shown = Screen().Text();
  EXPECT_NE(shown.find("Observing Site..."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Minimize"), std::string::npos) << shown;
  EXPECT_EQ(Screen().RowText(29).rfind("Menu:", 0), 0u);

  // The list opens on the program's inserted entry, so one Down reaches Restore.
  Key(TerminalKey::Of(Kind::kDown));  // from the program's entry to "Restore"
  std::vector<DeviceEvent> events = Key(TerminalKey::Of(Kind::kEnter));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].wParam, SC_RESTORE);
  EXPECT_EQ(Screen().Text().find("Minimize"), std::string::npos);  // closed

  // A space also opens the menu. The letter after '&' in an entry's label then chooses it, so 'n'
  // picks "Mi&nimize".
  Key(TerminalKey::Char(U' '));
  events = Key(TerminalKey::Char(U'n'));  // "Mi&nimize"
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].wParam, SC_MINIMIZE);

  Key(TerminalKey::Of(Kind::kEnter));
  // Escape closes the list without posting a command.
  EXPECT_TRUE(Key(TerminalKey::Of(Kind::kEscape)).empty());
  EXPECT_EQ(Screen().Text().find("Minimize"), std::string::npos);
}

TEST_F(MainView, HelpCoversTheViewUntilClosed) {
  ASSERT_TRUE(view_.ShowHelp(QUORVALE_HELP_DOCUMENT));
  TextCanvas screen = Screen();
  EXPECT_EQ(screen.RowText(0), "Quorvale Help");
  EXPECT_EQ(HalfBlocks(screen), 0);
  EXPECT_EQ(screen.RowText(29).rfind("Help:", 0), 0u);
  // While help is shown it takes every key, so 'r' posts no restore command; 'q' closes the help
  // and brings the icon back.
  EXPECT_TRUE(Key(TerminalKey::Char(U'r')).empty());  // the help has the keys
  Key(TerminalKey::Char(U'q'));
  EXPECT_EQ(HalfBlocks(Screen()), 36 * 18);

  // An unreadable document returns false and leaves a "Help: cannot read" notice on row 28 instead
  // of covering the view.
  EXPECT_FALSE(view_.ShowHelp("/nonexistent/quorvale.html"));
  EXPECT_NE(Screen().RowText(28).find("Help: cannot read"), std::string::npos);
}

TEST_F(MainView, AHiddenWindowShowsNothing) {
  ShowWindow(window_, SW_HIDE);
  const TextCanvas screen = Screen();
  // A hidden window gives 30 empty rows, so Text() is just 30 newlines.
  EXPECT_EQ(screen.Text(), std::string(30, '\n'));
}

}  // namespace
