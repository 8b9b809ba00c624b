// Runs a test's program in a folder of its own: the folder becomes the current
// one (where the settings file lives) and holds the single-instance lock, so a
// test never meets a running program or another test. Everything is put back
// when the guard goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/single_instance.h"

class ProgramFolderGuard {
 public:
  explicit ProgramFolderGuard(const std::string& folder) : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
    UseSingleInstanceFolder(folder);
  }
  ~ProgramFolderGuard() {
    UseSingleInstanceFolder({});
    std::filesystem::current_path(previousFolder_);
  }
  ProgramFolderGuard(const ProgramFolderGuard&) = delete;
  ProgramFolderGuard& operator=(const ProgramFolderGuard&) = delete;

 private:
  std::filesystem::path previousFolder_;
};
