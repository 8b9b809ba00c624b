// First start in a folder and the first start after an upgrade.
#include <string>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "shell/shell_fixture.h"

namespace {

std::string WelcomeFor(const std::string& path) {
  return "Quorvale will be using:\r\r" + path +
         "\r\rto save your personal settings.\rIf this is your first time running\r"
         "Quorvale, simply click the \"OK\"\rbutton to proceed.\r\r"
         "If it's not, then see the section\r\"Troubleshooting\" in the on-line\r"
         "help system for more information.\r\rEnjoy Quorvale!";
}

const char* const kUpgradeText =
    "Congratulations!\r\rThis is an upgraded version of Quorvale!\r\rPlease check your entries in the "
    "About\rbox and the Galilean Satellite box before\rcontinuing.";

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// A local moment in New York: read only once the test has set the zone.
std::int64_t SaturdayNoon() { return LocalMoment(1994, 7, 16, 12); }

class FirstStart : public ShellScenario {};

struct FolderCase {
  const char* name;
  int depth;  // nested folders of 30 characters each below the test folder
};

class FirstRunFolder : public ShellScenario, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FirstRunFolder, GreetsWithTheFullPathThenWalksThroughBothDialogsWhichWriteTheFile) {
  std::filesystem::path folder = std::filesystem::current_path();
  for (int i = 0; i < GetParam().depth; ++i) folder /= std::string(30, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const std::string path = (folder / "QUORVALE.INI").string();

  EXPECT_EQ(Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); }), 0);

  // Beep, welcome (no owner, information icon), then the two dialogs in order.
  const std::vector<SeenItem>& seen = Seen();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, SeenKind::kBeep);
  EXPECT_EQ(seen[0].flags, MB_OK);
  ASSERT_EQ(seen[1].kind, SeenKind::kMessageBox);
  EXPECT_EQ(seen[1].caption, "Welcome to Quorvale!");
  EXPECT_EQ(seen[1].text, WelcomeFor(path));
  EXPECT_EQ(seen[1].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(seen[1].window, kNoWindow);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat"}));
  EXPECT_EQ(Seen(SeenKind::kMessageBox).size(), 1u);

  const std::string file = ReadFileBytes(path);
  EXPECT_TRUE(HasLine(file, "VersionMajor=3")) << file;
  EXPECT_TRUE(HasLine(file, "VersionMinor=7")) << file;
  // A first run takes the computer's zone and the shipped measurement of the spot.
  for (const char* line : {"TimeZoneSelection=25", "GRSLongitude=91", "GRSMeasuredOn=2026-06-01",
                           "GRSDriftPerMonth=1.75"}) {
    EXPECT_TRUE(HasLine(file, line)) << line << "\n" << file;
  }
  ASSERT_FALSE(Device().moments.empty());
  // Followed back to July 1994 the drift puts the spot at 141.6 degrees: its
  // transit comes 106.6 / 870.26 days (2 h 56 min) after the 16:54 of a 35-degree spot.
  EXPECT_EQ(Device().moments.back().title, "Next Transit in 7 hours, 50 min");
}

INSTANTIATE_TEST_SUITE_P(Folders, FirstRunFolder,
                         ::testing::Values(FolderCase{"ShortPath", 0},
                                           FolderCase{"PathOfMoreThan100Characters", 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FirstStart, StartingAgainAfterTheFirstRunShowsNothing) {
  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  Start(SaturdayNoon() + 3600, [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  EXPECT_TRUE(DialogsOpened().empty());
}

struct VersionCase {
  const char* name;
  int major;
  int minor;
  bool upgrade;
};

class VersionOfTheFile : public ShellScenario, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionOfTheFile, AnOlderFileGetsTheUpgradeMessageOnce) {
  const VersionCase& c = GetParam();
  WriteSettingsFile("[Quorvale]\nVersionMajor=" + std::to_string(c.major) +
                    "\nVersionMinor=" + std::to_string(c.minor) + "\nGRSLongitude=40\n");

  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  if (!c.upgrade) {
    EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
    EXPECT_TRUE(DialogsOpened().empty());
    return;
  }
  const std::vector<SeenItem>& seen = Seen();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, SeenKind::kBeep);
  EXPECT_EQ(seen[0].flags, MB_OK);
  ASSERT_EQ(seen[1].kind, SeenKind::kMessageBox);
  EXPECT_EQ(seen[1].caption, "Quorvale");
  EXPECT_EQ(seen[1].text, kUpgradeText);
  EXPECT_EQ(seen[1].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(seen[1].window, kNoWindow);
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat"}));
  // The dialogs kept the user's settings and wrote the current version.
  EXPECT_TRUE(HasLine(FileText(), "VersionMajor=3")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "VersionMinor=7")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "GRSLongitude=40")) << FileText();

  Start(SaturdayNoon() + 3600, [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  EXPECT_TRUE(DialogsOpened().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionOfTheFile,
                         ::testing::Values(VersionCase{"Version3_5", 3, 5, true},
                                           VersionCase{"Version2_9", 2, 9, true},
                                           VersionCase{"Version4_0EachPartComparedByItself", 4, 0, true},
                                           VersionCase{"Version3_7", 3, 7, false},
                                           VersionCase{"Version3_9", 3, 9, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FirstStart, AFileWithoutVersionKeysIsTakenAsCurrent) {
  WriteSettingsFile("[Quorvale]\nGRSLongitude=40\n");
  const std::string before = FileText();
  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  EXPECT_TRUE(DialogsOpened().empty());
  EXPECT_EQ(FileText(), before);
}

}  // namespace
