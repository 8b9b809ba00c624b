// Dialogs realised from their templates: one FLTK widget per control at its
// place (2 pixels per dialog unit), kept equal to the layer's control state,
// a disabled control greyed. What the user does is reported; the layer
// applies it and tells the dialog procedure, whose own changes come back
// through SyncDialogControl. The keyboard is fltk_dialog_keys.cpp's.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dialogs/dialog_keyboard.h"
#include "platform/fltk/desktop_geometry.h"
#include "platform/fltk/fltk_dialog_widgets.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/paint/icon_image.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

constexpr int kTextSize = 12;
constexpr int kCaptionSize = 11;
// The height of a closed drop-down list; the template's height includes the
// dropped-down part.
constexpr int kClosedListHeight = 24;

void* IdData(int id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }
int DataId(void* data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

WindowHandle DialogOf(const Fl_Widget* widget) {
  for (const auto& [handle, view] : Fltk().dialogs) {
    if (view->window.get() == widget->top_window()) return handle;
  }
  return kNoWindow;
}

// A label for a widget that draws "@" symbols at its start.
std::string WidgetLabel(std::string_view text) {
  std::string label = Cp1252ToUtf8(text);
  if (!label.empty() && label.front() == '@') label.insert(label.begin(), '@');
  return label;
}

// An entry of a drop-down list as Fl_Menu_::add reads it: "/" and "\" are
// path marks, "&" a mnemonic, a leading "_" a divider.
std::string ListEntry(std::string_view text) {
  const std::string utf8 = WidgetLabel(text);
  std::string entry;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '/' || c == '\\' || (c == '_' && i == 0)) entry += '\\';
    if (c == '&') entry += '&';
    entry += c;
  }
  return entry;
}

void OnEdited(Fl_Widget* widget, void* data) {
  DeviceEvent event = UserEvent(DeviceEventKind::kTypeText, DialogOf(widget));
  event.control = DataId(data);
  event.text = Utf8ToCp1252(static_cast<Fl_Input*>(widget)->value());
  Report(event);
}

void OnChosen(Fl_Widget* widget, void* data) {
  DeviceEvent event = UserEvent(DeviceEventKind::kChooseEntry, DialogOf(widget));
  event.control = DataId(data);
  event.index = static_cast<Fl_Choice*>(widget)->value();
  Report(event);
}

void OnClicked(Fl_Widget* widget, void* data) {
  const WindowHandle dialog = DialogOf(widget);
  // A press let go outside the control is no click (FLTK still calls back,
  // since a click on a marked radio button must be heard too).
  if (Fl::event() == FL_RELEASE && !Fl::event_inside(widget)) {
    SyncDialogControl(dialog, DataId(data));
    return;
  }
  DeviceEvent event = UserEvent(DeviceEventKind::kClickControl, dialog);
  event.control = DataId(data);
  Report(event);
}

void SelectEntry(Fl_Choice& list, int index) {
  if (index >= 0 && index < list.size() - 1) {
    list.value(index);
  } else {
    list.value(static_cast<const Fl_Menu_Item*>(nullptr));
  }
  list.redraw();
}

void FillList(Fl_Choice& list, WindowHandle dialog, int id) {
  list.clear();
  const int count = ComboGetCount(dialog, id);
  for (int i = 0; i < count; ++i) list.add(ListEntry(ComboItemText(dialog, id, i)).c_str());
  SelectEntry(list, ComboGetCurSel(dialog, id));
}

bool ListMatches(const Fl_Choice& list, WindowHandle dialog, int id) {
  const int count = ComboGetCount(dialog, id);
  if (list.size() - 1 != count) return false;
  for (int i = 0; i < count; ++i) {
    const char* text = list.text(i);
    if (text == nullptr || Utf8ToCp1252(text) != ComboItemText(dialog, id, i)) return false;
  }
  return true;
}

