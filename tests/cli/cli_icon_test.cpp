// quorvale-cli icon: the PNG pictures of the icon and of the status page.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "cli/cli_options.h"
#include "display/status_page.h"

namespace {

constexpr const char* kUsEastern =
    "[Quorvale]\nTimeZoneSelection=5\nDaylightSavingsTime=1\nDST_RB_Manual=0\nDST_RB_US=1\n"
    "DST_RB_UK=0\nDST_RB_Europe=0\nGRSLongitude=35\n";

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgba;  // row by row
  std::uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes a PNG with libpng; an empty picture when it is none.
Picture ReadPicture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint32_t> pixels(image.width * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba = std::move(pixels);
  return picture;
}

class CliIconTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(settings_, kUsEastern); }
  void TearDown() override { EXPECT_EQ(ReadFileBytes(settings_), kUsEastern); }

  // The picture quorvale-cli writes for a moment; its run must succeed quietly.
  Picture Icon(const std::string& at, const std::vector<std::string>& extra, const std::string& name) {
    std::vector<std::string> args{"icon", "--png", pictures_.Path(name), "--at", at,
                                  "--settings", settings_};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCli(args, folder_.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    return ReadPicture(pictures_.Path(name));
  }

  TempFolder folder_;    // where the tool runs: nothing may appear there
  TempFolder pictures_;  // where the pictures go
  std::string settings_ = pictures_.Path("settings.ini");
};

TEST_F(CliIconTest, TheIconAndThePageHaveTheWindowsSizes) {
  const Picture icon = Icon("1994-07-16 16:00:00", {}, "icon.png");
  EXPECT_EQ(icon.width, 36);
  EXPECT_EQ(icon.height, 36);
  const Picture page = Icon("1994-07-16 16:00:00", {"--restored"}, "page.png");
  EXPECT_EQ(page.width, 450);
  EXPECT_EQ(page.height, kStatusPageHeight);
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(CliIconTest, ScaleEnlargesEveryPixel) {
  const Picture one = Icon("1994-07-16 16:00:00", {}, "one.png");
  const Picture three = Icon("1994-07-16 16:00:00", {"--scale", "3"}, "three.png");
  ASSERT_EQ(one.width, 36);
  ASSERT_EQ(three.width, 108);
  ASSERT_EQ(three.height, 108);
  for (int y = 0; y < three.height; ++y) {
    for (int x = 0; x < three.width; ++x) {
      ASSERT_EQ(three.At(x, y), one.At(x / 3, y / 3)) << x << "," << y;
    }
  }
}

// Every scale the command takes for the page makes its picture; a larger
// one is refused before anything is painted.
TEST_F(CliIconTest, ThePageIsWrittenAtEveryScaleTakenAndRefusedBeyond) {
  const Picture page = Icon("1994-07-16 16:00:00", {"--restored", "--scale", std::to_string(kMaxRestoredPngScale)},
                            "page.png");
  EXPECT_EQ(page.width, 450 * kMaxRestoredPngScale);
  EXPECT_EQ(page.height, kStatusPageHeight * kMaxRestoredPngScale);
  const std::string beyond = std::to_string(kMaxRestoredPngScale + 1);
  const CliRun run = RunCli({"icon", "--png", pictures_.Path("big.png"), "--at", "1994-07-16 16:00:00", "--settings",
                             settings_, "--restored", "--scale", beyond},
                            folder_.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvale-cli: --scale " + beyond + ": with --restored, expected a whole number from 1 to " +
                         std::to_string(kMaxRestoredPngScale) + " (the status page is larger than the icon)\n");
  EXPECT_FALSE(PathExists(pictures_.Path("big.png")));
}

// A picture written over an older one keeps that one's permissions.
TEST_F(CliIconTest, AnOverwrittenPictureKeepsItsMode) {
  const std::string path = pictures_.Path("shared.png");
  WriteFileBytes(path, "an older picture");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  Icon("1994-07-16 16:00:00", {}, "shared.png");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadPicture(path).width, 36);
}

TEST_F(CliIconTest, ThePictureFollowsTheMoment) {
  // The same moment paints the same pixels; an hour later the spot (and the
  // moons) have moved on.
  const Picture first = Icon("1994-07-16 16:00:00", {}, "a.png");
  const Picture again = Icon("1994-07-16 16:00:00", {}, "b.png");
  const Picture later = Icon("1994-07-16 17:00:00", {}, "c.png");
  ASSERT_EQ(first.rgba.size(), 36u * 36u);
  EXPECT_EQ(first.rgba, again.rgba);
  EXPECT_NE(first.rgba, later.rgba);
}

TEST_F(CliIconTest, APictureThatCannotBeWrittenIsReported) {
  const std::string path = pictures_.Path("no-such-folder/icon.png");
  const CliRun run = RunCli({"icon", "--png", path, "--at", "1994-07-16 16:00:00"}, folder_.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("quorvale-cli: --png \"" + path + "\": ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  EXPECT_TRUE(folder_.Entries().empty());
}

}  // namespace
