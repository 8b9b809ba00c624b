/*
 * Keeps the outcome of the last settings load and save, and the values the last load refused, in
 * file-scope state, and turns a failed FileOutcome into the text the user is shown. Each Note call
 * replaces what the one before it stored, so the accessors report only the latest load or save. A
 * good outcome clears the failure to kind None with empty text. A read-only save gets the fixed
 * old message; every other failure names the path, converted to Windows-1252, and the described
 * problem.
 */
#include "settings/settings_failure.h"

#include <utility>

#include "text/cp1252.h"

namespace {

SettingsFileFailure lastLoad;
SettingsFileFailure lastSave;
std::vector<std::string> lastRefusals;

// The program has always said this of a file it may not write.
constexpr const char* kReadOnlyText = "Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved";

// The path as the program's texts hold it (the file system's bytes are UTF-8).
std::string Shown(const std::string& path) { return Utf8ToCp1252(path); }

std::string SaveText(const std::string& path, const FileOutcome& outcome) {
  if (outcome.problem == FileProblem::ReadOnly) return kReadOnlyText;
  return "Quorvale cannot save your settings in\r" + Shown(path) + ":\rit " +
         DescribeFileProblem(outcome) + ".\r    Your changes cannot be saved";
}

std::string LoadText(const std::string& path, const FileOutcome& outcome) {
  return "Quorvale cannot read its settings from\r" + Shown(path) + ":\rit " +
         DescribeFileProblem(outcome) +
         ".\r\rIt goes on with the default settings\rand leaves that file as it is.";
}

}  // namespace

const SettingsFileFailure& LastLoadFailure() { return lastLoad; }

const SettingsFileFailure& LastSaveFailure() { return lastSave; }

const std::vector<std::string>& LastLoadRefusals() { return lastRefusals; }

void NoteLoadRefusals(std::vector<std::string> refusals) { lastRefusals = std::move(refusals); }

void NoteLoadOutcome(const std::string& path, const FileOutcome& outcome) {
  lastLoad = outcome ? SettingsFileFailure{} : SettingsFileFailure{outcome.problem, LoadText(path, outcome)};
}

void NoteSaveOutcome(const std::string& path, const FileOutcome& outcome) {
  lastSave = outcome ? SettingsFileFailure{} : SettingsFileFailure{outcome.problem, SaveText(path, outcome)};
}