Fl_Image* IconPicture(std::string_view name) {
  const IconImage* image = FindIconResource(name);
  if (image == nullptr) return nullptr;
  constexpr int kSide = IconImage::kSize;
  auto* rgba = new unsigned char[kSide * kSide * 4];
  for (int i = 0; i < kSide * kSide; ++i) {
    const std::uint32_t rgb = image->rgb[static_cast<std::size_t>(i)];
    rgba[i * 4 + 0] = static_cast<unsigned char>(rgb >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(rgb >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(rgb);
    rgba[i * 4 + 3] = image->transparent[static_cast<std::size_t>(i)] ? 0 : 255;
  }
  auto* picture = new Fl_RGB_Image(rgba, kSide, kSide, 4);
  picture->alloc_array = 1;  // the picture frees the pixels
  return picture;
}

// Texts taller than a line wrap; a one-line text runs on past its width
// rather than losing its end.
Fl_Align TextAlign(std::uint32_t style, int height) {
  const Fl_Align side = (style & kAlignCentre) != 0 ? FL_ALIGN_TOP
                        : (style & kAlignRight) != 0 ? FL_ALIGN_TOP_RIGHT
                                                      : FL_ALIGN_TOP_LEFT;
  return side | FL_ALIGN_INSIDE | (height >= 2 * kTextSize + 4 ? FL_ALIGN_WRAP : 0);
}

bool IsDecoration(ControlKind kind) { return kind == ControlKind::kGroupFrame || kind == ControlKind::kShadeBand; }

Fl_Widget* MakeDecoration(const DialogControl& control, const Rect& r) {
  auto* box = new Fl_Box(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (control.kind == ControlKind::kShadeBand) {
    box->box(FL_UP_BOX);
  } else {
    box->box(FL_ENGRAVED_FRAME);
    box->copy_label(WidgetLabel(control.text).c_str());
    box->labelsize(kCaptionSize);
    box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  }
  return box;
}

Fl_Widget* MakeControl(const DialogControl& control, const Rect& r, DialogView& view) {
  const WindowHandle dialog = view.handle;
  const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::kEdit: {
      Fl_Input* edit = (control.style & kAlignRight) != 0 ? new RightAlignedInput(x, y, w, h) : new Fl_Input(x, y, w, h);
      edit->box((control.style & kBorder) != 0 ? FL_DOWN_BOX : FL_FLAT_BOX);
      edit->textsize(std::min(kTextSize, h - Fl::box_dh(edit->box()) - 1));
      edit->value(Cp1252ToUtf8(DlgItemText(dialog, id)).c_str());
      edit->when(FL_WHEN_CHANGED);
      edit->callback(OnEdited, IdData(id));
      return edit;
    }
    case ControlKind::kComboDropDownList: {
      auto* list = new Fl_Choice(x, y, w, std::min(h, kClosedListHeight));
      list->textsize(kTextSize);
      FillList(*list, dialog, id);
      list->callback(OnChosen, IdData(id));
      return list;
    }
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: {
      Fl_Button* button = control.kind == ControlKind::kCheckBox
                              ? static_cast<Fl_Button*>(new Fl_Check_Button(x, y, w, h))
                              : static_cast<Fl_Button*>(new Fl_Round_Button(x, y, w, h));
      if (control.kind == ControlKind::kRadioButton) button->type(FL_RADIO_BUTTON);
      button->copy_label(WidgetLabel(control.text).c_str());
      button->labelsize(kTextSize);
      button->value(IsDlgButtonChecked(dialog, id) != 0 ? 1 : 0);
      button->when(FL_WHEN_RELEASE_ALWAYS);  // a click on a marked radio button is a click too
      button->callback(OnClicked, IdData(id));
      return button;
    }
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: {
      Fl_Button* button = control.kind == ControlKind::kDefaultPushButton ? new DefaultButton(x, y, w, h)
                                                                          : new Fl_Button(x, y, w, h);
      button->copy_label(WidgetLabel(control.text).c_str());
      button->labelsize(kTextSize);
      button->callback(OnClicked, IdData(id));
      return button;
    }
    case ControlKind::kIcon: {
      auto* box = new Fl_Box(x, y, IconImage::kSize, IconImage::kSize);
      view.pictures.emplace_back(IconPicture(control.text));
      box->image(view.pictures.back().get());
      box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
      return box;
    }
    default: {
      auto* box = new Fl_Box(x, y, w, h);
      box->copy_label(WidgetLabel(control.id == kFixedItem ? control.text : DlgItemText(dialog, id)).c_str());
      box->labelsize(kTextSize);
      box->align(TextAlign(control.style, h));
      return box;
    }
  }
}

// The radio groups of a template: a group runs from a control that starts
// one to the next; each gets its own Fl_Group, since FLTK keeps radio
// buttons exclusive among the children of one parent.
std::vector<int> GroupNumbers(const DialogTemplate& dialogTemplate) {
  std::vector<int> numbers;
  int group = 0;
  for (const DialogControl& control : dialogTemplate.controls) {
    if ((control.style & kGroupStart) != 0) ++group;
    numbers.push_back(group);
  }
  return numbers;
}

Rect RadioGroupBounds(const DialogTemplate& dialogTemplate, const std::vector<int>& numbers, int group) {
  Rect bounds{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    const DialogControl& c = dialogTemplate.controls[i];
    if (numbers[i] != group || c.kind != ControlKind::kRadioButton) continue;
    const Rect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
    bounds = Rect{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
  }
  return bounds;
}

// A disabled control is greyed and takes no input; when it held the focus,
// the focus moves on to the next tab stop.
void SyncEnabled(DialogView& view, int id, Fl_Widget& widget) {
  const bool enabled = IsDlgItemEnabled(view.handle, id);
  if (enabled == (widget.active() != 0)) return;
  const bool hadFocus = Fl::focus() == &widget;
  if (enabled) {
    widget.activate();
  } else {
    widget.deactivate();
  }
  if (hadFocus && !enabled) {
    if (const auto next = view.controls.find(NextTabFocus(view.handle, id, false)); next != view.controls.end()) {
      next->second->take_focus();
    }
  }
}

void BuildControls(DialogView& view) {
  const DialogTemplate& dialogTemplate = *view.dialogTemplate;
  const std::vector<int> numbers = GroupNumbers(dialogTemplate);
  // Frames and bands first, so that the controls are drawn over them.
  for (const DialogControl& control : dialogTemplate.controls) {
    if (IsDecoration(control.kind)) {
      MakeDecoration(control, DialogUnitsToPixels(control.x, control.y, control.cx, control.cy));
    }
  }
  std::map<int, Fl_Group*> radioGroups;
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    const DialogControl& control = dialogTemplate.controls[i];
    if (IsDecoration(control.kind)) continue;
    Fl_Widget* widget =
        MakeControl(control, DialogUnitsToPixels(control.x, control.y, control.cx, control.cy), view);
    if (control.kind == ControlKind::kRadioButton) {
      Fl_Group*& group = radioGroups[numbers[i]];
      if (group == nullptr) {
        const Rect r = RadioGroupBounds(dialogTemplate, numbers, numbers[i]);
        group = new Fl_Group(r.left, r.top, r.right - r.left, r.bottom - r.top);
        group->end();
        view.window->add(group);
      }
      group->add(widget);
    }
    // Only the controls the user works take the focus: the keyboard rules
    // decide which of them Tab stops at.
    if (control.id == kFixedItem || control.kind == ControlKind::kStaticText || control.kind == ControlKind::kIcon) {
      widget->clear_visible_focus();
    }
    if (control.id != kFixedItem) {
      view.controls[control.id] = widget;
      if (!IsDlgItemEnabled(view.handle, control.id)) widget->deactivate();
    }
  }
}

// What the dialog's widgets show of their state, for the log: "id=value" of
// each check box and radio button (1 marked) and list (the index of the
// entry shown, -1 for none), in template order.
std::string ShownMarks(const DialogView& view) {
  std::string marks;
  for (const DialogControl& control : view.dialogTemplate->controls) {
    const auto it = view.controls.find(control.id);
    if (control.id == kFixedItem || it == view.controls.end()) continue;
    int value = 0;
    if (control.kind == ControlKind::kCheckBox || control.kind == ControlKind::kRadioButton) {
      value = static_cast<const Fl_Button*>(it->second)->value();
    } else if (control.kind == ControlKind::kComboDropDownList) {
      value = static_cast<const Fl_Choice*>(it->second)->value();
    } else {
      continue;
    }
    marks += "|" + std::to_string(control.id) + "=" + std::to_string(value);
  }
  return marks;
}

}  // namespace

DialogWindow::DialogWindow(WindowHandle dialog, int width, int height)
    : Fl_Double_Window(width, height), dialog_(dialog) {
  clear_border();
  box(FL_UP_BOX);
  xclass("quorvale-dialog");
  set_modal();
  callback([](Fl_Widget*, void*) {});  // the window manager's close does nothing
}

Fl_Window* DialogFlWindow(DialogView& dialog) { return dialog.window.get(); }

Point PlaceForOwner(WindowHandle owner, int width, int height, Point offsetFromRestored) {
  const std::vector<Rect>& screens = Screens();
  Rect ownerRect{};
  if (owner != kNoWindow && IsWindowVisible(owner) && GetWindowRect(owner, ownerRect)) {
    if (!IsIconic(owner)) {
      // A restored owner is the reference, as the template means its place.
      const Point wanted{ownerRect.left + offsetFromRestored.x, ownerRect.top + offsetFromRestored.y};
      const Rect& area = AreaNearest(screens, Rect{wanted.x, wanted.y, wanted.x + width, wanted.y + height});
      return PlaceInside(area, wanted, width, height);
    }
    // Beside the icon, where the device shows it.
    if (WindowView* view = FindView(owner); view != nullptr && view->icon && view->icon->shown()) {
      ownerRect = Rect{view->icon->x(), view->icon->y(), view->icon->x() + view->icon->w(),
                       view->icon->y() + view->icon->h()};
    }
    return PlaceBeside(AreaNearest(screens, ownerRect), ownerRect, width, height);
  }
  int pointerX = 0, pointerY = 0;
  Fl::get_mouse(pointerX, pointerY);
  return PlaceCentred(AreaAt(screens, Point{pointerX, pointerY}), width, height);
}

void OpenDialogView(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) {
  auto view = std::make_unique<DialogView>();
  view->handle = dialog;
  view->dialogTemplate = &dialogTemplate;
  const Rect size = DialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy);
  Fl_Group* const outer = Fl_Group::current();
  Fl_Group::current(nullptr);
  view->window = std::make_unique<DialogWindow>(dialog, size.right, size.bottom);
  // Window lists name the dialog by its caption, or by the program's name.
  view->window->copy_label(dialogTemplate.caption.empty() ? "Quorvale"
                                                          : WidgetLabel(dialogTemplate.caption).c_str());
  BuildControls(*view);
  view->window->end();
  Fl_Group::current(outer);

  ReadScreens();
  const Rect offset = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, 0, 0);
  const Point place = PlaceForOwner(owner, size.right, size.bottom, Point{offset.left, offset.top});
  view->window->position(place.x, place.y);
  DialogWindow& window = *view->window;
  Fltk().dialogs[dialog] = std::move(view);
  MapWindow(window, WindowRole::kDialog, owner != kNoWindow && IsTopmost(owner));
  FocusWithoutWindowManager(window);
  Fltk().focusMoved = true;
  LogShown("dialog|" + std::string(dialogTemplate.name));
  // The focus goes where the keyboard rules start it.
  DialogView& shown = *Fltk().dialogs[dialog];
  if (const auto it = shown.controls.find(FirstFocus(dialog)); it != shown.controls.end()) it->second->take_focus();
  LogDialogFocus();
}

