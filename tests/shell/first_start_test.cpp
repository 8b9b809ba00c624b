// First start in a folder and the first start after an upgrade.
#include <ostream>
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
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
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
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat", "ObservingSite"}));
  EXPECT_EQ(Seen(SeenKind::kMessageBox).size(), 1u);

  const std::string file = ReadFileBytes(path);
  EXPECT_TRUE(HasLine(file, "VersionMajor=3")) << file;
  EXPECT_TRUE(HasLine(file, "VersionMinor=7")) << file;
  // A first run takes the computer's zone and the shipped measurement of the spot.
  // and the site of that zone, confirmed as the dialog showed it; its title
  // counts down to the transits that site can see.
  for (const char* line : {"TimeZoneSelection=25", "GRSLongitude=91", "GRSMeasuredOn=2026-06-01",
                           "GRSDriftPerMonth=1.75", "IconTitle=~V", "SiteLatitude=40.7142", "SiteLongitude=-74.0064",
                           "SiteName=near New York, from your time zone"}) {
    EXPECT_TRUE(HasLine(file, line)) << line << "\n" << file;
  }
  ASSERT_FALSE(Device().moments.empty());
  // From New York in July 1994 the first transit in a dark sky with Jupiter
  // high enough is on the 18th at 21:29 (`quorvale-cli transits --site`).
  EXPECT_EQ(Device().moments.back().title, "Next observable transit in 2 days, 9 hours");
}

// Confirmed as they stand, the welcome's dialogs leave a program that counts
// down to the next transit the site can see; without a site (a zone that
// names no place) that countdown is the plain one.
TEST_F(FirstStart, AFirstRunInAZoneWithoutAPlaceCountsDownToEveryTransit) {
  TimeZoneGuard utc("UTC0");
  Start(LocalMoment(1994, 7, 16, 12), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat", "ObservingSite"}));
  const std::string file = FileText();
  EXPECT_TRUE(HasLine(file, "IconTitle=~V")) << file;
  EXPECT_TRUE(HasLine(file, "SiteLatitude=")) << file;
  ASSERT_FALSE(Device().moments.empty());
  EXPECT_EQ(Device().moments.back().title.rfind("Next Transit in ", 0), 0u) << Device().moments.back().title;
}

TEST_F(FirstStart, EscapeInTheSiteDialogLeavesTheSiteToTheZone) {
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    d.AddDialogScript("ObservingSite", {PressEscape()});
    EndSession(d, kMinute);
  });
  const std::string file = FileText();
  EXPECT_TRUE(HasLine(file, "IconTitle=~V")) << file;
  EXPECT_TRUE(HasLine(file, "SiteLatitude=")) << file;
  EXPECT_TRUE(HasLine(file, "SiteName=")) << file;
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
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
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
  // A file of an older version has no site yet: the site dialog follows.
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat", "ObservingSite"}));
  // The dialogs kept the user's settings, their title template among them,
  // and wrote the current version.
  EXPECT_TRUE(HasLine(FileText(), "VersionMajor=3")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "VersionMinor=7")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "GRSLongitude=40")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "IconTitle=~N")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "SiteLatitude=40.7142")) << FileText();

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

TEST_F(FirstStart, AnUpgradeOfAFileWithASiteAsksOnlyForTheTwoDialogs) {
  WriteSettingsFile("[Quorvale]\nVersionMajor=3\nVersionMinor=5\nIconTitle=~W ~N\nSiteLatitude=51.48\n"
                    "SiteLongitude=0\nSiteName=Greenwich\n");
  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_EQ(DialogsOpened(), (std::vector<std::string>{"AboutBox", "GaliSat"}));
  for (const char* line : {"IconTitle=~W ~N", "SiteLatitude=51.48", "SiteLongitude=0", "SiteName=Greenwich"}) {
    EXPECT_TRUE(HasLine(FileText(), line)) << line << "\n" << FileText();
  }
}

TEST_F(FirstStart, AFileWithoutVersionKeysIsTakenAsCurrent) {
  WriteSettingsFile("[Quorvale]\nGRSLongitude=40\n");
  const std::string before = FileText();
  Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  EXPECT_TRUE(DialogsOpened().empty());
  EXPECT_EQ(FileText(), before);
}

}  // namespace
