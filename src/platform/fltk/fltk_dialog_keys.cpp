// The keyboard in dialogs, by the rules every backend shares
// (platform/dialogs/dialog_keyboard.h). FLTK's own navigation would move the
// focus out of a radio group with the arrow keys and let a key act on
// another control; so the dialog's keys are taken before FLTK sends them to
// the focused widget:
//   - Tab and Shift+Tab go where NextTabFocus says;
//   - an arrow key on a radio button goes to NextRadioInGroup and clicks it
//     (as a mouse click does, so the dialog procedure hears BN_CLICKED); on
//     a drop-down list it chooses the entry above or below; on an edit, Left
//     and Right move the text cursor (FLTK's own) and Up and Down do nothing;
//   - Space clicks the focused button, check box or radio button; on an edit
//     it is typed, on a list it opens the list (FLTK's own), unless it
//     follows characters typed on the list;
//   - characters typed on a list choose its entry by TypedListEntry;
//   - Enter and Escape go to the dialog (its default button, cancel).
// A list steps from the entry it shows, which may run ahead of the layer
// when keys come faster than the layer applies them; the layer then shows
// its state again (SyncDialogControl). While a popup holds the grab (an open
// list) the keys are its own.
#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>

#include "platform/dialogs/dialog_keyboard.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "text/cp1252.h"

