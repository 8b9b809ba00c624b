// State of the program's shell that the rest of the program reads: its
// instance, its one window, the pending repaint and the window's size state.
#pragma once

#include <cstdint>

#include "platform/types.h"

extern InstanceHandle AppInstance;
extern WindowHandle MainWindow;  // kNoWindow until the window exists
// The icon must be repainted before the next message is dispatched. Set by
// Refresh and by several window messages; cleared only by the message loop.
extern bool RepaintPending;
// Size type of the last size message: 0 restored, 1 minimised, 2 maximised.
extern int WindowSizeState;

// Puts the shell state back to its values before the program starts. For tests.
void ResetShellState();
