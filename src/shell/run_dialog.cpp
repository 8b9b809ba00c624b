#include "shell/run_dialog.h"

#include "shell/shell_state.h"

void RunDialog(std::string_view templateName, DialogProcedure procedure, WindowHandle owner) {
  const DialogProcedure instance = MakeProcInstance(procedure, AppInstance);
  DialogBox(AppInstance, templateName, owner, instance);
  FreeProcInstance(instance);
}
