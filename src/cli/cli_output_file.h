// The files quorvale-cli writes on request (the icon's PNG, the calendar):
// to a new temporary file beside the target, renamed over it only when the
// target is absent or a regular file of ours, and never over the settings
// file in use.
#pragma once

#include <string>
#include <string_view>

// What became of a file: nothing to say when it was written; else a one-line
// message, and whether the target was refused (a link, a folder, a device, a
// FIFO, another user's file, the settings file itself: bad input) rather
// than failed (no such folder, a full disk).
struct OutputOutcome {
  std::string message;
  bool refused = false;
};

// Whether path names the settings file in use (SettingsPath): the same file
// by any name, or, while neither exists, the same name in the same folder.
bool NamesSettingsFile(const std::string& path);

// Writes bytes to path; messages name the option that gave it ("--png") and
// what the file is for ("the picture").
OutputOutcome WriteCliOutputFile(std::string_view option, std::string_view what, const std::string& path,
                                 std::string_view bytes);

// The message for a path that names the settings file in use.
OutputOutcome RefuseSettingsFile(std::string_view option, std::string_view what, const std::string& path);
