// Modal dialogs: the template registry, the modal loop and dialog-unit sizes.
#include "platform/dialogs/dialog.h"

#include <map>
#include <string>

#include "platform/dialogs/dialog_state.h"
#include "platform/windows/device.h"
#include "platform/windows/dialog_windows.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"

namespace {

std::map<std::string, const DialogTemplate*, std::less<>>& Templates() {
  static std::map<std::string, const DialogTemplate*, std::less<>> templates;
  return templates;
}

int FirstTabStop(const DialogTemplate& dialogTemplate) {
  for (const DialogControl& control : dialogTemplate.controls) {
    if ((control.style & kTabStop) != 0 && control.id != kFixedItem) return control.id;
  }
  return 0;
}

// Dialog state lives in this map keyed by window handle, apart from the window records.
// OpenDialogWindow creates an entry and CloseDialogWindow erases it.
std::map<WindowHandle, DialogState>& Dialogs() {
  static std::map<WindowHandle, DialogState> dialogs;
  return dialogs;
}

// The window procedure of every dialog window: the layer's own messages, then
// the dialog procedure (true: handled, 1).
MessageResult DialogWindowProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam,
                               MessageLong lParam) {
  // The layer's own action message carries the action in lParam and is applied here. The dialog
  // procedure never sees it.
  if (message == kDialogActionMessage) {
    PerformDialogAction(dialog, lParam);
    return 0;
  }
  // When the owner is destroyed, the dialog ends with -1, which lets DialogBox's loop finish.
  if (message == kOwnerDestroyedMessage) {
    EndDialog(dialog, -1);
    return 0;
  }
  // With no state or no procedure, the message is answered with 0, as if unhandled.
  const DialogState* state = FindDialog(dialog);
  if (state == nullptr || state->procedure == nullptr) return 0;
  return state->procedure(dialog, message, wParam, lParam) ? 1 : 0;
}

// Example: owner at left 100, top 50; template x=10, y=5, cx=100, cy=60 gives pixels
// {20,10,220,130} and a window rect of {120,60,320,180}. With no owner, the origin stays 0,0.
WindowHandle OpenDialogWindow(const DialogTemplate& dialogTemplate, WindowHandle owner,
                              DialogProcedure procedure) {
  Rect origin{0, 0, 0, 0};
  if (owner != kNoWindow) GetWindowRect(owner, origin);
  const Rect size = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx,
                                        dialogTemplate.cy);
  const Rect rect{origin.left + size.left, origin.top + size.top, origin.left + size.right,
                  origin.top + size.bottom};
  const WindowHandle handle =
      CreateDialogWindow(dialogTemplate.className, dialogTemplate.caption, owner, rect, DialogWindowProc);
  // operator[] creates the handle's state entry, which is then filled from the template.
  // ControlState points into the template, so the template must outlive the dialog.
  DialogState& state = Dialogs()[handle];
  state.dialogTemplate = &dialogTemplate;
  state.procedure = procedure;
  state.owner = owner;
  for (const DialogControl& control : dialogTemplate.controls) {
    ControlState controlState;
    controlState.control = &control;
    if (control.kind != ControlKind::kComboDropDownList) controlState.text = std::string(control.text);
    state.controls.push_back(std::move(controlState));
  }
  return handle;
}

void CloseDialogWindow(WindowHandle dialog) {
  // The state is erased first, then the window is removed. Either step alone makes FindDialog
  // return null.
  Dialogs().erase(dialog);
  RemoveDialogWindow(dialog);
}

}  // namespace

void AddDialogTemplate(const DialogTemplate* dialogTemplate) {
  if (dialogTemplate == nullptr) return;
  Templates()[std::string(dialogTemplate->name)] = dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  const auto it = Templates().find(name);
  return it == Templates().end() ? nullptr : it->second;
}

Rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  return Rect{x * kPixelsPerDialogUnitX, y * kPixelsPerDialogUnitY, (x + cx) * kPixelsPerDialogUnitX,
              (y + cy) * kPixelsPerDialogUnitY};
}

DialogProcedure MakeProcInstance(DialogProcedure procedure, InstanceHandle instance) {
  (void)instance;
  return procedure;
}

void FreeProcInstance(DialogProcedure procedure) { (void)procedure; }

int DialogBox(InstanceHandle instance, std::string_view templateName, WindowHandle owner,
              DialogProcedure procedure) {
  (void)instance;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
  if (dialogTemplate == nullptr || procedure == nullptr) return -1;
  if (owner != kNoWindow && !IsWindow(owner)) return -1;

  const WindowHandle dialog = OpenDialogWindow(*dialogTemplate, owner, procedure);
  // Owner input is disabled before WM_INITDIALOG and re-enabled after the loop. The device is
  // opened only if the procedure did not end the dialog during setup.
  ChangeOwnerInput(owner, +1);
  SendMessage(dialog, WM_INITDIALOG, static_cast<MessageParam>(FirstTabStop(*dialogTemplate)), 0);
  // A dialog ended while it was being set up is never shown.
  const bool shown = IsDialogOpen(dialog);
  if (shown) CurrentDevice().OpenDialog(dialog, *dialogTemplate, owner);

  bool quit = false;
  while (IsDialogOpen(dialog)) {
    Message message;
    // A false return from GetMessage is a quit. It is posted again so the outer loop also stops.
    if (!GetMessage(message)) {
      quit = true;
      PostQuitMessage(QuitCode());  // the outer loop must see the quit as well
      break;
    }
    TranslateMessage(message);
    DispatchMessage(message);
  }

  const DialogState* state = FindDialog(dialog);
  // The result is read while the state still exists, before CloseDialogWindow. A quit or missing
  // state gives -1.
  const int result = quit || state == nullptr ? -1 : state->result;
  if (shown) CurrentDevice().CloseDialog(dialog);
  ChangeOwnerInput(owner, -1);
  CloseDialogWindow(dialog);
  return result;
}

DialogState* FindDialog(WindowHandle dialog) {
  // A state entry is returned only while its window exists. The pointer stays valid until
  // CloseDialogWindow erases the entry.
  if (!IsWindow(dialog)) return nullptr;
  const auto it = Dialogs().find(dialog);
  return it == Dialogs().end() ? nullptr : &it->second;
}

bool EndDialog(WindowHandle dialog, int result) {
  DialogState* state = FindDialog(dialog);
  // Only the first call records a result. Later calls return false.
  if (state == nullptr || state->ended) return false;
  state->ended = true;
  state->result = result;
  return true;
}

bool IsDialogOpen(WindowHandle dialog) {
  const DialogState* state = FindDialog(dialog);
  return state != nullptr && !state->ended;
}

const DialogTemplate* DialogTemplateOf(WindowHandle dialog) {
  const DialogState* state = FindDialog(dialog);
  return state != nullptr ? state->dialogTemplate : nullptr;
}