void SyncDialogControl(WindowHandle dialog, int id) {
  DialogView* view = FindDialogView(dialog);
  if (view == nullptr) return;
  const auto it = view->controls.find(id);
  if (it == view->controls.end()) return;
  Fl_Widget* widget = it->second;
  const DialogControl* control = nullptr;
  for (const DialogControl& c : view->dialogTemplate->controls) {
    if (c.id == id) control = &c;
  }
  if (control == nullptr) return;
  switch (control->kind) {
    case ControlKind::kEdit: {
      auto* edit = static_cast<Fl_Input*>(widget);
      const std::string text = Cp1252ToUtf8(DlgItemText(dialog, id));
      if (text != edit->value()) edit->value(text.c_str());
      break;
    }
    case ControlKind::kComboDropDownList: {
      auto* list = static_cast<Fl_Choice*>(widget);
      if (!ListMatches(*list, dialog, id)) {
        FillList(*list, dialog, id);
      } else {
        SelectEntry(*list, ComboGetCurSel(dialog, id));
      }
      break;
    }
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      static_cast<Fl_Button*>(widget)->value(IsDlgButtonChecked(dialog, id) != 0 ? 1 : 0);
      break;
    case ControlKind::kIcon:
      break;
    default:
      widget->copy_label(WidgetLabel(DlgItemText(dialog, id)).c_str());
      widget->redraw();
      break;
  }
  SyncEnabled(*view, id, *widget);
}

void CloseDialogView(WindowHandle dialog) {
  FltkState& state = Fltk();
  const auto it = state.dialogs.find(dialog);
  if (it == state.dialogs.end()) return;
  if (Logging()) LogShown("marks|" + std::string(it->second->dialogTemplate->name) + ShownMarks(*it->second));
  LogShown("dialog-closed|" + std::string(it->second->dialogTemplate->name));
  it->second->window->hide();
  if (state.focusSeen == dialog) state.focusSeen = kNoWindow;
  state.focusMoved = true;  // the focus reverts without telling the program's windows
  state.dialogs.erase(it);
}

DialogView* FindDialogView(WindowHandle dialog) {
  auto& dialogs = Fltk().dialogs;
  const auto it = dialogs.find(dialog);
  return it == dialogs.end() ? nullptr : it->second.get();
}
