#include "cli/cli_picture_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/file_io.h"
#include "settings/settings_path.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Whether path names the settings file in use: the same file by any name
// (another spelling, a hard link, a symbolic link to it), or, while it does
// not exist yet, the same name in the same folder.
bool NamesSettingsFile(const std::string& path) {
  struct stat picture {}, settings {};
  const bool pictureExists = FileStat(path.c_str(), &picture) == 0;
  const bool settingsExists = FileStat(SettingsPath.c_str(), &settings) == 0;
  if (pictureExists || settingsExists) return pictureExists && settingsExists && SameFile(picture, settings);
  struct stat pictureFolder {}, settingsFolder {};
  return std::filesystem::path(path).filename() == std::filesystem::path(SettingsPath).filename() &&
         FileStat(FolderOf(path).c_str(), &pictureFolder) == 0 &&
         FileStat(FolderOf(SettingsPath).c_str(), &settingsFolder) == 0 &&
         SameFile(pictureFolder, settingsFolder);
}

bool IsRefusal(FileProblem problem) {
  return problem == FileProblem::IsLink || problem == FileProblem::NotRegularFile ||
         problem == FileProblem::OtherOwner;
}

}  // namespace

PictureOutcome WritePictureFile(std::string_view option, const std::string& path, std::string_view bytes) {
  const std::string named = std::string(option) + " \"" + path + "\": ";
  if (NamesSettingsFile(path)) {
    return {named + "is the settings file in use; expected another file for the picture", true};
  }
  const FileOutcome written = WriteOutputFile(path, bytes);
  if (written) return {};
  const bool refused = IsRefusal(written.problem);
  const std::string expected = refused ? "; expected a new file or a regular file of yours" : "";
  return {named + DescribeFileProblem(written) + expected, refused};
}
