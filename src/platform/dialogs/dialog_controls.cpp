// The controls of open dialogs: what the program sets and reads, and what a
// user's action does to them.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/windows/device.h"
#include "platform/windows/dialog_windows.h"
#include "platform/windows/message_loop.h"

namespace {

// Returns the first control with `id` in template order; an unknown window and the id kFixedItem
// both give nullptr, so kFixedItem controls are never reached by id.
ControlState* FindControl(WindowHandle dialog, int id) {
  DialogState* state = FindDialog(dialog);
  if (state == nullptr || id == kFixedItem) return nullptr;
  for (ControlState& control : state->controls) {
    if (control.control->id == id) return &control;
  }
  return nullptr;
}

// A control of another kind counts as not found, so the combo calls on an edit control return
// their error value.
ControlState* FindControlOfKind(WindowHandle dialog, int id, ControlKind kind) {
  ControlState* control = FindControl(dialog, id);
  return control != nullptr && control->control->kind == kind ? control : nullptr;
}

bool IsButton(const ControlState& control) {
  return control.control->kind == ControlKind::kCheckBox ||
         control.control->kind == ControlKind::kRadioButton;
}

void Changed(WindowHandle dialog, int id) { CurrentDevice().DialogControlChanged(dialog, id); }

// Letters of Windows-1252 folded to lower case, for comparisons without case.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);  // Š Œ Ž
  // Every byte outside these ranges comes back unchanged, lower-case letters included, so
  // comparing folded bytes ignores case.
  return c;
}

// Compares byte by byte after folding, so "ReD" begins with "re"; an empty prefix matches every
// text.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(text[i])) != FoldCase(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// Orders sorted combo lists; a text that is a folded prefix of the other sorts first.
bool LessFolded(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
  });
}

// Copies at most maxCount - 1 bytes and terminates them: with maxCount 5 and "Hello world" the
// buffer gets "Hell" and 4 is returned. A null buffer or non-positive maxCount writes nothing and
// gives 0.
int CopyText(std::string_view text, char* buffer, int maxCount) {
  if (buffer == nullptr || maxCount <= 0) return 0;
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

// The first entry after `after` (wrapping; from the top when `after` is no
// entry) that begins with `prefix`.
int FindEntryAfter(const ControlState& list, int after, std::string_view prefix) {
  // An empty list skips the loop and gives CB_ERR, so the modulo below never divides by zero.
  const int count = static_cast<int>(list.entries.size());
  // With 4 entries, after 2 tries 3, 0, 1, 2; after 3 starts at 0; after -1 or 9 also starts at 0.
  const int start = after >= 0 && after < count ? after + 1 : 0;
  for (int k = 0; k < count; ++k) {
    const int i = (start + k) % count;
    if (StartsWithFolded(list.entries[static_cast<std::size_t>(i)], prefix)) return i;
  }
  return CB_ERR;
}

int FindEntry(const ControlState& list, std::string_view prefix) { return FindEntryAfter(list, -1, prefix); }

// A user's click on an automatic radio button marks it and clears the other
// automatic radio buttons of its group.
void ClickRadio(DialogState& dialog, std::size_t index) {
  // The group runs from the nearest control at or before `index` with kGroupStart (or the first
  // control) up to the next control with kGroupStart. With radios A (starting the group), B and C,
  // then a group-starting check box, a click on C checks C and clears A and B.
  std::size_t first = index;
  while (first > 0 && (dialog.controls[first].control->style & kGroupStart) == 0) --first;
  std::size_t end = index + 1;
  while (end < dialog.controls.size() && (dialog.controls[end].control->style & kGroupStart) == 0) ++end;
  for (std::size_t i = first; i < end; ++i) {
    ControlState& other = dialog.controls[i];
    if (other.control->kind == ControlKind::kRadioButton && (other.control->style & kAutomatic) != 0) {
      other.checked = i == index ? BST_CHECKED : BST_UNCHECKED;
    }
  }
}

// Applies a click; returns whether the control sends a command.
bool Click(DialogState& dialog, int id) {
  // The first control with the id decides; a disabled one takes the click without change or
  // command.
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    ControlState& control = dialog.controls[i];
    if (control.control->id != id || id == kFixedItem) continue;
    if (!control.enabled) return false;
    const bool automatic = (control.control->style & kAutomatic) != 0;
    switch (control.control->kind) {
      case ControlKind::kRadioButton:
        // A radio button or check box without kAutomatic still sends its command but keeps its
        // mark, leaving any change to the dialog procedure.
        if (automatic) ClickRadio(dialog, i);
        return true;
      case ControlKind::kCheckBox:
        // Any value other than BST_CHECKED counts as unchecked and becomes checked.
        if (automatic) control.checked = control.checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        return true;
      case ControlKind::kPushButton:
      case ControlKind::kDefaultPushButton:
        return true;
      default:
        return false;
    }
  }
  return false;
}

