// The program's start, its one window and its message loop.
#pragma once

#include "platform/types.h"

// Runs the program: refuses a second instance, registers the window class,
// loads the settings (greeting a first run and an upgrade), creates the
// minimised window, starts the update timer and runs the message loop until
// the quit message. Returns the exit code: 1 when the start was refused
// because Quorvale runs already (or no safe place for its lock exists), else
// 0, also after every other start-up failure, which a message box has
// reported.
int RunQuorvale(InstanceHandle instance);

// Registers the class "Quorvale" for MainWindowProc; first puts the spot
// phase back to "none shown yet" so that the first refresh chooses the icon.
// Nonzero on success.
int RegisterMainClass(InstanceHandle instance);

// Creates MainWindow (minimised, hidden, titled WindowTitle) unless it exists;
// topmost with AlwaysOnTop; moved to the saved icon position with SaveIconPos.
// The caller checks MainWindow afterwards.
void CreateMainWindow();

// Tells the device the scale the settings ask for the icon, its title and
// the status page (IconScale; 0: the screen's own). Called once the settings
// are loaded, and again whenever they are read anew.
void ApplyIconScale();
