// The first start in a folder, and the first start after an upgrade: the
// user is greeted and walked through both settings dialogs, whose
// confirmation writes the settings file.
#pragma once

// Loads the settings. Without a settings file (first run), or with one
// written by an older version, shows the greeting or the upgrade message and
// runs "AboutBox" then "GaliSat" over MainWindow (created for them); the
// settings are then loaded again from what the dialogs saved.
void RunFirstStart();
