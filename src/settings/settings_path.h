// Where the settings file lives: QUORVALE.INI in the folder that is current
// when the program starts.
#pragma once

#include <string>

// The full path of the settings file; every read and write of the settings uses it.
extern std::string SettingsPath;

// Sets SettingsPath to the current working directory followed by
// "/QUORVALE.INI" (in the root folder "/QUORVALE.INI"). Any length is taken.
// When the current directory cannot be named (it was deleted, or a parent is
// unreadable) the path is the relative "QUORVALE.INI".
void BuildSettingsPath();

// Whether anything exists at SettingsPath (existence only, no access rights).
bool SettingsFileExists();
