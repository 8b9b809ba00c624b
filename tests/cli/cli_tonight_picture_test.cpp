// quorvale-cli tonight --png and --svg: in the picture each moon that is not
// hidden is drawn at the pixel its JSON names, that pixel follows from its
// east and north and the picture's centre and scale in each orientation, the
// disk is drawn at the centre; --size; and the messages for bad input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "platform/paint/framebuffer.h"

namespace {

using Json = nlohmann::ordered_json;

// Splits a pixel into 8-bit channels: red from bits 16 to 23, green from 8 to 15, blue from 0 to
// 7; any higher bits are masked off.
int Red(PixelValue p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(PixelValue p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(PixelValue p) { return static_cast<int>(p & 0xFF); }
// A moon's near-white, apart from the sky and from the disk's cream.
bool IsMoon(PixelValue p) { return Red(p) > 225 && Green(p) > 225 && Blue(p) > 210; }
// The disk is warm: red over 120 and more than 20 above blue. The sky, #0B1026, has red 11, so it
// never passes.
bool IsDisk(PixelValue p) { return Red(p) > 120 && Red(p) > Blue(p) + 20; }

class CliTonightPicture : public ::testing::Test {
 protected:
  CliRun Run(const std::vector<std::string>& args) { return RunCli(args, folder_.Path()); }
  // The site and the --json flag are added around the caller's arguments. An empty stdout is
  // parsed as "{}", so a failed run does not throw here; the later .at() lookups fail instead.
  Json RunJson(std::vector<std::string> args) {
    args.insert(args.begin(), {"tonight", "--site", "40.71,-74.01"});
    args.push_back("--json");
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out.empty() ? "{}" : run.out);
  }
  std::string Path(const char* name) const { return folder_.Path(name); }
  TempFolder folder_;
};

// The first moment of the night of 2026-12-13 in New York at which a moon is
// hidden (five minutes into an occultation or an eclipse), and one with none.
std::string HiddenMoment(const Json& night) {
  // Walks the events in their listed order and uses only the first occultation or eclipse
  // beginning; with none it returns an empty string, which the orientation test rejects.
  for (const Json& event : night.at("events")) {
    const std::string kind = event.at("event").get<std::string>();
    if (kind == "occultation-begins" || kind == "eclipse-begins") {
      const std::string local = event.at("local").get<std::string>();  // "2026-12-13 21:14:03"
      // The hour is read at offset 11 and the minute at offset 14, then five minutes are added and
      // the seconds dropped, so "2026-12-13 21:14:03" gives 21*60+14+5 = 1279, printed as
      // "2026-12-13 21:19".
      const int minutes = std::stoi(local.substr(11, 2)) * 60 + std::stoi(local.substr(14, 2)) + 5;
      char text[24];
      std::snprintf(text, sizeof text, "%s %02d:%02d", local.substr(0, 10).c_str(), minutes / 60 % 24, minutes % 60);
      // Past midnight, for example 23:57 giving 1442, the date text would name the wrong day, so
      // the moment is rejected; the modulo above only keeps the formatted hour in range.
      return minutes < 24 * 60 ? text : "";
    }
  }
  return "";
}

struct OrientationCase {
  const char* name;
  const char* word;
  double eastRight, northUp;  // the picture's right and up for one radius east and north
  // Lets gtest print the row's name instead of its raw bytes when a case fails.
  friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

class CliTonightOrientations : public CliTonightPicture, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(CliTonightOrientations, EachMoonInViewIsDrawnAtTheJsonsPixelThatFollowsFromEastAndNorth) {
  const OrientationCase& c = GetParam();
  const std::string moment = HiddenMoment(RunJson({"--date", "2026-12-13"}));
  ASSERT_FALSE(moment.empty());
  int hidden = 0;
  // One fixed moment and one at which a moon is hidden, so both the drawn and the hidden branches
  // are exercised in every orientation.
  for (const std::string& at : {std::string("2026-12-13 23:10"), moment}) {
    const Json json = RunJson({"--at", at, "--orientation", c.word, "--png", Path("tonight.png")});
    const Json& view = json.at("view");
    const Json& picture = view.at("picture");
    EXPECT_EQ(picture.at("width"), 800);
    EXPECT_EQ(picture.at("height"), 600);
    EXPECT_EQ(picture.at("sky"), "#0B1026");
    const double cx = picture.at("centerX"), cy = picture.at("centerY"), scale = picture.at("pixelsPerRadius");
    Framebuffer pixels;
    ASSERT_TRUE(ReadPng(Path("tonight.png"), pixels));
    ASSERT_EQ(pixels.Width(), 800);
    ASSERT_EQ(pixels.Height(), 600);
    // The centre named by the JSON, truncated to whole pixels, must hold the disk's colour.
    EXPECT_TRUE(IsDisk(pixels.Pixel(static_cast<int>(cx), static_cast<int>(cy)))) << at;
    for (const Json& moon : view.at("moons")) {
      const double x = moon.at("pixel").at("x"), y = moon.at("pixel").at("y");
      const double east = moon.at("east"), north = moon.at("north");
      // With north-up, east 2 radii, scale 10 and centerX 400, the expected x is 400 - 20 = 380,
      // so east lies to the left. The JSON must match within 0.05 pixel.
      EXPECT_NEAR(x, cx + c.eastRight * east * scale, 0.05) << moon.at("moon") << " at " << at;
      // The sign is subtracted because pixel rows grow downward, so north-up puts a positive north
      // above the centre.
      EXPECT_NEAR(y, cy - c.northUp * north * scale, 0.05) << moon.at("moon") << " at " << at;
      // Hidden moons still have their positions checked, but their pixel is not expected to be
      // moon-white.
      if (moon.at("hidden")) {
        ++hidden;
        continue;
      }
      // The fractional pixel is floored to sample the pixel that contains it.
      const PixelValue shown = pixels.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
      EXPECT_TRUE(IsMoon(shown)) << moon.at("moon") << " at " << at << ": " << std::hex << shown;
    }
    const double spotX = view.at("spot").at("pixel").at("x");
    EXPECT_NEAR(spotX, cx + c.eastRight * view.at("spot").at("east").get<double>() * scale, 0.05);
  }
  // Counts hidden moons across both moments, so only the second moment has to supply one.
  EXPECT_GE(hidden, 1);  // the second moment hides a moon
}

INSTANTIATE_TEST_SUITE_P(Views, CliTonightOrientations,
                         ::testing::Values(OrientationCase{"NorthUp", "north-up", -1, 1},
                                           OrientationCase{"SouthUp", "south-up", 1, -1},
                                           OrientationCase{"Mirrored", "mirrored", 1, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CliTonightPicture, SizeAndSvgMakeThePictureAskedFor) {
  const Json json = RunJson({"--at", "2026-12-13 23:10", "--svg", Path("tonight.svg"), "--size", "1000x700"});
  EXPECT_EQ(json.at("view").at("picture").at("width"), 1000);
  EXPECT_EQ(json.at("view").at("picture").at("height"), 700);
  const std::string svg = ReadFileBytes(Path("tonight.svg"));
  // rfind from position 0 matches only a prefix, so the file must begin with the XML declaration.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 1000 700\""), std::string::npos) << svg.substr(0, 300);
}

TEST_F(CliTonightPicture, HelpNamesThePictureOptions) {
  const CliRun run = Run({"--help"});
  for (const char* word : {"--png FILE | --svg FILE", "--size WxH", "\"pixel\"", "\"picture\"", "\"sky\""}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

// Without --png or --svg, neither the view, the moons nor the spot gain pixel data.
TEST_F(CliTonightPicture, WithoutAPictureTheJsonHasNoPixels) {
  const Json json = RunJson({"--at", "2026-12-13 23:10"});
  EXPECT_FALSE(json.at("view").contains("picture"));
  for (const Json& moon : json.at("view").at("moons")) EXPECT_FALSE(moon.contains("pixel"));
  EXPECT_FALSE(json.at("view").at("spot").contains("pixel"));
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  // A substring that stderr must contain; "HERE" in args is replaced by the temporary folder's
  // path.
  const char* says;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class CliTonightBadPicture : public CliTonightPicture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CliTonightBadPicture, GetsAOneLineMessage) {
  // Puts the settings file in the run's folder so that the TheSettingsFile case names a file the
  // CLI treats as its settings.
  WriteFileBytes(Path("QUORVALE.INI"), "[Quorvale]\nVersionMajor=3\nVersionMinor=7\n");
  std::vector<std::string> args{"tonight", "--site", "40.71,-74.01"};
  for (const std::string& arg : GetParam().args) args.push_back(arg == "HERE" ? folder_.Path() : arg);
  const CliRun run = Run(args);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // The first newline must be the last character, so stderr is exactly one line. An empty stderr
  // would also pass this check, but the substring check above rules it out.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_EQ(run.out, "");
}

// Every case expects status 2 except the unwritable path inside a missing folder, which expects 1,
// with the message quoting the path followed by a colon.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CliTonightBadPicture,
    ::testing::Values(
        BadCase{"PngAndSvg", {"--png", "a.png", "--svg", "a.svg"}, 2, "--png and --svg"},
        BadCase{"SizeWithoutPicture", {"--size", "800x600"}, 2, "--size goes with --png FILE or --svg FILE"},
        BadCase{"SizeWithoutHeight", {"--png", "a.png", "--size", "800"}, 2, "expected WIDTHxHEIGHT"},
        BadCase{"SizeTooSmall", {"--png", "a.png", "--size", "99x600"}, 2, "each from 100 to 8192"},
        BadCase{"SizeTooLarge", {"--png", "a.png", "--size", "800x9000"}, 2, "each from 100 to 8192"},
        BadCase{"TheSettingsFile", {"--png", "QUORVALE.INI"}, 2, "is the settings file in use"},
        BadCase{"AFolder", {"--svg", "HERE"}, 2, "expected a new file or a regular file of yours"},
        BadCase{"NoSuchFolder", {"--png", "missing/tonight.png"}, 1, "--png \"missing/tonight.png\": "}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