// The first default push button in template order answers Enter; without one, Enter is sent as
// IDOK.
int DefaultButton(const DialogState& dialog) {
  for (const ControlState& control : dialog.controls) {
    if (control.control->kind == ControlKind::kDefaultPushButton) return control.control->id;
  }
  return IDOK;
}

// Applies a user's action to the controls; returns the notification the
// dialog procedure then hears from the control, or nothing when the control
// takes no such action (greyed, unknown, or no such entry).
std::optional<MessageLong> ApplyUserAction(DialogState& state, WindowHandle dialog, const DeviceEvent& event) {
  switch (event.kind) {
    case DeviceEventKind::kClickControl:
      if (Click(state, event.control)) return BN_CLICKED;
      break;
    case DeviceEventKind::kTypeText:
      if (ControlState* edit = FindControlOfKind(dialog, event.control, ControlKind::kEdit);
          edit != nullptr && edit->enabled) {
        // Typed text replaces the edit control's whole text.
        edit->text = event.text;
        return EN_CHANGE;
      }
      break;
    case DeviceEventKind::kChooseEntry:
      if (ControlState* list = FindControlOfKind(dialog, event.control, ControlKind::kComboDropDownList);
          list != nullptr && list->enabled) {
        int index = event.index;
        // For a name given without an index, an exact case-sensitive match wins over the folded
        // prefix search: with entries "Redwood" and "red", the text "red" picks entry 1, not 0.
        if (index < 0 && !event.text.empty()) {
          const auto exact = std::find(list->entries.begin(), list->entries.end(), event.text);
          index = exact != list->entries.end() ? static_cast<int>(exact - list->entries.begin())
                                               : FindEntry(*list, event.text);
        }
        // An out-of-range index or an unmatched name leaves the selection as it was and sends
        // nothing.
        if (index < 0 || index >= static_cast<int>(list->entries.size())) break;
        list->selection = index;
        return CBN_SELCHANGE;
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

// What a user's action can change of a control besides the control it is
// aimed at (whose text, mark or entry it may set).
struct UserState {
  unsigned checked;
  int selection;
};

// The snapshot is indexed like state.controls, so TellDevice compares each control with its own
// earlier values; text is left out because the aimed-at control is reported anyway.
std::vector<UserState> UserStates(const DialogState& state) {
  std::vector<UserState> states;
  states.reserve(state.controls.size());
  for (const ControlState& control : state.controls) {
    states.push_back(UserState{control.checked, control.selection});
  }
  return states;
}

// The device hears of every control a user's action changed (a click on a
// radio button clears the others of its group), and of the control the
// action was aimed at even when it changed nothing: a device may have shown
// the action its own way before the layer applied it, or refused it.
void TellDevice(WindowHandle dialog, const std::vector<UserState>& before, int aimedAt) {
  const DialogState* state = FindDialog(dialog);
  if (state == nullptr) return;
  // Stops at the shorter of the two vectors, so no index past the snapshot is read.
  for (std::size_t i = 0; i < state->controls.size() && i < before.size(); ++i) {
    const ControlState& control = state->controls[i];
    const bool changed = control.checked != before[i].checked || control.selection != before[i].selection;
    if (control.control->id != kFixedItem && (changed || control.control->id == aimedAt)) {
      Changed(dialog, control.control->id);
    }
  }
}

}  // namespace

// Any kind of control takes the text, and the device is told even when the text is unchanged.
bool SetDlgItemText(WindowHandle dialog, int id, std::string_view text) {
  ControlState* control = FindControl(dialog, id);
  if (control == nullptr) return false;
  control->text.assign(text);
  Changed(dialog, id);
  return true;
}

// An unknown id copies an empty text: the buffer gets just the terminator and 0 is returned.
int GetDlgItemText(WindowHandle dialog, int id, char* buffer, int maxCount) {
  const ControlState* control = FindControl(dialog, id);
  return CopyText(control == nullptr ? std::string_view() : std::string_view(control->text), buffer,
                  maxCount);
}

// The view points into the control's string and stays valid only while that text is not replaced.
std::string_view DlgItemText(WindowHandle dialog, int id) {
  const ControlState* control = FindControl(dialog, id);
  return control == nullptr ? std::string_view() : std::string_view(control->text);
}

bool SetDlgItemInt(WindowHandle dialog, int id, std::int32_t value, bool isSigned) {
  // 16 bytes hold the longest results, "-2147483648" and "4294967295"; to_chars writes no
  // terminator, so the length comes from result.ptr.
  char digits[16];
  const auto result =
      isSigned ? std::to_chars(digits, digits + sizeof digits, value)
               : std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value));
  return SetDlgItemText(dialog, id, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool CheckDlgButton(WindowHandle dialog, int id, unsigned check) {
  ControlState* control = FindControl(dialog, id);
  if (control == nullptr || !IsButton(*control)) return false;
  // Any nonzero `check` becomes BST_CHECKED.
  control->checked = check != 0 ? BST_CHECKED : BST_UNCHECKED;
  Changed(dialog, id);
  return true;
}

unsigned IsDlgButtonChecked(WindowHandle dialog, int id) {
  const ControlState* control = FindControl(dialog, id);
  return control != nullptr && IsButton(*control) ? control->checked : BST_UNCHECKED;
}

// Acts on each radio button whose id lies in [first, last], whatever its group, and tells the
// device about each even when its mark is unchanged; a `check` outside the range clears them all.
bool CheckRadioButton(WindowHandle dialog, int first, int last, int check) {
  DialogState* state = FindDialog(dialog);
  if (state == nullptr) return false;
  for (ControlState& control : state->controls) {
    const int id = control.control->id;
    if (id < first || id > last || control.control->kind != ControlKind::kRadioButton) continue;
    control.checked = id == check ? BST_CHECKED : BST_UNCHECKED;
    Changed(dialog, id);
  }
  return true;
}

// Returns the previous enabled state and tells the device only when it flips.
bool EnableDlgItem(WindowHandle dialog, int id, bool enable) {
  ControlState* control = FindControl(dialog, id);
  if (control == nullptr) return false;
  const bool was = control->enabled;
  control->enabled = enable;
  if (was != enable) Changed(dialog, id);
  return was;
}

bool IsDlgItemEnabled(WindowHandle dialog, int id) {
  const ControlState* control = FindControl(dialog, id);
  return control != nullptr && control->enabled;
}

int ComboAddString(WindowHandle dialog, int id, std::string_view text) {
  ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr) return CB_ERR;
  auto place = list->entries.end();
  // upper_bound places the text after all entries that fold equal to it: "banana" into "apple",
  // "Banana", "cherry" lands at 2. Unsorted lists append.
  if ((list->control->style & kSorted) != 0) {
    place = std::upper_bound(list->entries.begin(), list->entries.end(), text,
                             [](std::string_view a, const std::string& b) { return LessFolded(a, b); });
  }
  const int index = static_cast<int>(place - list->entries.begin());
  list->entries.insert(place, std::string(text));
  // A selection at or after the new place moves with its entry (2 becomes 3 above); CB_ERR stays,
  // being below every index.
  if (list->selection >= index) ++list->selection;
  Changed(dialog, id);
  return index;
}

bool ComboResetContent(WindowHandle dialog, int id) {
  ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr) return false;
  list->entries.clear();
  list->selection = CB_ERR;
  Changed(dialog, id);
  return true;
}

