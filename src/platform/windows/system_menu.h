// The system menu of a window: each window with WS_SYSMENU has its own copy
// of the standard menu, which the program edits by position. The device shows
// it; choosing an entry sends (posts) WM_SYSCOMMAND with the entry's command.
//
// The standard menu, from the top: "&Restore" SC_RESTORE, "&Move" SC_MOVE,
// "&Size" SC_SIZE, "Mi&nimize" SC_MINIMIZE, "Ma&ximize" SC_MAXIMIZE,
// separator, "&Close" SC_CLOSE, separator, "S&witch To..." SC_TASKLIST.
// Texts are Windows-1252 and keep their "&" mnemonics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

using MenuHandle = std::uint32_t;  // 0 names no menu
constexpr MenuHandle kNoMenu = 0;

// Flags of the menu functions.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_BYCOMMAND = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_BYPOSITION = 0x0400;

// One entry as the device shows it.
struct MenuEntry {
  std::string text;          // empty for a separator
  std::uint32_t command = 0;  // 0 for a separator
  bool separator = false;
};

// The window's own copy of the system menu; `revert` restores the standard
// one (and returns kNoMenu, as the original call does). kNoMenu for a window
// without WS_SYSMENU.
MenuHandle GetSystemMenu(WindowHandle window, bool revert);

// Inserts an entry before `position` (counted from 0; a position at or past
// the end appends). `flags` are MF_BYPOSITION with MF_STRING or
// MF_SEPARATOR; a separator ignores `command` and `text`.
bool InsertMenu(MenuHandle menu, int position, unsigned flags, std::uint32_t command,
                std::string_view text);
// Appends an entry (MF_STRING or MF_SEPARATOR).
bool AppendMenu(MenuHandle menu, unsigned flags, std::uint32_t command, std::string_view text);
// Removes the entry at `position` (MF_BYPOSITION) or the first with the
// command `item` (MF_BYCOMMAND).
bool DeleteMenu(MenuHandle menu, int item, unsigned flags);
// Replaces the entry at `position` (MF_BYPOSITION) or the first with the
// command `item` (MF_BYCOMMAND) with a new text or separator and command.
bool ModifyMenu(MenuHandle menu, int item, unsigned flags, std::uint32_t command,
                std::string_view text);

// The number of entries, -1 for an unknown menu.
int GetMenuItemCount(MenuHandle menu);
// The entry at `position`; false when there is none.
bool GetMenuEntry(MenuHandle menu, int position, MenuEntry& entry);
// The command of the entry at `position`: 0 for a separator, 0xFFFFFFFF when
// there is no such entry.
std::uint32_t GetMenuItemID(MenuHandle menu, int position);
// Position of the first entry whose text, with the "&" marks left out,
// equals `text` (or equals it with them); -1 when there is none.
int FindMenuEntry(MenuHandle menu, std::string_view text);

// Whether the system command can apply to the window as it stands; the
// device shows the entries of commands that cannot greyed, and a greyed entry
// cannot be chosen. Restore cannot while the window is restored, Minimize
// while it is an icon, Maximize while maximised, Move and Size not while
// maximised (Size only while restored), Switch To only when the device can
// show a task list. The program's own commands and Close always can.
bool SystemCommandAvailable(WindowHandle window, std::uint32_t command);
