// quorvale-cli and the files it is pointed at: icon --png writes nowhere but
// a new file or a regular file of the user's (never through a link, never
// over a device, a FIFO, a folder or the settings file in use); a settings
// file that is no regular file of at most 1 MiB is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "settings/child_process.h"

namespace {

// The moment passed as --at to the icon runs in this file, so what they draw does not depend on
// the clock.
constexpr const char* kAt = "1994-07-16 16:00:00";
// SetUp writes this to settings_, and ExpectRefused compares the file against it afterwards to
// show that a refused run left it unchanged byte for byte.
constexpr const char* kSettings = "[Quorvale]\nGRSLongitude=35\n";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// rfind with position 0 can only match at offset 0, so this is true exactly when the file begins
// with kPngSignature. A file shorter than the signature gives false.
bool IsPng(const std::string& path) { return ReadFileBytes(path).rfind(kPngSignature, 0) == 0; }

mode_t TypeOf(const std::string& path) {
  struct stat info {};
  // lstat does not follow a link, so a symbolic link reports S_IFLNK rather than its target's
  // type. A path that cannot be examined yields 0, which matches no file type.
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class CliFilesTest : public ::testing::Test {
 protected:
  // Each test gets a fresh settings file, because each fixture owns its own TempFolder.
  void SetUp() override { WriteFileBytes(settings_, kSettings); }

  // The extra flags, such as --settings, go after the target and moment. The tool runs with the
  // temp folder as its current folder, so relative names such as "settings.ini" resolve inside it.
  CliRun Icon(const std::string& png, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"icon", "--png", png, "--at", kAt};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args, folder_.Path());
  }

  // A refusal: exit 2, one line naming the target and the cause, nothing written.
  void ExpectRefused(const CliRun& run, const std::string& png, const std::string& cause) {
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    // The whole of standard error must match, so a second line or a different quoting of the path
    // fails the test.
    EXPECT_EQ(run.err, "quorvale-cli: --png \"" + png + "\": " + cause + "\n");
    EXPECT_EQ(ReadFileBytes(settings_), kSettings);
  }

  TempFolder folder_;
  // This member must stay declared after folder_. Members are built in declaration order, and
  // swapping the two would call Path on a folder that is not yet constructed.
  std::string settings_ = folder_.Path("settings.ini");
};

// This tail follows every refusal based on type or owner. The settings-file refusal ends
// differently.
constexpr const char* kNoPlaceForAPicture = "; expected a new file or a regular file of yours";

TEST_F(CliFilesTest, ALinkAtTheTargetIsNotFollowed) {
  // Another user planted it where the picture is to go, pointing at a file
  // only root may read and write.
  const std::string victim = folder_.Path("victim");
  WriteFileBytes(victim, "root's own\n");
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  const std::string png = folder_.Path("icon.png");
  ASSERT_EQ(::symlink(victim.c_str(), png.c_str()), 0);
  ExpectRefused(Icon(png), png, std::string("is a symbolic link") + kNoPlaceForAPicture);
  EXPECT_EQ(ReadFileBytes(victim), "root's own\n");
  // The link itself must still stand, neither replaced nor removed.
  EXPECT_EQ(TypeOf(png), static_cast<mode_t>(S_IFLNK));
}

TEST_F(CliFilesTest, AFilePlantedBesideTheTargetIsLeftAlone) {
  // The name a careless writer would use for its temporary file.
  const std::string victim = folder_.Path("victim");
  WriteFileBytes(victim, "root's own\n");
  const std::string png = folder_.Path("icon.png");
  // The link sits at png + ".part". A successful run, an unchanged victim and the link still being
  // listed together show that the tool never wrote through that name.
  ASSERT_EQ(::symlink(victim.c_str(), (png + ".part").c_str()), 0);
  const CliRun run = Icon(png);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(IsPng(png));
  EXPECT_EQ(ReadFileBytes(victim), "root's own\n");
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"icon.png", "icon.png.part", "settings.ini", "victim"}));
}

TEST_F(CliFilesTest, ARegularFileOfTheUsersIsReplaced) {
  const std::string png = folder_.Path("icon.png");
  WriteFileBytes(png, "an older picture");
  const CliRun run = Icon(png);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(IsPng(png));
  // The exact list shows that replacing the picture left no temporary file behind.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"icon.png", "settings.ini"}));
}

// Targets that are no place for a picture.
struct TargetCase {
  const char* name;
  // Creates the special file at the path. It returns false when the system refuses, and the test
  // turns that into a skip rather than a failure.
  bool (*prepare)(const std::string& path);
  // The type that TypeOf must still report after the refused run.
  mode_t type;
  const char* cause;
};

