// System menus: one copy of the standard menu per window, edited by position.
#include "platform/windows/system_menu.h"

#include <algorithm>

#include "platform/windows/device.h"
#include "platform/windows/layer_state.h"
#include "platform/windows/messages.h"

namespace {

// Each call builds a fresh copy. Separators have empty text and command 0, and '&' marks the next
// letter as the mnemonic.
std::vector<MenuEntry> StandardSystemMenu() {
  return {
      {"&Restore", SC_RESTORE, false},  {"&Move", SC_MOVE, false},
      {"&Size", SC_SIZE, false},        {"Mi&nimize", SC_MINIMIZE, false},
      {"Ma&ximize", SC_MAXIMIZE, false}, {"", 0, true},
      {"&Close", SC_CLOSE, false},      {"", 0, true},
      {"S&witch To...", SC_TASKLIST, false},
  };
}

// The pointer stays valid while other menus are added, because std::map does not move its
// elements. It stops being valid only when this menu is erased.
std::vector<MenuEntry>* FindMenu(MenuHandle menu) {
  auto& menus = Layer().menus;
  const auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second;
}

// MF_SEPARATOR takes precedence over the other flags: the text and the command are dropped.
MenuEntry MakeEntry(unsigned flags, std::uint32_t command, std::string_view text) {
  if ((flags & MF_SEPARATOR) != 0) return MenuEntry{"", 0, true};
  return MenuEntry{std::string(text), command, false};
}

// The index of an entry named by position or by command; -1 when none.
int ResolveItem(const std::vector<MenuEntry>& entries, int item, unsigned flags) {
  // By position, the index is only checked against the bounds. By command, the first entry that is
  // not a separator with that command wins.
  if ((flags & MF_BYPOSITION) != 0) {
    return item >= 0 && item < static_cast<int>(entries.size()) ? item : -1;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].separator && entries[i].command == static_cast<std::uint32_t>(item)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Removes every '&', so "Mi&nimize" becomes "Minimize".
std::string WithoutMnemonics(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    if (c != '&') plain += c;
  }
  return plain;
}

}  // namespace

// The menu is made on the first call. With `revert`, the menu is reset to the standard one and
// kNoMenu is returned, even when this call just created it. A window without WS_SYSMENU gets no
// menu.
MenuHandle GetSystemMenu(WindowHandle window, bool revert) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr || (record->style & WS_SYSMENU) == 0) return kNoMenu;
  WindowLayer& layer = Layer();
  if (record->systemMenu == kNoMenu) {
    record->systemMenu = layer.nextMenu++;
    layer.menus[record->systemMenu] = StandardSystemMenu();
  } else if (revert) {
    layer.menus[record->systemMenu] = StandardSystemMenu();
  }
  return revert ? kNoMenu : record->systemMenu;
}

// The new entry goes before the one named. A position out of range, or a command not found,
// appends it instead. For example, position 2 in the nine standard entries puts it at index 2 and
// moves "&Size" to index 3.
bool InsertMenu(MenuHandle menu, int position, unsigned flags, std::uint32_t command,
                std::string_view text) {
  std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr) return false;
  int index = static_cast<int>(entries->size());
  if ((flags & MF_BYPOSITION) != 0) {
    if (position >= 0 && position < index) index = position;
  } else {
    const int found = ResolveItem(*entries, position, flags);
    if (found >= 0) index = found;
  }
  entries->insert(entries->begin() + index, MakeEntry(flags, command, text));
  return true;
}

bool AppendMenu(MenuHandle menu, unsigned flags, std::uint32_t command, std::string_view text) {
  std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr) return false;
  entries->push_back(MakeEntry(flags, command, text));
  return true;
}

// Deleting by command removes only the first entry with that command.
bool DeleteMenu(MenuHandle menu, int item, unsigned flags) {
  std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr) return false;
  const int index = ResolveItem(*entries, item, flags);
  if (index < 0) return false;
  entries->erase(entries->begin() + index);
  return true;
}

// Replaces the whole entry, and can turn it into a separator.
bool ModifyMenu(MenuHandle menu, int item, unsigned flags, std::uint32_t command,
                std::string_view text) {
  std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr) return false;
  const int index = ResolveItem(*entries, item, flags);
  if (index < 0) return false;
  (*entries)[static_cast<std::size_t>(index)] = MakeEntry(flags, command, text);
  return true;
}

// Returns -1 for an unknown menu.
int GetMenuItemCount(MenuHandle menu) {
  const std::vector<MenuEntry>* entries = FindMenu(menu);
  return entries == nullptr ? -1 : static_cast<int>(entries->size());
}

// Works by position only. ResolveItem serves as the bounds check, so the index used is `position`
// itself.
bool GetMenuEntry(MenuHandle menu, int position, MenuEntry& entry) {
  const std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr || ResolveItem(*entries, position, MF_BYPOSITION) < 0) return false;
  entry = (*entries)[static_cast<std::size_t>(position)];
  return true;
}

// Returns 0xFFFFFFFF when there is no entry at that position; a separator gives 0.
std::uint32_t GetMenuItemID(MenuHandle menu, int position) {
  MenuEntry entry;
  return GetMenuEntry(menu, position, entry) ? entry.command : 0xFFFFFFFFu;
}

// Matches the exact text, or the text ignoring '&', so "Close" finds "&Close". The first match
// wins, and separators are skipped.
int FindMenuEntry(MenuHandle menu, std::string_view text) {
  const std::vector<MenuEntry>* entries = FindMenu(menu);
  if (entries == nullptr) return -1;
  const std::string plain = WithoutMnemonics(text);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const MenuEntry& entry = (*entries)[i];
    if (entry.separator) continue;
    if (entry.text == text || WithoutMnemonics(entry.text) == plain) return static_cast<int>(i);
  }
  return -1;
}

// Follows the size state. For example, a maximised window allows Restore and Minimize but not
// Maximize, Move or Size. Any other command, including the program's own, is allowed.
bool SystemCommandAvailable(WindowHandle window, std::uint32_t command) {
  const WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  const MessageParam state = record->sizeState;
  switch (command) {
    case SC_RESTORE: return state != SIZE_RESTORED;
    case SC_MINIMIZE: return state != SIZE_MINIMIZED;
    case SC_MAXIMIZE: return state != SIZE_MAXIMIZED;
    case SC_MOVE: return state != SIZE_MAXIMIZED;
    case SC_SIZE: return state == SIZE_RESTORED;
    case SC_TASKLIST: return CurrentDevice().CanShowTaskList();
    default: return true;
  }
}

// Resetting the handle lets a later GetSystemMenu build a new menu rather than look up an erased
// one.
void ForgetMenusOf(WindowRecord& record) {
  if (record.systemMenu != kNoMenu) Layer().menus.erase(record.systemMenu);
  record.systemMenu = kNoMenu;
}
