// Snapshots: painted as the program would paint now, written as PNG and read back.
#include "display/snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "settings/temp_folder.h"

namespace {

using SnapshotTest = DisplayTest;

TEST_F(SnapshotTest, IconWrittenAndReadBack) {
  TempFolder folder;
  Settings.BackgroundSelection = 1;  // transparent: the desktop pixels must survive the file
  std::string error;
  ASSERT_TRUE(WriteSnapshotPng(folder.Path("icon.png"), false, 1, error)) << error;
  Framebuffer painted;
  ASSERT_TRUE(PaintSnapshot(false, painted, error)) << error;
  Framebuffer read;
  ASSERT_TRUE(ReadPng(folder.Path("icon.png"), read));
  EXPECT_EQ(read.Width(), 36);
  EXPECT_EQ(read.Height(), 36);
  EXPECT_EQ(read, painted);
  EXPECT_EQ(read.Pixel(17, 26), kYellow);
  EXPECT_EQ(read.Pixel(20, 27), kRed);
  EXPECT_EQ(read.Pixel(0, 0) & kOpaque, 0u);
}

TEST_F(SnapshotTest, ScaledIconAndRestoredPage) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteSnapshotPng(folder.Path("icon8.png"), false, 8, error)) << error;
  Framebuffer icon;
  ASSERT_TRUE(ReadPng(folder.Path("icon8.png"), icon));
  EXPECT_EQ(icon.Width(), 36 * 8);
  EXPECT_EQ(icon.Pixel(20 * 8 + 7, 27 * 8), kRed);
  EXPECT_EQ(icon.Pixel(21 * 8, 27 * 8), kBlack);

  ASSERT_TRUE(WriteSnapshotPng(folder.Path("page.png"), true, 1, error)) << error;
  Framebuffer page;
  ASSERT_TRUE(ReadPng(folder.Path("page.png"), page));
  EXPECT_EQ(page.Width(), kRestoredWidth);
  EXPECT_EQ(page.Height(), kRestoredHeight);
  EXPECT_EQ(page.Pixel(0, 0), kBlack);
  EXPECT_EQ(page.Pixel(kRestoredWidth - 2, kRestoredHeight - 2), kWhite);
}

// The program's own pens and size state are used and left as they were; the
// command-line tool, which has no pens, gets a set for the snapshot only.
TEST_F(SnapshotTest, LeavesTheRecordsAsItFoundThem) {
  WindowSizeState = 2;
  const auto pens = MarkPens;
  Framebuffer picture;
  std::string error;
  ASSERT_TRUE(PaintSnapshot(false, picture, error)) << error;
  EXPECT_EQ(WindowSizeState, 2);
  EXPECT_EQ(MarkPens, pens);

  DeleteMarkPens();
  ASSERT_TRUE(PaintSnapshot(false, picture, error)) << error;
  EXPECT_EQ(picture.Pixel(17, 26), kYellow);
  for (GdiObject pen : MarkPens) EXPECT_EQ(pen, kNoObject);
  EXPECT_EQ(WindowSizeState, 2);
}

TEST_F(SnapshotTest, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(WriteSnapshotPng("/nonexistent-folder/icon.png", false, 1, error));
  EXPECT_NE(error.find("/nonexistent-folder/icon.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(WriteSnapshotPng("/tmp/never-written.png", false, 0, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
