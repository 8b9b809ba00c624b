// Keyboard focus in dialogs: tab stops and radio groups over the template.
#include "platform/dialogs/dialog_keyboard.h"

#include <cstddef>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialog_state.h"

namespace {

// One tab stop: a single control, or a radio group (its members in order).
struct Stop {
  std::vector<const ControlState*> members;
  bool isRadioGroup = false;
};

bool IsRadio(const ControlState& control) { return control.control->kind == ControlKind::kRadioButton; }

bool StartsGroup(const ControlState& control) { return (control.control->style & kGroupStart) != 0; }

// The template's controls as runs: each radio group is one run, every other
// control a run of its own. A run is a stop when one of its members has kTabStop.
std::vector<Stop> Stops(const DialogState& state) {
  std::vector<Stop> stops;
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    const ControlState& control = state.controls[i];
    if (control.control->id == kFixedItem) continue;
    const bool joinsGroup = IsRadio(control) && !StartsGroup(control) && i > 0 &&
                            IsRadio(state.controls[i - 1]) && !stops.empty() && stops.back().isRadioGroup;
    if (joinsGroup) {
      stops.back().members.push_back(&control);
    } else {
      stops.push_back(Stop{{&control}, IsRadio(control)});
    }
  }
  std::erase_if(stops, [](const Stop& stop) {
    for (const ControlState* member : stop.members) {
      if ((member->control->style & kTabStop) != 0) return false;
    }
    return true;
  });
  return stops;
}

// Where the focus lands in a stop: a single enabled control; in a radio group
// its checked enabled radio, else its first enabled one. 0 when none can.
int Target(const Stop& stop) {
  const ControlState* first = nullptr;
  for (const ControlState* member : stop.members) {
    if (!member->enabled) continue;
    if (first == nullptr) first = member;
    if (stop.isRadioGroup && member->checked == BST_CHECKED) return member->control->id;
  }
  return first != nullptr ? first->control->id : 0;
}

// The index of the stop holding control `id`, or -1.
int StopOf(const std::vector<Stop>& stops, int id) {
  for (std::size_t i = 0; i < stops.size(); ++i) {
    for (const ControlState* member : stops[i].members) {
      if (member->control->id == id) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

int FirstFocus(WindowHandle dialog) { return NextTabFocus(dialog, 0, false); }

int NextTabFocus(WindowHandle dialog, int focused, bool backward) {
  const DialogState* state = FindDialog(dialog);
  if (state == nullptr) return 0;
  const std::vector<Stop> stops = Stops(*state);
  const int count = static_cast<int>(stops.size());
  if (count == 0) return 0;
  const int from = StopOf(stops, focused);
  const int step = backward ? -1 : 1;
  int index = from >= 0 ? from : (backward ? 0 : -1);
  for (int tried = 0; tried < count; ++tried) {
    index = ((index + step) % count + count) % count;
    if (const int target = Target(stops[static_cast<std::size_t>(index)]); target != 0) return target;
  }
  return 0;
}

int NextRadioInGroup(WindowHandle dialog, int focused, int step) {
  const DialogState* state = FindDialog(dialog);
  if (state == nullptr || step == 0) return 0;
  // The group is found among all runs, tab stop or not.
  std::vector<const ControlState*> group;
  bool found = false;
  for (std::size_t i = 0; i < state->controls.size() && !found; ++i) {
    const ControlState& control = state->controls[i];
    if (!IsRadio(control) || StartsGroup(control) || i == 0 || !IsRadio(state->controls[i - 1])) group.clear();
    if (IsRadio(control)) group.push_back(&control);
    found = IsRadio(control) && control.control->id == focused;
    if (found) {
      // The rest of the group.
      for (std::size_t j = i + 1; j < state->controls.size(); ++j) {
        const ControlState& next = state->controls[j];
        if (!IsRadio(next) || StartsGroup(next)) break;
        group.push_back(&next);
      }
    }
  }
  if (!found) return 0;
  const int count = static_cast<int>(group.size());
  int index = 0;
  while (group[static_cast<std::size_t>(index)]->control->id != focused) ++index;
  const int direction = step > 0 ? 1 : -1;
  for (int tried = 0; tried < count; ++tried) {
    index = ((index + direction) % count + count) % count;
    const ControlState* candidate = group[static_cast<std::size_t>(index)];
    if (candidate->enabled) return candidate->control->id;
  }
  return focused;
}

int TypedListEntry(WindowHandle dialog, int id, std::string& typed, char typedChar, int current) {
  typed += typedChar;
  int found = ComboFindString(dialog, id, current >= 0 ? current - 1 : -1, typed);
  if (found == CB_ERR) {
    typed.assign(1, typedChar);
    found = ComboFindString(dialog, id, current, typed);
  }
  if (found == CB_ERR) typed.clear();
  return found;
}
