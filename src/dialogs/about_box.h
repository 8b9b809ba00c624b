// The settings dialog "AboutBox": the program's icon and version over the
// [Quorvale] settings. Its one button, "Clear Skies", takes every control
// into Settings, saves the file and brings the running program up to date
// (timer, zone, title, stacking, transits) with one refresh. Run it with
// DialogBox(AppInstance, "AboutBox", MainWindow, AboutBoxProc).
#pragma once

#include <cstdint>

#include "platform/windows/messages.h"
#include "platform/types.h"

// Handles WM_INITDIALOG and the command of "Clear Skies"; every other
// message, Escape's IDCANCEL among them, is left unhandled (false).
bool AboutBoxProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam);