const TargetCase kTargetCases[] = {
    {"DeviceNode", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
     S_IFCHR, "is a device, not a regular file"},
    {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, S_IFIFO,
     "is a FIFO (named pipe), not a regular file"},
    {"Folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, S_IFDIR, "is a folder"},
};

// Inherits the fixture, so SetUp, Icon and ExpectRefused apply to every TargetCase.
class CliPngTargetTest : public CliFilesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(CliPngTargetTest, IsRefusedAndStaysAsItWas) {
  const TargetCase& k = GetParam();
  const std::string png = folder_.Path("target");
  if (!k.prepare(png)) GTEST_SKIP() << "cannot make a " << k.name << " here (a device needs root)";
  ExpectRefused(Icon(png), png, std::string(k.cause) + kNoPlaceForAPicture);
  EXPECT_EQ(TypeOf(png), k.type);
  // No temporary file appears beside the target.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"settings.ini", "target"}));
}

INSTANTIATE_TEST_SUITE_P(Targets, CliPngTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CliFilesTest, TheSettingsFileInUseIsNeverOverwrittenWhateverItsName) {
  // The subfolder must exist for sub/../settings.ini to resolve.
  ASSERT_EQ(::mkdir(folder_.Path("sub").c_str(), 0755), 0);
  // A hard link shares the settings file's inode under another name, so only comparing the files
  // themselves, not their names, can catch it.
  ASSERT_EQ(::link(settings_.c_str(), folder_.Path("hard.png").c_str()), 0);
  ASSERT_EQ(::symlink("settings.ini", folder_.Path("soft.png").c_str()), 0);
  const std::string refused = "is the settings file in use; expected another file for the picture";
  // Five spellings of one file: absolute, through "..", relative to the run folder, a hard link,
  // and a symbolic link whose relative target resolves beside it.
  for (const std::string& png : {settings_, folder_.Path("sub/../settings.ini"), std::string("settings.ini"),
                                 folder_.Path("hard.png"), folder_.Path("soft.png")}) {
    SCOPED_TRACE(png);
    ExpectRefused(Icon(png, {"--settings", settings_}), png, refused);
  }
  // Without --settings, QUORVALE.INI of the current folder is the one in
  // use, even before it exists.
  ExpectRefused(Icon("QUORVALE.INI"), "QUORVALE.INI", refused);
  // The refusal for the not-yet-existing default must not create the file.
  EXPECT_FALSE(PathExists(folder_.Path("QUORVALE.INI")));
  WriteFileBytes(folder_.Path("QUORVALE.INI"), kSettings);
  ExpectRefused(Icon(folder_.Path("QUORVALE.INI")), folder_.Path("QUORVALE.INI"), refused);
  EXPECT_EQ(ReadFileBytes(folder_.Path("QUORVALE.INI")), kSettings);
}

TEST_F(CliFilesTest, AnotherUsersPictureInASharedFolderIsNotReplaced) {
  SKIP_UNLESS_TWO_USERS(false);
  // Mode 0777 lets the other user create files in this folder, so the refusal can only come from
  // ownership, not from missing write permission.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);
  const std::string png = folder_.Path("icon.png");
  WriteFileBytes(png, "root's picture");
  const CliRun run = RunCli({"icon", "--png", png, "--at", kAt, "--settings", settings_}, folder_.Path(),
                            "America/New_York", kOtherUser);
  ExpectRefused(run, png, std::string("belongs to another user") + kNoPlaceForAPicture);
  EXPECT_EQ(ReadFileBytes(png), "root's picture");
  struct stat info {};
  ASSERT_EQ(::stat(png.c_str(), &info), 0);
  // The picture still belongs to uid 0.
  EXPECT_EQ(info.st_uid, 0u);
}

// Settings files that are no regular file of at most 1 MiB.
struct SettingsCase {
  const char* name;
  bool (*prepare)(const std::string& path);
  const char* cause;
};

const SettingsCase kSettingsCases[] = {
    {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
     "is a FIFO (named pipe), not a regular file"},
    {"LinkToDevZero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
     "is a device, not a regular file"},
    {"LargerThanOneMiB",
     [](const std::string& p) {
       // The 1 << 20 semicolons plus the 11-byte header come to 1048587 bytes, just past the
       // limit.
       WriteFileBytes(p, "[Quorvale]\n" + std::string(1 << 20, ';'));
       return true;
     },
     "is larger than 1 MiB"},
};

// There is no SetUp here, because the settings file under test is the bad one.
class CliSettingsFileTest : public ::testing::TestWithParam<SettingsCase> {
 protected:
  TempFolder folder_;
};

TEST_P(CliSettingsFileTest, IsRefusedAtOnce) {
  const SettingsCase& k = GetParam();
  const std::string settings = folder_.Path("QUORVALE.INI");
  ASSERT_TRUE(k.prepare(settings));
  // Tests both the explicit --settings path and the default file of the current folder. The two
  // name the file differently in the message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"status", "--at", kAt, "--settings", settings},
        std::vector<std::string>{"transits", "--days", "1"}}) {  // QUORVALE.INI of the current folder
    const CliRun run = RunCli(args, folder_.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string named = args[0] == "status" ? "--settings \"" + settings + "\": "
                                                  : "settings file \"" + settings + "\": ";
    EXPECT_EQ(run.err, "quorvale-cli: " + named + k.cause + "; expected a readable settings file\n");
  }
  // Nothing is created, and the bad settings file remains where it was.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
}

INSTANTIATE_TEST_SUITE_P(Files, CliSettingsFileTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
