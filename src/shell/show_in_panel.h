// The icon in the desktop's panel (ShowInPanel): asked of the window layer
// at start and after the Observing Site dialog. When no panel shows it, the
// icon stays on the desktop and the program says why once: in a message box
// when the user has just asked for the panel, otherwise (at start, where the
// panel may simply not be running yet, or when the panel goes away) in one
// line on standard error, once per run.
#pragma once

#include "platform/types.h"

// Asks for MainWindow in the panel, or on the desktop, as
// Settings.ShowInPanel says. `userChose`: the user has just turned it on.
void ApplyShowInPanel(bool userChose);

// The device's answer about the window in the panel (kPanelMessage).
void PanelAnswered(WindowHandle window);

// Forgets what was said (program start; tests).
void ResetShowInPanel();
