// The program with a settings file that is not what it seems, a save that
// fails at shutdown, a hand-edited icon position, and no safe place for its
// lock: it says what is wrong, never hangs, and loses nothing.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dialogs/message_box.h"
#include "platform/files/file_io.h"
#include "settings/child_process.h"
#include "shell/shell_fixture.h"

namespace {

// Prefixing a newline lets the first line match, and requiring a trailing newline makes the match
// cover a whole line, so "IconXPos=500" is not found inside "IconXPos=5000"; a last line with no
// newline after it is never found.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

std::int64_t SaturdayNoon() { return LocalMoment(1994, 7, 16, 12); }

// One way to make the settings path something the program must not read as settings; cause is the
// phrase that the expected message puts after "it ".
struct UnreadableCase {
  const char* name;
  void (*prepare)(const std::string& path);
  const char* cause;
};

// The last case writes a valid header and then 1 << 20 semicolons, so the file is over 1 MiB by
// the length of that header.
const UnreadableCase kUnreadableCases[] = {
    {"Folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, "is a folder"},
    {"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "is a FIFO (named pipe), not a regular file"},
    {"LinkToDevZero", [](const std::string& p) { MakeLink("/dev/zero", p.c_str()); },
     "is a device, not a regular file"},
    {"LargerThanOneMiB",
     [](const std::string& p) { WriteFileBytes(p, "[Quorvale]\nGRSLongitude=48\n" + std::string(1 << 20, ';')); },
     "is larger than 1 MiB"},
};

class UnreadableSettingsAtStart : public ShellScenario, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsAtStart, SaysSoAndRunsOnTheDefaults) {
  const UnreadableCase& k = GetParam();
  k.prepare(SettingsFile());
  // lstat rather than stat, so for the link case the link itself is recorded and compared, not
  // /dev/zero.
  struct stat before {};
  ::lstat(SettingsFile().c_str(), &before);
  alarm(60);  // a start that waited for a FIFO's writer ends the test program
  const int code = Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, 2 * kMinute); });
  alarm(0);
  EXPECT_EQ(code, 0);

  const std::vector<SeenItem> boxes = Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Quorvale cannot read its settings from\r" + SettingsFile() + ":\rit " + k.cause +
                               ".\r\rIt goes on with the default settings\rand leaves that file as it is.");
  EXPECT_EQ(boxes[0].caption, "Quorvale");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[0].window, kNoWindow);
  EXPECT_TRUE(DialogsOpened().empty());  // neither a first run nor an upgrade
  ASSERT_FALSE(Device().moments.empty());
  // The defaults of a first run: the shipped measurement, drifted back to 141.6 degrees in July 1994.
  EXPECT_EQ(Device().moments.front().title, "Next Transit in 7 hours, 50 min");
  struct stat after {};
  ::lstat(SettingsFile().c_str(), &after);
  // Same inode and same mode: the program neither replaced the path nor changed what kind of thing
  // it is.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnreadableSettingsAtStart, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShellScenario, ASaveThatFailsAtShutdownIsReportedOnStandardError) {
  // The icon position is saved, so dragging the icon at 90 seconds gives the shutdown a change to
  // write, which chmod 0444 then refuses.
  WriteSettingsFile(CurrentSettings("SaveIconPos=1\nIconXPos=300\nIconYPos=400\n"));
  ASSERT_EQ(::chmod(SettingsFile().c_str(), 0444), 0);
  // Taken after the chmod, so the comparison below shows that the failed save left not one byte
  // changed.
  const std::string before = FileText();
  ::testing::internal::CaptureStderr();
  const int code = Start(SaturdayNoon(), [](HeadlessDevice& d) {
    DragTo(d, 90 * kSecond, 500, 600);
    EndSession(d, 3 * kMinute);
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(err, "quorvale: Quorvale.INI is marked as Read-Only\n    Your changes cannot be saved\n");
  EXPECT_EQ(FileText(), before);
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
}

TEST_F(ShellScenario, AHandEditedIconPositionStaysAsWrittenUntilTheIconIsMoved) {
  // The first start ends without a drag, so the written position must come back exactly as
  // written, not adjusted.
  WriteSettingsFile(CurrentSettings("SaveIconPos=1\nIconXPos=99999\nIconYPos=700\n"));
  EXPECT_EQ(Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, 2 * kMinute); }), 0);
  EXPECT_TRUE(HasLine(FileText(), "IconXPos=99999")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "IconYPos=700")) << FileText();

  // Only after a drag to (500, 600) may both values be replaced.
  EXPECT_EQ(Start(SaturdayNoon(), [](HeadlessDevice& d) {
              DragTo(d, 90 * kSecond, 500, 600);
              EndSession(d, 3 * kMinute);
            }),
            0);
  EXPECT_TRUE(HasLine(FileText(), "IconXPos=500")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "IconYPos=600")) << FileText();
}

TEST_F(ShellScenario, WithoutASafePlaceForTheLockTheStartIsRefused) {
  SKIP_UNLESS_TWO_USERS(true);
  // The body runs in a child process, whose exit status is checked at the end; inside it,
  // CHILD_CHECK takes the place of EXPECT.
  const int status = RunInChild(
      [this] {
        // Another user made the folder the lock would live in (and there is
        // no runtime folder of the user's).
        UseSingleInstanceFolder({});
        // The folder is named after the effective user id. mkdir and chown must both succeed
        // before Start is worth checking.
        const std::string folder = "/tmp/quorvale-" + std::to_string(geteuid());
        CHILD_CHECK(::mkdir(folder.c_str(), 0777) == 0 && ::chown(folder.c_str(), kOtherUser, kOtherGroup) == 0);
        // A refused start returns 1, with a beep and then a box, as when a second instance is
        // refused.
        CHILD_CHECK(Start(SaturdayNoon()) == 1);
        const std::vector<SeenItem>& seen = Seen();
        CHILD_CHECK(seen.size() == 2 && seen[0].kind == SeenKind::kBeep && seen[1].kind == SeenKind::kMessageBox);
        CHILD_CHECK(seen[1].text == "Quorvale cannot make sure that it runs only once:\r" + folder +
                                        "\rbelongs to another user.\r\rRemove it, or make it a folder of your own\r"
                                        "closed to others (mode 0700), and start again.");
        CHILD_CHECK(seen[1].caption == "Quorvale: Error");
        CHILD_CHECK(Device().moments.empty());  // no window was ever made
        return 0;
      },
      {std::nullopt, true});
  EXPECT_EQ(status, 0);
}

}  // namespace