int ComboGetCount(WindowHandle dialog, int id) {
  const ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  return list == nullptr ? CB_ERR : static_cast<int>(list->entries.size());
}

int ComboGetCurSel(WindowHandle dialog, int id) {
  const ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  return list == nullptr ? CB_ERR : list->selection;
}

int ComboGetItemText(WindowHandle dialog, int id, int index, char* buffer, int maxCount) {
  const ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->entries.size())) return CB_ERR;
  return CopyText(list->entries[static_cast<std::size_t>(index)], buffer, maxCount);
}

std::string_view ComboItemText(WindowHandle dialog, int id, int index) {
  const ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->entries.size())) return {};
  return list->entries[static_cast<std::size_t>(index)];
}

int ComboSelectString(WindowHandle dialog, int id, std::string_view prefix) {
  ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr) return CB_ERR;
  // An unmatched prefix clears the selection to CB_ERR, and the device is told either way.
  list->selection = FindEntry(*list, prefix);
  Changed(dialog, id);
  return list->selection;
}

int ComboSetCurSel(WindowHandle dialog, int id, int index) {
  ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  if (list == nullptr) return CB_ERR;
  // Out-of-range indices, -1 included, clear the selection.
  list->selection = index >= 0 && index < static_cast<int>(list->entries.size()) ? index : CB_ERR;
  Changed(dialog, id);
  return list->selection;
}