namespace {

// X's keysym for Shift+Tab on many keyboards.
constexpr int kLeftTab = 0xfe20;

Fl_Event_Dispatch previousDispatch = nullptr;

const DialogControl* ControlOf(const DialogView& view, int id) {
  for (const DialogControl& control : view.dialogTemplate->controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// The control that holds the focus, 0 when none of the dialog's does.
int FocusedControl(const DialogView& view) {
  const Fl_Widget* focus = Fl::focus();
  for (const auto& [id, widget] : view.controls) {
    if (widget == focus) return id;
  }
  return 0;
}

void FocusControl(DialogView& view, int id) {
  if (const auto it = view.controls.find(id); it != view.controls.end()) it->second->take_focus();
}

void Click(const DialogView& view, int id) {
  DeviceEvent event = UserEvent(DeviceEventKind::kClickControl, view.handle);
  event.control = id;
  Report(event);
}

Fl_Choice* ListWidget(const DialogView& view, int id) {
  const auto it = view.controls.find(id);
  return it == view.controls.end() ? nullptr : static_cast<Fl_Choice*>(it->second);
}

// Shows entry `index` of the list at once and reports the choice.
void ChooseEntry(const DialogView& view, int id, int index) {
  if (Fl_Choice* list = ListWidget(view, id)) {
    list->value(index);
    list->redraw();
  }
  DeviceEvent event = UserEvent(DeviceEventKind::kChooseEntry, view.handle);
  event.control = id;
  event.index = index;
  Report(event);
}

// The entry the list shows, -1 when none.
int ShownEntry(const DialogView& view, int id) {
  const Fl_Choice* list = ListWidget(view, id);
  return list != nullptr ? list->value() : ComboGetCurSel(view.handle, id);
}

// Up and Down (Left and Right) choose the entry above (below) the shown one.
void StepList(const DialogView& view, int id, int step) {
  const int count = ComboGetCount(view.handle, id);
  const int current = ShownEntry(view, id);
  const int next = current < 0 ? 0 : current + step;
  if (count <= 0 || next < 0 || next >= count || next == current) return;
  ChooseEntry(view, id, next);
}

// The character a key types (Windows-1252), or 0 when it types none the
// program's texts can hold.
char TypedCharacter() {
  const std::string_view utf8 = Fl::event_text();
  const std::string text = Utf8ToCp1252(utf8);
  if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F) return 0;
  return text[0] == '?' && utf8 != "?" ? 0 : text[0];
}

// Typing on a closed list; false for a key that types nothing (or a Space
// that opens the list).
bool TypeOnList(DialogView& view, int id) {
  const char typed = TypedCharacter();
  if (view.typedList != id) view.typed.clear();
  view.typedList = id;
  if (typed == 0 || (typed == ' ' && view.typed.empty())) {
    view.typed.clear();
    return false;
  }
  const int current = ShownEntry(view, id);
  const int found = TypedListEntry(view.handle, id, view.typed, typed, current);
  if (found >= 0 && found != current) ChooseEntry(view, id, found);
  return true;
}

bool ArrowKey(DialogView& view, int focused, const DialogControl* control, int key) {
  const int step = key == FL_Down || key == FL_Right ? 1 : -1;
  if (control == nullptr) return true;
  switch (control->kind) {
    case ControlKind::kRadioButton: {
      const int next = NextRadioInGroup(view.handle, focused, step);
      if (next != 0 && next != focused) {
        FocusControl(view, next);
        Click(view, next);
      }
      return true;
    }
    case ControlKind::kComboDropDownList:
      StepList(view, focused, step);
      return true;
    case ControlKind::kEdit:
      return key == FL_Up || key == FL_Down;  // Left and Right move the cursor
    default:
      return true;
  }
}

bool SpaceKey(const DialogView& view, int focused, const DialogControl* control) {
  if (control == nullptr) return true;
  switch (control->kind) {
    case ControlKind::kRadioButton:
    case ControlKind::kCheckBox:
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton:
      Click(view, focused);
      return true;
    default:
      return false;  // typed into an edit; opens a list
  }
}

// True when the key was the dialog's.
bool DialogKey(DialogView& view) {
  const int key = Fl::event_key();
  const int state = Fl::event_state();
  if ((state & (FL_CTRL | FL_ALT | FL_META)) != 0) return false;  // an edit's own shortcuts
  const int focused = FocusedControl(view);
  const DialogControl* control = focused != 0 ? ControlOf(view, focused) : nullptr;
  if (control != nullptr && control->kind == ControlKind::kComboDropDownList) {
    if (TypeOnList(view, focused)) return true;
  } else {
    view.typed.clear();
  }
  switch (key) {
    case FL_Enter:
    case FL_KP_Enter:
      Report(UserEvent(DeviceEventKind::kPressEnter, view.handle));
      return true;
    case FL_Escape:
      Report(UserEvent(DeviceEventKind::kPressEscape, view.handle));
      return true;
    case FL_Tab:
    case kLeftTab: {
      const bool backward = key == kLeftTab || (state & FL_SHIFT) != 0;
      FocusControl(view, NextTabFocus(view.handle, focused, backward));
      return true;
    }
    case FL_Up:
    case FL_Down:
    case FL_Left:
    case FL_Right:
      return ArrowKey(view, focused, control, key);
    case ' ':
      return SpaceKey(view, focused, control);
    default:
      return false;
  }
}

int Dispatch(int event, Fl_Window* window) {
  if (event == FL_KEYBOARD && Fl::grab() == nullptr) {
    if (auto* dialogWindow = dynamic_cast<DialogWindow*>(window)) {
      if (DialogView* view = FindDialogView(dialogWindow->Handle()); view != nullptr && DialogKey(*view)) {
        LogDialogFocus();
        return 1;
      }
    }
  }
  const int handled = previousDispatch != nullptr ? previousDispatch(event, window) : Fl::handle_(event, window);
  if (event == FL_KEYBOARD || event == FL_PUSH || event == FL_RELEASE) LogDialogFocus();
  return handled;
}

}  // namespace

void InstallDialogKeys() {
  previousDispatch = Fl::event_dispatch();
  Fl::event_dispatch(Dispatch);
}

void RemoveDialogKeys() {
  Fl::event_dispatch(previousDispatch);
  previousDispatch = nullptr;
}

void LogDialogFocus() {
  if (!Logging()) return;
  for (auto& [handle, view] : Fltk().dialogs) {
    const int focused = FocusedControl(*view);
    if (focused == 0 || focused == view->focusLogged) continue;
    view->focusLogged = focused;
    LogShown("focus|" + std::string(view->dialogTemplate->name) + "|" + std::to_string(focused));
  }
}
