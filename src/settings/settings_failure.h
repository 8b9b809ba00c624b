// Why the settings file could not be read or saved, for the messages that
// tell the user: the dialogs show the text of a failed save, the shell shows
// the text of a failed load and writes a save failed at shutdown to standard
// error.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file_problem.h"

struct SettingsFileFailure {
  FileProblem kind = FileProblem::None;
  // Windows-1252, lines separated by '\r' as in a message box; empty while
  // kind is None. A file without write permission has the program's old
  // message "Quorvale.INI is marked as Read-Only"; every other cause names the
  // file and what went wrong.
  std::string text;
};

// The outcome of the last LoadSettings: a missing file is no failure (its
// defaults are what a first start expects); a file that is there but cannot
// be read (a folder, a FIFO, a device, no permission, larger than 1 MiB) is,
// and its settings are then the defaults.
const SettingsFileFailure& LastLoadFailure();

// The values the last LoadSettings refused because the program cannot use
// them (a hand edit: a date that does not exist, an absurd drift), one text
// each (Windows-1252) naming the key and its value as written and saying
// what is used instead; empty when every value could be used.
const std::vector<std::string>& LastLoadRefusals();
void NoteLoadRefusals(std::vector<std::string> refusals);

// Why the last SaveSettings returned -1 (kind None after a save that worked).
const SettingsFileFailure& LastSaveFailure();

// Noted by LoadSettings and SaveSettings for the settings file at path.
void NoteLoadOutcome(const std::string& path, const FileOutcome& outcome);
void NoteSaveOutcome(const std::string& path, const FileOutcome& outcome);
