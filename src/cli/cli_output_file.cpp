/*
 * Writes files that quorvale-cli produces on request and turns any problem into a one-line
 * message. NamesSettingsFile compares device and inode numbers from FileStat, so any path reaching
 * the settings file is caught. WriteCliOutputFile makes that check before anything is written,
 * hands the bytes to WriteOutputFile, and sorts its FileProblem into refusals (bad input) and
 * failures.
 */
#include "cli/cli_output_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/file_io.h"
#include "settings/settings_path.h"

namespace {

// Equal device and inode numbers mean the same file whatever the spelling or hard link used to
// reach it.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent, so the current folder "." is checked in its place.
  return folder.empty() ? "." : folder;
}

// These three problems concern the target itself, so the caller reports them as bad input. Every
// other problem counts as a failure.
bool IsRefusal(FileProblem problem) {
  return problem == FileProblem::IsLink || problem == FileProblem::NotRegularFile ||
         problem == FileProblem::OtherOwner;
}

std::string Named(std::string_view option, const std::string& path) {
  return std::string(option) + " \"" + path + "\": ";
}

}  // namespace

bool NamesSettingsFile(const std::string& path) {
  struct stat target {}, settings {};
  const bool targetExists = FileStat(path.c_str(), &target) == 0;
  const bool settingsExists = FileStat(SettingsPath.c_str(), &settings) == 0;
  // When either file exists, only a device-and-inode match counts. A new target while the settings
  // file exists, or the reverse, is another file.
  if (targetExists || settingsExists) return targetExists && settingsExists && SameFile(target, settings);
  struct stat targetFolder {}, settingsFolder {};
  return std::filesystem::path(path).filename() == std::filesystem::path(SettingsPath).filename() &&
         FileStat(FolderOf(path).c_str(), &targetFolder) == 0 &&
         FileStat(FolderOf(SettingsPath).c_str(), &settingsFolder) == 0 &&
         SameFile(targetFolder, settingsFolder);
}

OutputOutcome RefuseSettingsFile(std::string_view option, std::string_view what, const std::string& path) {
  return {Named(option, path) + "is the settings file in use; expected another file for " + std::string(what), true};
}

OutputOutcome WriteCliOutputFile(std::string_view option, std::string_view what, const std::string& path,
                                 std::string_view bytes) {
  // This check comes first so that no temporary file or rename ever touches the settings file.
  if (NamesSettingsFile(path)) return RefuseSettingsFile(option, what, path);
  const FileOutcome written = WriteOutputFile(path, bytes);
  if (written) return {};
  const bool refused = IsRefusal(written.problem);
  const std::string expected = refused ? "; expected a new file or a regular file of yours" : "";
  return {Named(option, path) + DescribeFileProblem(written) + expected, refused};
}
