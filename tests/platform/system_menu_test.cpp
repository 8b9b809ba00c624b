/*
 * Tests the per-window system menu. GetSystemMenu gives each window made by CreateIconWindow its
 * own nine-entry standard menu, while the plain WS_OVERLAPPED window here gets none. Edits by
 * position or by command change that menu, and choosing an entry by its text through the headless
 * device sends WM_SYSCOMMAND. SystemCommandAvailable greys entries by the window's size state.
 * ExpectMenu compares a menu entry by entry against a list in which a null text marks a separator.
 */
#include "platform/windows/system_menu.h"

#include <gtest/gtest.h>

#include "layer_fixture.h"

namespace {

using SystemMenu = LayerTest;

struct ExpectedEntry {
  const char* text;  // nullptr: a separator
  std::uint32_t command;
};

// The ASSERT on the count returns from this helper at once, so the loop never reads past the
// shorter list.
void ExpectMenu(MenuHandle menu, const std::vector<ExpectedEntry>& expected) {
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    MenuEntry entry;
    ASSERT_TRUE(GetMenuEntry(menu, static_cast<int>(i), entry));
    if (expected[i].text == nullptr) {
      EXPECT_TRUE(entry.separator) << "position " << i;
      // A separator reports command 0 through GetMenuItemID.
      EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), 0u);
    } else {
      EXPECT_FALSE(entry.separator) << "position " << i;
      EXPECT_EQ(entry.text, expected[i].text) << "position " << i;
      EXPECT_EQ(entry.command, expected[i].command) << "position " << i;
    }
  }
}

TEST_F(SystemMenu, EachWindowStartsWithItsOwnStandardMenu) {
  const WindowHandle first = CreateIconWindow();
  const WindowHandle second = CreateIconWindow();
  const MenuHandle menu = GetSystemMenu(first, false);
  ASSERT_NE(menu, kNoMenu);
  // Asking again returns the same handle, not a new menu.
  EXPECT_EQ(GetSystemMenu(first, false), menu);
  ExpectMenu(menu, {{"&Restore", SC_RESTORE}, {"&Move", SC_MOVE}, {"&Size", SC_SIZE},
                    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
                    {"&Close", SC_CLOSE}, {nullptr, 0}, {"S&witch To...", SC_TASKLIST}});
  DeleteMenu(menu, 0, MF_BYPOSITION);
  // Deleting from the first window's menu leaves the second window's menu at nine entries.
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(second, false)), 9);  // a copy per window

  const WindowHandle plain = CreateWindow("LayerTest", "", WS_OVERLAPPED, 0, 0, 10, 10, kNoWindow, kNoInstance);
  EXPECT_EQ(GetSystemMenu(plain, false), kNoMenu);
}

TEST_F(SystemMenu, TenEditsByPositionGiveTheProgramsFourteenEntries) {
  const MenuHandle menu = GetSystemMenu(CreateIconWindow(), false);
  ASSERT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, ""));
  ASSERT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 100, "&About Quorvale..."));
  // After the two inserts, position 4 holds "&Size". Once it is gone, the second deletion at
  // position 5 removes "Ma&ximize".
  ASSERT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
  ASSERT_TRUE(DeleteMenu(menu, 5, MF_BYPOSITION));
  ASSERT_TRUE(InsertMenu(menu, 2, MF_BYPOSITION | MF_SEPARATOR, 0, ""));
  ASSERT_TRUE(InsertMenu(menu, 2, MF_BYPOSITION | MF_STRING, 101, "&Galilean Satellites"));
  // Position 4 is now "&Restore". Passing its own ID changes only the text, so the entry still
  // sends SC_RESTORE.
  ASSERT_TRUE(ModifyMenu(menu, 4, MF_BYPOSITION | MF_STRING, GetMenuItemID(menu, 4), "GRS &Transit Times"));
  ASSERT_TRUE(InsertMenu(menu, 5, MF_BYPOSITION | MF_STRING, 102, "&Help"));
  ASSERT_TRUE(InsertMenu(menu, 6, MF_BYPOSITION | MF_SEPARATOR, 0, ""));
  // Inserting at 5 after the insert at 6 puts a separator on each side of "&Help".
  ASSERT_TRUE(InsertMenu(menu, 5, MF_BYPOSITION | MF_SEPARATOR, 0, ""));
  ExpectMenu(menu, {{"&About Quorvale...", 100}, {nullptr, 0}, {"&Galilean Satellites", 101}, {nullptr, 0},
                    {"GRS &Transit Times", SC_RESTORE}, {nullptr, 0}, {"&Help", 102}, {nullptr, 0},
                    {"&Move", SC_MOVE}, {"Mi&nimize", SC_MINIMIZE}, {nullptr, 0}, {"&Close", SC_CLOSE},
                    {nullptr, 0}, {"S&witch To...", SC_TASKLIST}});
}

