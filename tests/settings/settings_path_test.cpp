/*
 * Checks that BuildSettingsPath sets the global SettingsPath to QUORVALE.INI in the current
 * folder, and that SettingsFileExists reports a file by its presence alone. Each test changes the
 * working folder, so the fixture keeps a descriptor on the starting folder and returns there
 * afterwards.
 */
#include "settings/settings_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "settings/temp_folder.h"

namespace {

// Runs each test in a folder of its own and returns to where it was.
class SettingsPathTest : public ::testing::Test {
 protected:
  // A descriptor rather than a path, so the way back still holds if the starting folder is
  // renamed.
  void SetUp() override { home_ = ::open(".", O_RDONLY | O_DIRECTORY); }
  void TearDown() override {
    // TearDown runs before folder_ is destroyed, so the process leaves the folder before it is
    // removed.
    EXPECT_EQ(::fchdir(home_), 0);
    ::close(home_);
  }
  int home_ = -1;
  TempFolder folder_;
};

TEST_F(SettingsPathTest, TheFileLivesInTheCurrentFolder) {
  ASSERT_EQ(::chdir(folder_.Path().c_str()), 0);
  BuildSettingsPath();
  EXPECT_EQ(SettingsPath, folder_.Path() + "/QUORVALE.INI");
}

TEST_F(SettingsPathTest, TheRootFolderHasNoDoubleSlash) {
  ASSERT_EQ(::chdir("/"), 0);
  BuildSettingsPath();
  EXPECT_EQ(SettingsPath, "/QUORVALE.INI");
}

TEST_F(SettingsPathTest, ALongFolderIsTakenWhole) {
  std::string deep = folder_.Path();
  // Adds and makes one level at a time until the path is at least 600 characters long.
  while (deep.size() < 600) {
    deep += "/a-rather-long-folder-name-for-the-astronomer";
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
  }
  ASSERT_EQ(::chdir(deep.c_str()), 0);
  BuildSettingsPath();
  EXPECT_EQ(SettingsPath, deep + "/QUORVALE.INI");
}

TEST_F(SettingsPathTest, AFolderThatNoLongerExistsGivesARelativePath) {
  const std::string gone = folder_.Path("gone");
  ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  // The working folder is removed while still current, so no absolute path to it remains.
  ASSERT_EQ(::rmdir(gone.c_str()), 0);
  BuildSettingsPath();
  EXPECT_EQ(SettingsPath, "QUORVALE.INI");
}

TEST_F(SettingsPathTest, ExistenceOnly) {
  SettingsPath = folder_.Path("QUORVALE.INI");
  EXPECT_FALSE(SettingsFileExists());
  WriteFileBytes(SettingsPath, "");
  ASSERT_EQ(::chmod(SettingsPath.c_str(), 0), 0);  // no rights at all: it still exists
  EXPECT_TRUE(SettingsFileExists());
  ASSERT_EQ(::unlink(SettingsPath.c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", SettingsPath.c_str()), 0);  // a link to nothing is no file
  EXPECT_FALSE(SettingsFileExists());
}

}  // namespace
