/*
 * Round-trip tests for WriteFramebufferPng and ReadPng. A 5×3 framebuffer with six opaque pixels
 * and the rest left unset is written, read back and compared at scale 1 and at scale 3. Failing
 * writes must leave no file, and failing reads must leave the target framebuffer unchanged. Each
 * test gets its own temporary folder, named from the process id and the test name and removed in
 * TearDown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paint/framebuffer.h"

namespace {

// A temporary folder removed after each test.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quorvale_png_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The test name in the folder name keeps tests apart, since each one removes its whole folder
    // afterwards.
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// A small picture with painted pixels of several colours and see-through ones.
Framebuffer Sample() {
  Framebuffer buffer(5, 3);
  buffer.SetPixel(0, 0, 0xFFFF0000u);
  buffer.SetPixel(1, 0, 0xFF00FF00u);
  buffer.SetPixel(2, 1, 0xFF0000FFu);
  buffer.SetPixel(4, 2, 0xFF808000u);
  buffer.SetPixel(3, 2, 0xFFFFFFFFu);
  buffer.SetPixel(0, 2, 0xFF000000u);
  return buffer;
}

TEST_F(PngTest, WrittenPictureReadsBackEqual) {
  const Framebuffer picture = Sample();
  ASSERT_TRUE(WriteFramebufferPng(picture, PathOf("a.png"), 1));
  Framebuffer read;
  ASSERT_TRUE(ReadPng(PathOf("a.png"), read));
  EXPECT_EQ(read, picture);
  // Unset pixels of the sample read back as kDesktopPixel, so the equality above also requires an
  // unset pixel of Framebuffer(5, 3) to hold that value.
  EXPECT_EQ(read.Pixel(4, 0), kDesktopPixel);  // see-through stays see-through
}

TEST_F(PngTest, ScaleMakesEachPixelABlock) {
  const Framebuffer picture = Sample();
  ASSERT_TRUE(WriteFramebufferPng(picture, PathOf("b.png"), 3));
  Framebuffer read;
  ASSERT_TRUE(ReadPng(PathOf("b.png"), read));
  // A scale of 3 makes the 5×3 picture 15×9. Each read pixel comes from the source pixel (x / 3, y
  // / 3); for example, (7, 4) comes from (2, 1).
  ASSERT_EQ(read.Width(), 15);
  ASSERT_EQ(read.Height(), 9);
  for (int y = 0; y < read.Height(); ++y) {
    for (int x = 0; x < read.Width(); ++x) {
      ASSERT_EQ(read.Pixel(x, y), picture.Pixel(x / 3, y / 3)) << x << "," << y;
    }
  }
}

TEST_F(PngTest, FailuresAreReportedAndLeaveNothingBehind) {
  const Framebuffer picture = Sample();
  // A missing subfolder, a scale of 0 and an empty framebuffer must each fail. The emptiness check
  // then shows that no file was left behind.
  EXPECT_FALSE(WriteFramebufferPng(picture, PathOf("missing/c.png"), 1));
  EXPECT_FALSE(WriteFramebufferPng(picture, PathOf("d.png"), 0));
  EXPECT_FALSE(WriteFramebufferPng(Framebuffer(), PathOf("e.png"), 1));
  EXPECT_TRUE(std::filesystem::is_empty(folder_));

  std::ofstream(PathOf("junk.png")) << "not a picture";
  Framebuffer kept = picture;
  // Unreadable content and a missing file both fail without touching the framebuffer passed in.
  EXPECT_FALSE(ReadPng(PathOf("junk.png"), kept));
  EXPECT_FALSE(ReadPng(PathOf("absent.png"), kept));
  EXPECT_EQ(kept, picture);
}

}  // namespace
