#include "settings/settings_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/file_io.h"

std::string SettingsPath;

namespace {

constexpr const char* kSettingsFileName = "QUORVALE.INI";

// The current working directory, or nothing when it cannot be named.
bool CurrentDirectory(std::string& folder) {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      folder = buffer.data();
      // Linux marks a directory outside the process's root this way; it is no path.
      return !folder.empty() && folder.front() == '/';
    }
    if (errno != ERANGE) return false;
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

void BuildSettingsPath() {
  std::string folder;
  if (!CurrentDirectory(folder)) {
    SettingsPath = kSettingsFileName;
    return;
  }
  if (folder.back() == '/') folder.pop_back();  // the root folder "/"
  SettingsPath = folder + "/" + kSettingsFileName;
}

bool SettingsFileExists() {
  struct stat info {};
  return FileStat(SettingsPath.c_str(), &info) == 0;
}
