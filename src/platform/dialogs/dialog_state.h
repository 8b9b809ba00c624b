// The dialog layer's own records, shared by its source files only: the state
// of each open dialog and of its controls, kept by the dialog's window handle.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/types.h"

// State of one control of an open dialog.
struct ControlState {
  const DialogControl* control = nullptr;
  std::string text;
  unsigned checked = BST_UNCHECKED;
  std::vector<std::string> entries;
  int selection = CB_ERR;
  bool enabled = true;  // a disabled control is shown greyed and takes no input
};

struct DialogState {
  const DialogTemplate* dialogTemplate = nullptr;
  DialogProcedure procedure = nullptr;
  WindowHandle owner = kNoWindow;
  std::vector<ControlState> controls;  // in template order
  bool ended = false;
  int result = 0;
};

// The open dialog's state, or nullptr for a window that is no dialog.
DialogState* FindDialog(WindowHandle dialog);

// Performs a user's action waiting under `key` (a kDialogActionMessage),
// then tells the dialog procedure.
void PerformDialogAction(WindowHandle dialog, MessageLong key);