// The search starts after entry `after`; -1 or any out-of-range value searches from the top.
int ComboFindString(WindowHandle dialog, int id, int after, std::string_view prefix) {
  const ControlState* list = FindControlOfKind(dialog, id, ControlKind::kComboDropDownList);
  return list == nullptr ? CB_ERR : FindEntryAfter(*list, after, prefix);
}

void PerformDialogAction(WindowHandle dialog, MessageLong key) {
  DeviceEvent event;
  // The event is taken by `key`; without one, or for a dialog already ended, nothing happens.
  if (!TakeDialogAction(key, event)) return;
  DialogState* state = FindDialog(dialog);
  if (state == nullptr || state->ended) return;

  switch (event.kind) {
    case DeviceEventKind::kClickControl:
    case DeviceEventKind::kTypeText:
    case DeviceEventKind::kChooseEntry: {
      // Taken before the action is applied, so TellDevice can see which marks and selections it
      // changed.
      const std::vector<UserState> before = UserStates(*state);
      const std::optional<MessageLong> notification = ApplyUserAction(*state, dialog, event);
      // The device shows the new state before the procedure hears of it and
      // perhaps changes more (its own changes are told as they are made).
      TellDevice(dialog, before, event.control);
      if (notification) {
        SendMessage(dialog, WM_COMMAND, static_cast<MessageParam>(event.control), *notification);
      }
      break;
    }
    case DeviceEventKind::kPressEnter:
      // Enter and Escape go straight to the procedure as button clicks, without Click's enabled
      // check or any change of state.
      SendMessage(dialog, WM_COMMAND, static_cast<MessageParam>(DefaultButton(*state)), BN_CLICKED);
      break;
    case DeviceEventKind::kPressEscape:
      SendMessage(dialog, WM_COMMAND, static_cast<MessageParam>(IDCANCEL), BN_CLICKED);
      break;
    default:
      break;
  }
}
