// The system menu as an FLTK popup. The layer keeps the menu model (entries,
// separators, "&" mnemonics); it is converted each time the menu opens, since
// the program edits it by position at any time.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/fltk/fltk_state.h"
#include "platform/windows/system_menu.h"
#include "text/cp1252.h"

namespace {

// A label as FLTK draws it: UTF-8, "&" kept as the mnemonic mark; a leading
// "@" would be taken for a symbol, so it is doubled.
std::string MenuLabel(const std::string& text) {
  std::string label = Cp1252ToUtf8(text);
  if (!label.empty() && label.front() == '@') label.insert(label.begin(), '@');
  return label;
}

// FLTK has no separator items: a separator becomes the divider flag of the
// entry above it; leading and doubled separators have nothing to divide.
std::vector<Fl_Menu_Item> BuildItems(WindowHandle window, MenuHandle menu, std::deque<std::string>& labels,
                                     std::string& shown) {
  std::vector<Fl_Menu_Item> items;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MenuEntry entry;
    if (!GetMenuEntry(menu, position, entry)) continue;
    if (entry.separator) {
      if (!items.empty()) items.back().flags |= FL_MENU_DIVIDER;
      shown += "|-";
      continue;
    }
    labels.push_back(MenuLabel(entry.text));
    Fl_Menu_Item item{};
    item.text = labels.back().c_str();
    item.user_data_ = reinterpret_cast<void*>(static_cast<std::uintptr_t>(entry.command));
    item.labelsize_ = FL_NORMAL_SIZE;
    const bool available = SystemCommandAvailable(window, entry.command);
    if (!available) item.flags |= FL_MENU_INACTIVE;
    items.push_back(item);
    shown += available ? "|" + labels.back() : "|[" + labels.back() + "]";
  }
  if (!items.empty()) items.back().flags &= ~FL_MENU_DIVIDER;
  items.push_back(Fl_Menu_Item{});  // the end
  return items;
}

}  // namespace

void RunSystemMenu(WindowHandle window, int rootX, int rootY) {
  const MenuHandle menu = GetSystemMenu(window, false);
  if (menu == kNoMenu) return;
  std::deque<std::string> labels;
  std::string shown = "menu";
  const std::vector<Fl_Menu_Item> items = BuildItems(window, menu, labels, shown);
  if (items.size() < 2) return;
  LogShown(shown);
  // popup() takes a place relative to the window of the last event.
  const Fl_Menu_Item* chosen = items.front().popup(rootX - (Fl::event_x_root() - Fl::event_x()),
                                                   rootY - (Fl::event_y_root() - Fl::event_y()));
  LogShown("menu-closed");
  if (chosen == nullptr) return;
  const auto command = static_cast<MessageParam>(reinterpret_cast<std::uintptr_t>(chosen->user_data_));
  LogShown("chosen|" + std::string(chosen->text));
  Report(UserEvent(DeviceEventKind::kSystemCommand, window, 0, command, 0));
}
