/*
 * Wraps the procedure for AppInstance, runs the dialog modally and frees the wrapper; only a
 * result of -1 gives false.
 */
#include "shell/run_dialog.h"

#include "shell/shell_state.h"

bool RunDialog(std::string_view templateName, DialogProcedure procedure, WindowHandle owner) {
  const DialogProcedure instance = MakeProcInstance(procedure, AppInstance);
  const int result = DialogBox(AppInstance, templateName, owner, instance);
  FreeProcInstance(instance);
  return result != -1;
}
