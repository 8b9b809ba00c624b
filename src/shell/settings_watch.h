// The settings file, watched while the program runs: a change on disk (an
// edit by hand, another program) is loaded as at start and takes effect at
// once, so that the next "Clear Skies" starts from it; the program's own
// saves are no change. A file that went away or cannot be read leaves the
// settings in use as they are (the latter is said).
#pragma once

// Starts watching SettingsPath; the device reports a change to the main
// window as WM_WININICHANGE. Called once the main window exists.
void WatchSettingsFile();
void StopWatchingSettingsFile();

// WM_WININICHANGE: looks at what happened and acts on it.
void SettingsFileTouched();

// Tells the user, with a beep and a message box, which values the last
// LoadSettings refused (nothing when it refused none).
void TellIfSettingsRefused();
