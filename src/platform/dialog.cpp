// Modal dialogs: the template registry, the modal loop and dialog-unit sizes.
#include "platform/dialog.h"

#include <map>
#include <string>

#include "platform/device.h"
#include "platform/layer_state.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// The registry is a function-local static, so it is built on first use. The std::less<> comparator
// lets find take a string_view without building a std::string.
std::map<std::string, const DialogTemplate*, std::less<>>& Templates() {
  static std::map<std::string, const DialogTemplate*, std::less<>> templates;
  return templates;
}

// Returns the id of the first control, in tab order, that has kTabStop and an id other than
// kFixedItem. It returns 0 when there is none. For controls {static kFixedItem, edit 101 with
// kTabStop, button 1 with kTabStop}, the result is 101, which DialogBox passes as WM_INITDIALOG's
// wParam.
int FirstTabStop(const DialogTemplate& dialogTemplate) {
  for (const DialogControl& control : dialogTemplate.controls) {
    if ((control.style & kTabStop) != 0 && control.id != kFixedItem) return control.id;
  }
  return 0;
}

// Takes the layer's next handle and fills a new window record. The template's pixel rectangle is
// shifted by the owner's top-left corner, or by 0,0 when there is no owner. Example: owner at left
// 100, top 50; template x=10, y=5, cx=100, cy=60 gives pixels {20,10,220,130}, so restored is
// {120,60,320,180}.
WindowHandle CreateDialogWindow(const DialogTemplate& dialogTemplate, WindowHandle owner,
                                DialogProcedure procedure) {
  WindowLayer& layer = Layer();
  const WindowHandle handle = layer.nextWindow++;
  WindowRecord& record = layer.windows[handle];
  record.handle = handle;
  record.className = std::string(dialogTemplate.className);
  record.style = WS_POPUP;
  record.parent = owner;
  record.title = std::string(dialogTemplate.caption);
  Rect origin{0, 0, 0, 0};
  if (owner != kNoWindow) GetWindowRect(owner, origin);
  const Rect size = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx,
                                        dialogTemplate.cy);
  record.restored = Rect{origin.left + size.left, origin.top + size.top, origin.left + size.right,
                         origin.top + size.bottom};
  record.visible = true;
  // Holds one ControlState per template control, in template order. These point into the template,
  // so the template must outlive the dialog.
  record.dialog = std::make_unique<DialogState>();
  record.dialog->dialogTemplate = &dialogTemplate;
  record.dialog->procedure = procedure;
  record.dialog->owner = owner;
  for (const DialogControl& control : dialogTemplate.controls) {
    ControlState state;
    state.control = &control;
    // A drop-down list starts with no text of its own. Every other control copies its template
    // text.
    if (control.kind != ControlKind::kComboDropDownList) state.text = std::string(control.text);
    record.dialog->controls.push_back(std::move(state));
  }
  return handle;
}

// Drops queued messages and pending dialog actions aimed at this window before erasing its record,
// so nothing is later delivered to the vanished handle.
void RemoveDialogWindow(WindowHandle dialog) {
  WindowLayer& layer = Layer();
  std::erase_if(layer.queue, [dialog](const Message& m) { return m.window == dialog; });
  std::erase_if(layer.dialogActions, [dialog](const auto& entry) { return entry.second.window == dialog; });
  if (layer.activeWindow == dialog) layer.activeWindow = kNoWindow;
  layer.windows.erase(dialog);
}

// disabledBy is a count, so two dialogs on one owner each add and later remove their own 1. An
// owner FindWindow does not find is left alone.
void ChangeOwnerInput(WindowHandle owner, int change) {
  if (WindowRecord* record = FindWindow(owner)) record->disabledBy += change;
}

}  // namespace

// A null pointer is ignored. Assigning through operator[] makes a later template of the same name
// replace the earlier one.
void AddDialogTemplate(const DialogTemplate* dialogTemplate) {
  if (dialogTemplate == nullptr) return;
  Templates()[std::string(dialogTemplate->name)] = dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  const auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : it->second;
}

// Example: x=10, cx=100 gives left 20 and right (10+100)*2 = 220.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  return Rect{x * kPixelsPerDialogUnitX, y * kPixelsPerDialogUnitY, (x + cx) * kPixelsPerDialogUnitX,
              (y + cy) * kPixelsPerDialogUnitY};
}

DialogProcedure MakeProcInstance(DialogProcedure procedure, InstanceHandle instance) {
  (void)instance;
  return procedure;
}

void FreeProcInstance(DialogProcedure procedure) { (void)procedure; }

// The order matters. The owner is disabled before WM_INITDIALOG, the device is told only after the
// procedure had its chance to end the dialog, and cleanup runs in reverse.
int DialogBox(InstanceHandle instance, std::string_view templateName, WindowHandle owner,
              DialogProcedure procedure) {
  (void)instance;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
  if (dialogTemplate == nullptr || procedure == nullptr) return -1;
  if (owner != kNoWindow && !IsWindow(owner)) return -1;

  const WindowHandle dialog = CreateDialogWindow(*dialogTemplate, owner, procedure);
  ChangeOwnerInput(owner, +1);
  SendMessage(dialog, WM_INITDIALOG, static_cast<MessageParam>(FirstTabStop(*dialogTemplate)), 0);
  // A dialog ended while it was being set up is never shown.
  const bool shown = IsDialogOpen(dialog);
  if (shown) CurrentDevice().OpenDialog(dialog, *dialogTemplate, owner);

  bool quit = false;
  // The loop runs until EndDialog marks the dialog ended, typically from inside a dispatched
  // message. GetMessage returning false means a quit was taken off the queue.
  while (IsDialogOpen(dialog)) {
    Message message;
    if (!GetMessage(message)) {
      quit = true;
      PostQuitMessage(QuitCode());  // the outer loop must see the quit as well
      break;
    }
    TranslateMessage(message);
    DispatchMessage(message);
  }

  const WindowRecord* record = FindWindow(dialog);
  // The result must be read before RemoveDialogWindow erases the record. A quit or a vanished
  // record yields -1.
  const int result = quit || record == nullptr ? -1 : record->dialog->result;
  if (shown) CurrentDevice().CloseDialog(dialog);
  ChangeOwnerInput(owner, -1);
  RemoveDialogWindow(dialog);
  return result;
}

// Only the first EndDialog counts. A second call returns false and keeps the first result.
bool EndDialog(WindowHandle dialog, int result) {
  WindowRecord* record = FindWindow(dialog);
  if (record == nullptr || !record->dialog || record->dialog->ended) return false;
  record->dialog->ended = true;
  record->dialog->result = result;
  return true;
}

bool IsDialogOpen(WindowHandle dialog) {
  const WindowRecord* record = FindWindow(dialog);
  return record != nullptr && record->dialog && !record->dialog->ended;
}

const DialogTemplate* DialogTemplateOf(WindowHandle dialog) {
  const WindowRecord* record = FindWindow(dialog);
  return record != nullptr && record->dialog ? record->dialog->dialogTemplate : nullptr;
}
