// A throw-away folder standing in for the system's zone files: zoneinfo/ with
// zone files, links and tables, and etc/ with localtime and timezone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ZoneFolder {
 public:
  ZoneFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvale-zones-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
    root_ = pattern;
    std::filesystem::create_directories(root_ / "zoneinfo");
    std::filesystem::create_directories(root_ / "etc");
  }
  ~ZoneFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ZoneFolder(const ZoneFolder&) = delete;
  ZoneFolder& operator=(const ZoneFolder&) = delete;

  std::string Root() const { return root_.string(); }
  std::string Zoneinfo() const { return (root_ / "zoneinfo").string(); }
  std::string Localtime() const { return (root_ / "etc" / "localtime").string(); }
  std::string Timezone() const { return (root_ / "etc" / "timezone").string(); }

  // Writes a file under the folder (path relative to it), making its folders.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Makes the link `relative` (under the folder) pointing at `target` as written.
  void Link(const std::string& relative, const std::string& target) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink(target, path);
  }

 private:
  std::filesystem::path root_;
};