TEST_F(SystemMenu, EditsOutsideTheMenuAreRefused) {
  const MenuHandle menu = GetSystemMenu(CreateIconWindow(), false);
  // The standard menu has nine entries, at positions 0 to 8, so 9 and -1 are both out of range.
  EXPECT_FALSE(DeleteMenu(menu, 9, MF_BYPOSITION));
  EXPECT_FALSE(DeleteMenu(menu, -1, MF_BYPOSITION));
  EXPECT_FALSE(ModifyMenu(menu, 12, MF_BYPOSITION | MF_STRING, 5, "x"));
  EXPECT_FALSE(InsertMenu(menu + 100, 0, MF_BYPOSITION, 5, "x"));
  // An out-of-range position reads as ID 0xFFFFFFFF, not 0, so it cannot be mistaken for a
  // separator.
  EXPECT_EQ(GetMenuItemID(menu, 9), 0xFFFFFFFFu);
  // An insert position past the end appends the entry, making it position 9.
  EXPECT_TRUE(InsertMenu(menu, 50, MF_BYPOSITION | MF_STRING, 5, "Last"));  // past the end appends
  EXPECT_EQ(GetMenuItemID(menu, 9), 5u);
  // MF_BYCOMMAND finds the entry by its command, so removing SC_SIZE brings the count from ten
  // back to nine.
  EXPECT_TRUE(DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu), 9);
}

TEST_F(SystemMenu, ChoosingAnEntryByItsTextSendsItsCommand) {
  const WindowHandle window = CreateIconWindow();
  const MenuHandle menu = GetSystemMenu(window, false);
  InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 102, "&Help");
  // Matching works whether or not the given text has the "&" mnemonic mark, so "Help" finds
  // "&Help" and "&Restore" finds the standard entry.
  ChooseMenuEntry(device_, 100, "Help");           // without the mnemonic mark
  ChooseMenuEntry(device_, 200, "&Restore");       // with it: the window restores
  // An unmatched text sends nothing and leaves one kNote on the device.
  ChooseMenuEntry(device_, 300, "No such entry");  // noted, nothing sent
  // The session end at 400 comes after the three choices, so all of them are handled before the
  // message loop returns.
  EndSession(device_, 400);
  RunMessageLoop();
  const auto commands = Logged(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, 102u);
  EXPECT_EQ(commands[1].wParam, SC_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  ASSERT_EQ(device_.Seen(SeenKind::kNote).size(), 1u);
}

// Which standard entries can apply, by the window's size state; the rest
// are greyed. The headless device has no task list.
TEST_F(SystemMenu, EntriesThatCannotApplyAreGreyed) {
  struct Row {
    const char* state;
    int show;
    std::vector<MessageParam> available;
    std::vector<MessageParam> greyed;
  };
  // Each row lists commands that must be available and commands that must be greyed after
  // ShowWindow with that show value. The program's own command 100 stays available in every state.
  const Row rows[] = {
      {"icon", SW_SHOWMINNOACTIVE, {SC_RESTORE, SC_MOVE, SC_MAXIMIZE, SC_CLOSE, 100}, {SC_MINIMIZE, SC_SIZE, SC_TASKLIST}},
      {"restored", SW_RESTORE, {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, 100}, {SC_RESTORE, SC_TASKLIST}},
      {"maximised", SW_SHOWMAXIMIZED, {SC_RESTORE, SC_MINIMIZE, SC_CLOSE, 100}, {SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_TASKLIST}},
  };
  const WindowHandle window = CreateIconWindow();
  for (const Row& row : rows) {
    ShowWindow(window, row.show);
    for (const MessageParam command : row.available) {
      EXPECT_TRUE(SystemCommandAvailable(window, command)) << row.state << ", command " << std::hex << command;
    }
    for (const MessageParam command : row.greyed) {
      EXPECT_FALSE(SystemCommandAvailable(window, command)) << row.state << ", command " << std::hex << command;
    }
  }
  // A handle that names no window reports every command as unavailable.
  EXPECT_FALSE(SystemCommandAvailable(window + 100, SC_CLOSE));  // no such window
}

TEST_F(SystemMenu, AGreyedEntryCannotBeChosen) {
  const WindowHandle window = CreateIconWindow();
  // On the icon, Minimize is greyed and ignored. Restore works; the second Restore is then greyed,
  // and the second Minimize works again, leaving exactly two commands.
  ChooseMenuEntry(device_, 100, "Mi&nimize");  // greyed on the icon
  ChooseMenuEntry(device_, 200, "&Restore");   // restores
  ChooseMenuEntry(device_, 300, "&Restore");   // greyed now
  ChooseMenuEntry(device_, 400, "Mi&nimize");  // minimises again
  EndSession(device_, 500);
  RunMessageLoop();
  const auto commands = Logged(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, SC_RESTORE);
  EXPECT_EQ(commands[1].wParam, SC_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
}

}  // namespace
