// quorvale-cli autostart: where the entry goes, how a path is written into it,
// how Quorvale knows its own entries from others', and on, status and off as
// a user runs them in a home of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_autostart.h"
#include "cli_runner.h"

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// ---- Where the entry and the settings folder are ----

struct PlacesCase {
  const char* name;
  const char* xdgConfigHome;  // nullptr: unset
  const char* home;
  // Only the presence of an entry file decides whether FindAutostartPlaces must give a result;
  // settingsFolder is compared only then, and is left empty in the rows with none.
  std::optional<std::string> entryFile;  // nullopt: no place can be told
  std::string settingsFolder;
};

// Each row passes the two variables as arguments, nullptr standing for unset. An absolute,
// non-empty XDG_CONFIG_HOME is used first, else HOME with .config added. Trailing slashes are
// dropped, so "/" gives "/autostart" and no doubled slash.
TEST(AutostartPlaces, FollowTheBaseDirectoryRules) {
  // The last two rows have no usable base: an unset or relative HOME, with no usable
  // XDG_CONFIG_HOME, gives no places at all.
  const PlacesCase cases[] = {
      {"home only", nullptr, "/home/ann", "/home/ann/.config/autostart/quorvale.desktop",
       "/home/ann/.config/quorvale"},
      {"XDG_CONFIG_HOME wins", "/srv/cfg", "/home/ann", "/srv/cfg/autostart/quorvale.desktop",
       "/srv/cfg/quorvale"},
      {"relative XDG_CONFIG_HOME is ignored", "cfg", "/home/ann",
       "/home/ann/.config/autostart/quorvale.desktop", "/home/ann/.config/quorvale"},
      {"empty XDG_CONFIG_HOME is ignored", "", "/home/ann",
       "/home/ann/.config/autostart/quorvale.desktop", "/home/ann/.config/quorvale"},
      {"trailing slashes", "/srv/cfg//", nullptr, "/srv/cfg/autostart/quorvale.desktop",
       "/srv/cfg/quorvale"},
      {"the root folder", "/", nullptr, "/autostart/quorvale.desktop", "/quorvale"},
      {"no home", nullptr, nullptr, std::nullopt, ""},
      {"relative home", "", "ann", std::nullopt, ""},
  };
  for (const PlacesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<AutostartPlaces> places = FindAutostartPlaces(c.xdgConfigHome, c.home);
    // ASSERT rather than EXPECT: a result against expectation ends the test before the dereference
    // of c.entryFile below could read an empty optional.
    ASSERT_EQ(places.has_value(), c.entryFile.has_value());
    // A row that expects no places has nothing more to compare.
    if (!places) continue;
    EXPECT_EQ(places->entryFile, *c.entryFile);
    EXPECT_EQ(places->settingsFolder, c.settingsFolder);
  }
}

// ---- Paths written into an entry ----

struct ExecCase {
  const char* name;
  std::string path;
  std::string inFile;  // as the Exec key holds it, string escaping included
};

