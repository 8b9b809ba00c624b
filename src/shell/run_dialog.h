// Running one of the program's two dialogs modally over a window.
#pragma once

#include <string_view>

#include "platform/dialogs/dialog.h"
#include "platform/types.h"

// Runs the dialog of `templateName` with `procedure` for AppInstance, owned by
// `owner`, and returns when it has ended. The dialog's result is not used:
// each dialog saves the settings and refreshes the program itself. False
// when the program was asked to end while the dialog was open.
bool RunDialog(std::string_view templateName, DialogProcedure procedure, WindowHandle owner);
