// Starting Quorvale with the desktop: the autostart entry that
// `quorvale-cli autostart on|off|status` writes, recognises and removes
// (freedesktop.org Desktop Application Autostart Specification 0.5; the entry
// is a desktop entry, Desktop Entry Specification 1.5).
//
// The entry is $XDG_CONFIG_HOME/autostart/quorvale.desktop. It starts the
// program that lies beside quorvale-cli in the folder
// $XDG_CONFIG_HOME/quorvale, where the desktop's menu starts it too, so that
// the settings file QUORVALE.INI has one home. $XDG_CONFIG_HOME stands for
// ~/.config when it is unset or not an absolute path (XDG Base Directory
// Specification 0.8).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_options.h"

struct AutostartPlaces {
  std::string configFolder;    // $XDG_CONFIG_HOME, or $HOME/.config
  std::string entryFile;       // <configFolder>/autostart/quorvale.desktop
  std::string settingsFolder;  // <configFolder>/quorvale
};

// The places for the values of XDG_CONFIG_HOME and HOME (nullptr when unset).
// Nothing when XDG_CONFIG_HOME is not an absolute path and HOME is not one
// either.
std::optional<AutostartPlaces> FindAutostartPlaces(const char* xdgConfigHome, const char* home);

// Whether a text can stand in a desktop entry's value: UTF-8 without control
// characters.
bool FitsDesktopEntry(std::string_view text);

// One argument of an Exec key, as it is written in the file: in double quotes
// (with \" \` \$ \\ inside) when it holds a reserved character, every '%'
// doubled, and then every backslash doubled by the file's string escaping.
std::string DesktopExecArgument(std::string_view argument);

// The text of the entry that starts `program` in `settingsFolder`; both are
// absolute paths that fit a desktop entry.
std::string AutostartEntryText(const std::string& program, const std::string& settingsFolder);

enum class AutostartEntryKind {
  kOurs,             // written by `autostart on` (X-Quorvale-Entry=autostart), in force
  kOursSwitchedOff,  // ours, but switched off in the desktop's settings (Hidden=true
                     // or X-GNOME-Autostart-enabled=false)
  kMenuCopy,         // a copy of the menu's entry (X-Quorvale-Entry=menu), as desktop
                     // tools make them, perhaps with the user's own Exec: left alone
  kForeign,          // anything else: left alone
};

// What an existing entry's text is.
AutostartEntryKind ClassifyAutostartEntry(std::string_view text);

// The value of the entry's Exec key ("" when it has none).
std::string AutostartEntryExec(std::string_view text);

// Runs `autostart on|off|status` for the current user: one line to out when
// it is done, one line (without the program's name) to err when it is not.
// Returns the exit status: 0 done, 1 when the entry could not be written or
// removed or is not Quorvale's.
int RunAutostart(AutostartAction action, std::ostream& out, std::ostream& err);