// By the Exec key's rules: a reserved character puts the argument in double
// quotes, where " ` $ \ take a backslash; '%' is doubled; then the file's
// string escaping doubles every backslash.
TEST(DesktopExecArgument, QuotesReservedCharactersAndEscapesTwice) {
  // The expected texts are raw strings, so each backslash shown is one byte in the file. A dollar
  // sign becomes \\$ inside quotes: the Exec backslash is doubled by the string escaping. A single
  // backslash in the path becomes four. A percent sign is doubled but does not bring quotes; a
  // space, a single quote, a tilde or a hash brings quotes but no backslash.
  const ExecCase cases[] = {
      {"plain path", "/usr/bin/quorvale", "/usr/bin/quorvale"},
      {"space", "/opt/my apps/quorvale", R"("/opt/my apps/quorvale")"},
      {"percent", "/opt/100%/quorvale", "/opt/100%%/quorvale"},
      {"dollar", "/opt/a$b/quorvale", R"("/opt/a\\$b/quorvale")"},
      {"double quote", "/opt/a\"b/quorvale", R"("/opt/a\\"b/quorvale")"},
      {"backquote", "/opt/a`b/quorvale", R"("/opt/a\\`b/quorvale")"},
      {"backslash", "/opt/a\\b/quorvale", R"("/opt/a\\\\b/quorvale")"},
      {"single quote", "/home/ann's/quorvale", R"("/home/ann's/quorvale")"},
      {"tilde and hash", "/opt/~#1/quorvale", R"("/opt/~#1/quorvale")"},
      {"UTF-8 letters", "/home/zo\xC3\xAB/quorvale", "/home/zo\xC3\xAB/quorvale"},
  };
  for (const ExecCase& c : cases) {
    EXPECT_EQ(DesktopExecArgument(c.path), c.inFile) << c.name;
  }
}

// FitsDesktopEntry accepts only well-formed UTF-8 with no control characters. The false rows mix
// control characters with byte sequences that are not valid UTF-8.
TEST(DesktopExecArgument, OnlyUtf8WithoutControlCharactersFits) {
  const std::pair<const char*, bool> cases[] = {
      {"/home/ann", true},        {"/home/zo\xC3\xAB", true},    {"/k\xE2\x82\xAC/\xF0\x9F\x8C\x8C", true},
      {"/a\nb", false},           {"/a\tb", false},              {"/a\x7F", false},
      {"/\xFF", false},           {"/\xC3", false},              {"/\xC0\xAF", false},
      {"/\xE0\x80\xAF", false},   {"/\xED\xA0\x80", false},      {"/\xF4\x90\x80\x80", false},
  };
  for (const auto& [text, fits] : cases) {
    // The text is printed as a std::string so that a failing row shows its bytes escaped.
    EXPECT_EQ(FitsDesktopEntry(text), fits) << testing::PrintToString(std::string(text));
  }
}

// ---- Whose entry it is ----

struct KindCase {
  const char* name;
  std::string text;
  AutostartEntryKind kind;
};

// Ownership is read only from X-Quorvale-Entry in the [Desktop Entry] group. The value autostart
// marks the CLI's own entry, and menu marks a copy of the menu entry whatever its Exec. Any other
// value, the key in another group or in a comment, or no key gives a foreign entry. Hidden=true or
// X-GNOME-Autostart-enabled=false, spaces around '=' allowed, switches ours off.
TEST(AutostartEntryKind, KnowsQuorvalesEntriesFromOthers) {
  // The CLI's own entry text; later rows append Hidden or GNOME keys to it.
  const std::string ours = AutostartEntryText("/usr/bin/quorvale", "/home/ann/.config/quorvale");
  const KindCase cases[] = {
      {"written by quorvale-cli", ours, AutostartEntryKind::kOurs},
      {"a copy of the menu entry",
       "[Desktop Entry]\nType=Application\nExec=/usr/libexec/quorvale/quorvale-start\n"
       "X-Quorvale-Entry=menu\n",
       AutostartEntryKind::kMenuCopy},
      {"a copy of the menu entry with the user's own Exec",
       "[Desktop Entry]\nType=Application\nExec=/home/ann/bin/my-quorvale --night\nX-Quorvale-Entry=menu\n"
       "Hidden=true\n",
       AutostartEntryKind::kMenuCopy},
      {"an owner mark of another value", "[Desktop Entry]\nExec=xclock\nX-Quorvale-Entry=xclock\n",
       AutostartEntryKind::kForeign},
      {"hidden by the desktop", ours + "Hidden=true\n", AutostartEntryKind::kOursSwitchedOff},
      {"switched off in GNOME", ours + "X-GNOME-Autostart-enabled = false\n",
       AutostartEntryKind::kOursSwitchedOff},
      {"switched on in GNOME", ours + "X-GNOME-Autostart-enabled=true\n", AutostartEntryKind::kOurs},
      {"Windows line ends", "[Desktop Entry]\r\nX-Quorvale-Entry=autostart\r\nHidden=true\r\n",
       AutostartEntryKind::kOursSwitchedOff},
      {"someone else's", "[Desktop Entry]\nType=Application\nExec=xclock\n",
       AutostartEntryKind::kForeign},
      {"the mark in another group",
       "[Desktop Entry]\nExec=xclock\n[Desktop Action x]\nX-Quorvale-Entry=menu\n",
       AutostartEntryKind::kForeign},
      {"the mark in a comment", "# X-Quorvale-Entry=autostart\n[Desktop Entry]\nExec=xclock\n",
       AutostartEntryKind::kForeign},
      {"empty", "", AutostartEntryKind::kForeign},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(ClassifyAutostartEntry(c.text), c.kind) << c.name;
  }
}

// ---- on, status, off ----

// The value of a key of the entry's text ("" when it has none).
std::string KeyValue(const std::string& text, const std::string& key) {
  for (const std::string& line : SplitLines(text)) {
    // Only a key at the very start of a line, with no space before '=', matches; the first
    // matching line wins.
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

// Permission bits including setuid, setgid and sticky; a failing stat gives 0, which no 0700 check
// can mistake for success.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Each test runs the command with HOME in a temporary folder of its own and its working directory
// in another, so every file the command makes lands where the test can look for it.
class AutostartRun : public ::testing::Test {
 public:
  // Runs `quorvale-cli autostart ARGS...` with HOME at the test's home and
  // XDG_CONFIG_HOME unset, unless `environment` says otherwise.
  CliRun Autostart(std::vector<std::string> args, Environment environment = {}) {
    args.insert(args.begin(), "autostart");
    // An empty XDG_CONFIG_HOME stands for unset. The caller's entries are appended after these
    // two, and the tests that pass HOME or XDG_CONFIG_HOME depend on the later entry taking
    // effect.
    Environment full{{"HOME", home_.Path()}, {"XDG_CONFIG_HOME", ""}};
    full.insert(full.end(), environment.begin(), environment.end());
    // The working folder work_ is checked at the end of the round trip to have stayed empty.
    return RunCli(args, work_.Path(), "UTC", std::nullopt, full);
  }

  // These paths are the ones FindAutostartPlaces gives for HOME alone.
  std::string Config() const { return home_.Path(".config"); }
  std::string Entry() const { return Config() + "/autostart/quorvale.desktop"; }
  std::string SettingsFolder() const { return Config() + "/quorvale"; }
  // The program the entry must start: the quorvale executable next to quorvale-cli in the build.
  static std::string Program() {
    return (std::filesystem::path(QUORVALE_CLI_PATH).parent_path() / "quorvale").string();
  }
  // The single line that both on and status print while our entry is in place and switched on.
  std::string OnLine() const {
    return "on: " + Entry() + " starts Quorvale with the desktop, in " + SettingsFolder() + "\n";
  }

  // Places a chosen text where the entry belongs, making the folders first, to test how the
  // command treats an entry it finds.
  void PutEntry(const std::string& text) {
    std::filesystem::create_directories(Config() + "/autostart");
    WriteFileBytes(Entry(), text);
  }

  TempFolder home_;
  TempFolder work_;
};

// Walks an entry's whole life: absent, written, written again, removed, and removed again. Status
// is checked between the steps.
TEST_F(AutostartRun, OnStatusOffRoundTrip) {
  CliRun run = Autostart({"status"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "off: there is no " + Entry() + "\n");

  run = Autostart({"on"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, OnLine());
  // Kept to compare with the file after the second on, which must leave it byte for byte the same.
  const std::string entry = ReadFileBytes(Entry());
  EXPECT_EQ(KeyValue(entry, "Exec"), DesktopExecArgument(Program()));
  EXPECT_EQ(KeyValue(entry, "Path"), SettingsFolder());
  EXPECT_EQ(KeyValue(entry, "Type"), "Application");
  // The folders it made are the user's alone; the settings folder is ready.
  EXPECT_TRUE(IsFolder(SettingsFolder()));
  // The fresh home has no .config, so the command made this one too and must give it mode 0700.
  EXPECT_EQ(ModeOf(Config()), 0700u);
  EXPECT_EQ(ModeOf(SettingsFolder()), 0700u);
  EXPECT_EQ(ModeOf(Config() + "/autostart"), 0700u);

  run = Autostart({"status"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, OnLine());
  // A second on over our own entry prints the same line and rewrites nothing.
  run = Autostart({"on"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, OnLine());
  EXPECT_EQ(ReadFileBytes(Entry()), entry);

  run = Autostart({"off"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "off: removed " + Entry() + "\n");
  EXPECT_FALSE(PathExists(Entry()));
  EXPECT_TRUE(IsFolder(SettingsFolder()));  // the user's settings stay
  run = Autostart({"status"});
  EXPECT_EQ(run.out, "off: there is no " + Entry() + "\n");
  // off with no entry still exits 0 and says there is none.
  run = Autostart({"off"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "off: there is no " + Entry() + "\n");
  // Nothing was left in the folder it ran in.
  EXPECT_TRUE(work_.Entries().empty());
}

// With XDG_CONFIG_HOME set, both the entry and the settings folder go under it, and no .config is
// made in HOME.
TEST_F(AutostartRun, FollowsXdgConfigHome) {
  const std::string config = home_.Path("elsewhere");
  const CliRun run = Autostart({"on"}, {{"XDG_CONFIG_HOME", config}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(KeyValue(ReadFileBytes(config + "/autostart/quorvale.desktop"), "Path"),
            config + "/quorvale");
  EXPECT_TRUE(IsFolder(config + "/quorvale"));
  EXPECT_FALSE(PathExists(Config()));
}

// For each entry the CLI did not write, on and off both exit 1 with one stderr line quoting the
// Exec it starts, and leave its bytes unchanged. status reports it as unknown and exits 0.
TEST_F(AutostartRun, LeavesAnEntryItDidNotWriteAlone) {
  struct Case {
    const char* name;
    std::string text;
    std::string what;  // what the command says is there
  };
  const Case cases[] = {
      {"someone else's", "[Desktop Entry]\nType=Application\nName=Clock\nExec=xclock\n",
       " was not written by Quorvale (it starts xclock); left as it is"},
      // A desktop tool's copy of the menu entry, with the user's own Exec.
      {"a copy of the menu entry",
       "[Desktop Entry]\nType=Application\nName=Quorvale\nExec=/home/ann/bin/quorvale-night --dim\n"
       "X-Quorvale-Entry=menu\n",
       " is a copy of Quorvale's menu entry (it starts /home/ann/bin/quorvale-night --dim), not the entry "
       "quorvale-cli writes; left as it is"},
      {"an escape sequence in its Exec", "[Desktop Entry]\nExec=xclock\x1B]0;owned\x07\n",
       " was not written by Quorvale (it starts xclock^[]0;owned^G); left as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutEntry(c.text);
    for (const char* action : {"on", "off"}) {
      SCOPED_TRACE(action);
      const CliRun run = Autostart({action});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      // Only the beginning of the message is fixed, and the next check keeps it to one line.
      EXPECT_EQ(run.err.rfind("quorvale-cli: " + Entry() + c.what, 0), 0u) << run.err;
      EXPECT_EQ(SplitLines(run.err).size(), 1u);
      EXPECT_EQ(ReadFileBytes(Entry()), c.text);
    }
    const CliRun run = Autostart({"status"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "unknown: " + Entry() + c.what + "\n");
    // A refused on does not make the settings folder either.
    EXPECT_FALSE(PathExists(SettingsFolder()));
  }
}

// Our entry with Hidden=true counts as off. on writes it afresh rather than editing it, so no
// Hidden key is left.
TEST_F(AutostartRun, SwitchedOffInTheDesktopCountsAsOffAndOnWritesItAfresh) {
  PutEntry(AutostartEntryText(Program(), SettingsFolder()) + "Hidden=true\n");
  CliRun run = Autostart({"status"});
  EXPECT_EQ(run.out, "off: " + Entry() + " is switched off in the desktop's settings\n");
  run = Autostart({"on"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(KeyValue(ReadFileBytes(Entry()), "Hidden"), "");
  EXPECT_EQ(Autostart({"status"}).out, OnLine());
}

// The entry path is a symbolic link to a file marked as ours. on must put a plain file in its
// place and off must remove the link; the linked file's bytes stay unchanged both times.
TEST_F(AutostartRun, ALinkIsReplacedOrRemovedNeverWrittenThrough) {
  // A link to an entry of ours kept elsewhere (the user's dotfiles).
  const std::string menuCopy = home_.Path("menu.desktop");
  const std::string menuText = "[Desktop Entry]\nType=Application\nName=Quorvale\n"
                               "Exec=/usr/libexec/quorvale/quorvale-start\nX-Quorvale-Entry=autostart\n";
  WriteFileBytes(menuCopy, menuText);
  std::filesystem::create_directories(Config() + "/autostart");
  std::filesystem::create_symlink(menuCopy, Entry());
  // status reads through the link: the linked text carries the autostart mark, so it is reported
  // as on.
  EXPECT_EQ(Autostart({"status"}).out, OnLine());

  CliRun run = Autostart({"on"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::is_symlink(Entry()));
  EXPECT_EQ(KeyValue(ReadFileBytes(Entry()), "Path"), SettingsFolder());
  EXPECT_EQ(ReadFileBytes(menuCopy), menuText);

  // A new link for off, since on replaced the first one with a plain file.
  std::filesystem::remove(Entry());
  std::filesystem::create_symlink(menuCopy, Entry());
  run = Autostart({"off"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(PathExists(Entry()));
  EXPECT_EQ(ReadFileBytes(menuCopy), menuText);
}

// A plain file where the autostart folder belongs makes creating the folder fail. The message
// names the folder and then the system's reason, which is not compared.
TEST_F(AutostartRun, SaysWhyWhenItCannotWrite) {
  // A file where the autostart folder belongs.
  std::filesystem::create_directories(Config());
  WriteFileBytes(Config() + "/autostart", "");
  CliRun run = Autostart({"on"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("quorvale-cli: cannot make the folder " + Config() + "/autostart: ", 0), 0u)
      << run.err;
  EXPECT_EQ(SplitLines(run.err).size(), 1u);

  // No home to put it in.
  run = Autostart({"on"}, {{"HOME", ""}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvale-cli: cannot tell where the autostart folder is: neither XDG_CONFIG_HOME nor "
            "HOME holds an absolute path\n");
}

// Usage errors exit 2: no action, an unknown one, an extra argument, or an option. None of them
// may create the configuration folder.
TEST_F(AutostartRun, BadUsageExitsWith2) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"maybe"}, {"on", "now"}, {"--json"}}) {
    const CliRun run = Autostart(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(SplitLines(run.err).size(), 1u) << run.err;
    EXPECT_FALSE(PathExists(Config()));
  }
}

// The desktop's own checker accepts the entry (desktop-file-utils, installed
// by scripts/setup.sh test).
TEST_F(AutostartRun, TheEntryPassesDesktopFileValidate) {
  // std::system returns nonzero when the shell finds no desktop-file-validate; the test is then
  // skipped, not failed.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup.sh test)";
  }
  ASSERT_EQ(Autostart({"on"}).status, 0);
  const std::string report = work_.Path("report");
  // The checker's output goes to a file so that any warning fails the entry, not only a nonzero
  // exit. Single quotes keep the paths whole for the shell.
  const int status = std::system(("desktop-file-validate '" + Entry() + "' >'" + report + "' 2>&1").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(report), "");
  // Removed so that the report does not stay in the working folder.
  std::filesystem::remove(report);
}

}  // namespace
