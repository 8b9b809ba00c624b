// The first start in a folder, and the first start after an upgrade: the
// user is greeted and walked through the settings dialogs, whose
// confirmation writes the settings file.
#pragma once

// Loads the settings. Without a settings file (first run), or with one
// written by an older version, shows the greeting or the upgrade message and
// runs "AboutBox", "GaliSat" and, while the settings name no site,
// "ObservingSite" (filled in from the computer's time zone) over MainWindow
// (created for them); the settings are then loaded again from what the
// dialogs saved. A first run's title template is "~V", the countdown to the
// next observable transit; an upgrade keeps the file's.
void RunFirstStart();
