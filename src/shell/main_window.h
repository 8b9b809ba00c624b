// The main window's procedure: the program's system menu, the timer periods
// by size state, refreshes on ticks, activation and clock changes, and the
// orderly shutdown.
#pragma once

#include <cstdint>

#include "platform/windows/messages.h"
#include "platform/types.h"

// The program's own system-menu commands.
constexpr MessageParam kCommandAboutBox = 100;  // the settings dialog "AboutBox"
constexpr MessageParam kCommandGaliSat = 101;   // the satellites dialog "GaliSat"
constexpr MessageParam kCommandHelp = 102;      // the help contents
constexpr MessageParam kCommandObservingSite = 103;  // the observer's site "ObservingSite"
constexpr MessageParam kCommandTonight = 104;        // the Tonight window

// The help file the program names; the platform shows the project's help
// document that stands for it (quorvale.html).
constexpr const char* kHelpFile = "QUORVALE.HLP";

// The update timer of the main window.
constexpr std::uint32_t kUpdateTimer = 0;

MessageResult MainWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                             MessageLong lParam);

// Turns the window's standard system menu into the program's menu.
void RebuildSystemMenu(WindowHandle window);

// The shutdown sequence: icon position saved (only with SaveIconPos, and
// only its two keys; a save
// that fails is reported on standard error, as no message box can be shown
// any more), timer stopped, mark pens deleted, help released, quit posted. It
// runs once per start of the program, whichever of the end of the session
// and the window's destruction comes first.
void ShutDown(WindowHandle window);

// Start-up notes where it put the icon: CreateMainWindow when it placed it
// at the position from the settings file, and once more after showing it
// (where the desktop may have moved it). While the icon stands there at
// shutdown the user has not moved it, and the file's own values are saved
// back as they were.
void NoteIconPlacedFromFile(WindowHandle window);
void NoteIconShown(WindowHandle window);
bool ShutDownHasRun();
// Arms the shutdown sequence again (at every start of the program).
void ResetShutDown();
