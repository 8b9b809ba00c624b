// Dialog windows: made and removed quietly, and the users' actions on their
// controls kept in order until the dialog layer performs them.
#include "platform/windows/dialog_windows.h"

#include <string>

#include "platform/paint/window_dc.h"
#include "platform/windows/layer_state.h"

// Takes the next handle from nextWindow and fills a new record in place, sending no WM_CREATE. A
// missing procedure is rejected before a handle is used, so it uses no handle. The isDialog flag
// keeps WindowToPaint and broadcasts away from it.
WindowHandle CreateDialogWindow(std::string_view className, std::string_view caption, WindowHandle owner,
                                const Rect& rect, WindowProcedure procedure) {
  if (procedure == nullptr) return kNoWindow;
  WindowLayer& layer = Layer();
  const WindowHandle handle = layer.nextWindow++;
  WindowRecord& record = layer.windows[handle];
  record.handle = handle;
  record.className = std::string(className);
  record.procedure = procedure;
  record.style = WS_POPUP;
  record.parent = owner;
  record.title = std::string(caption);
  record.restored = rect;
  record.visible = true;
  record.isDialog = true;
  return handle;
}

// Clears the dialog's queued messages and its waiting actions before its record goes, so no
// kDialogActionMessage for it comes back out of the loop with a key that points nowhere. The
// active window is reset and device contexts are detached before the record is erased.
void RemoveDialogWindow(WindowHandle dialog) {
  WindowLayer& layer = Layer();
  std::erase_if(layer.queue, [dialog](const Message& m) { return m.window == dialog; });
  std::erase_if(layer.dialogActions, [dialog](const auto& entry) { return entry.second.window == dialog; });
  if (layer.activeWindow == dialog) layer.activeWindow = kNoWindow;
  DetachDcsOf(dialog);
  layer.windows.erase(dialog);
}

// The count blocks user input while it is above zero. For example, two open dialogs give 2, and
// closing one leaves 1, so input is still blocked. An owner with no record is ignored.
void ChangeOwnerInput(WindowHandle owner, int change) {
  if (WindowRecord* record = FindWindow(owner)) record->disabledBy += change;
}

// Each key is taken only once. A second call for the same key returns false, and so does a key
// whose dialog was removed.
bool TakeDialogAction(MessageLong key, DeviceEvent& event) {
  WindowLayer& layer = Layer();
  const auto it = layer.dialogActions.find(key);
  if (it == layer.dialogActions.end()) return false;
  event = it->second;
  layer.dialogActions.erase(it);
  return true;
}
