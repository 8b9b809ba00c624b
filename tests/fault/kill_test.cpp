// Killing a save at random moments: a helper saves the settings in a loop,
// alternating two contents, and is killed with SIGKILL 200 times after a
// random few milliseconds. After every kill the settings file is whole, byte
// for byte one of the two contents; the only other files in the folder are
// the save's temporary files, at most one from each killed saver (the one it
// was writing), and they never disturb the next save or load.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "fault/saver_contents.h"
#include "settings/settings.h"
#include "settings/settings_fixture.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"

namespace {

constexpr int kKills = 200;

struct Saver {
  pid_t pid = -1;
  int ready = -1;  // read end of the saver's standard output
};

Saver StartSaver(const std::string& folder, const char* count = nullptr) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    execl(QUORVALE_FAULT_SAVER, QUORVALE_FAULT_SAVER, folder.c_str(), count, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}

// Waits until the saver has finished its first save (or ended).
void WaitForFirstSave(const Saver& saver) {
  pollfd ready{saver.ready, POLLIN, 0};
  poll(&ready, 1, 10000);
}

int Reap(const Saver& saver) {
  int status = 0;
  waitpid(saver.pid, &status, 0);
  close(saver.ready);
  return status;
}

// Starts a saver and kills it after a random delay: for odd `kill`s only
// once it has finished its first save, so that half of the kills come later
// in its loop. `pid` is the killed saver's.
void KillASaver(const std::string& folder, int kill, std::mt19937& random, pid_t& pid) {
  std::uniform_int_distribution<int> delayUs(0, 6000);
  const Saver saver = StartSaver(folder);
  pid = saver.pid;
  if (kill % 2 == 1) WaitForFirstSave(saver);
  std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
  ::kill(saver.pid, SIGKILL);
  const int status = Reap(saver);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own: " << status;
}

// The bytes SaveSettings writes for the two contents, one over the other.
struct Contents {
  std::string a, b;
};

Contents SaveBothContents(const std::string& path) {
  SettingsPath = path;
  Contents c;
  UseContentsA();
  EXPECT_EQ(SaveSettings(), 0);
  c.a = ReadFileBytes(path);
  UseContentsB();
  EXPECT_EQ(SaveSettings(), 0);
  c.b = ReadFileBytes(path);
  UseContentsA();
  EXPECT_EQ(SaveSettings(), 0);
  EXPECT_EQ(ReadFileBytes(path), c.a) << "saving A over B must give A's bytes again";
  return c;
}

}  // namespace

class KillTest : public SettingsFileTest {};

TEST_F(KillTest, AKilledSaveLeavesTheOldFileOrTheNewOneAndNoStrayFiles) {
  TempFolder scratch;
  const Contents contents = SaveBothContents(scratch.Path("QUORVALE.INI"));
  ASSERT_NE(contents.a, contents.b);
  SettingsPath = folder_.Path("QUORVALE.INI");
  WriteFile(contents.a);

  const std::regex temporary(R"(\.QUORVALE\.INI\.(\d+)\.\d+\.tmp)");
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::map<std::string, int> leftoverBySaver;  // pid -> temporary files it left
  int killsMidWrite = 0;
  int seenA = 0, seenB = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
    pid_t saverPid = -1;
    ASSERT_NO_FATAL_FAILURE(KillASaver(folder_.Path(), kill, random, saverPid));

    const std::string bytes = FileText();
    ASSERT_TRUE(bytes == contents.a || bytes == contents.b) << "a torn file:\n" << bytes;
    (bytes == contents.a ? seenA : seenB) += 1;

    for (const std::string& name : folder_.Entries()) {
      if (name == "QUORVALE.INI") continue;
      std::smatch match;
      ASSERT_TRUE(std::regex_match(name, match, temporary)) << "a stray file: " << name;
      if (match[1] == std::to_string(saverPid)) {
        ++leftoverBySaver[match[1]];
        ++killsMidWrite;
      }
    }
    for (const auto& [pid, count] : leftoverBySaver) ASSERT_LE(count, 1) << "saver " << pid;
    // A save clears what killed savers left before it makes its own
    // temporary: besides the file, at most the last killed one's remains.
    ASSERT_LE(folder_.Entries().size(), 2u);
  }
  std::printf("%d of %d kills left the temporary file being written; the file held A %d times, B %d times\n",
              killsMidWrite, kKills, seenA, seenB);
  EXPECT_GT(seenB, 0) << "no kill came after a save";

  // Whatever was left over, the next saver saves and a load reads its file.
  const Saver last = StartSaver(folder_.Path(), "4");
  const int status = Reap(last);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(FileText(), contents.a);
  LoadSettings();
  const std::string loaded = Describe(Settings);
  UseContentsA();
  EXPECT_EQ(loaded, Describe(Settings));
}

// The same on the in-place path: a second hard link to the file (kept in
// another folder) makes every save write in place. After every kill the file
// holds one of the two contents, whole, at its start; a kill between the
// write and the cut leaves the end of the longer content behind it, lines
// that later saves keep as they keep any line they do not know. Either way
// the file loads as one of the two records, and no other file ever appears.
TEST_F(KillTest, AKilledSaveInPlaceLeavesSettingsThatLoadAsTheOldOrTheNew) {
  TempFolder scratch;
  const Contents contents = SaveBothContents(scratch.Path("QUORVALE.INI"));
  ASSERT_LT(contents.a.size(), contents.b.size());
  SettingsPath = scratch.Path("QUORVALE.INI");
  LoadSettings();
  const std::string recordA = Describe(Settings);
  UseContentsB();
  const std::string recordB = Describe(Settings);

  SettingsPath = folder_.Path("QUORVALE.INI");
  WriteFile(contents.a);
  TempFolder linkFolder;
  const std::string otherName = linkFolder.Path("link.ini");
  ASSERT_EQ(::link(SettingsPath.c_str(), otherName.c_str()), 0);

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  int seenA = 0, seenB = 0, withLeftovers = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
    pid_t saverPid = -1;
    ASSERT_NO_FATAL_FAILURE(KillASaver(folder_.Path(), kill, random, saverPid));

    const std::string bytes = FileText();
    // B, being longer, is checked first: A is no prefix of it, as its title differs.
    const bool startsB = bytes.rfind(contents.b, 0) == 0;
    const bool startsA = !startsB && bytes.rfind(contents.a, 0) == 0;
    ASSERT_TRUE(startsA || startsB) << "a torn file:\n" << bytes;
    (startsA ? seenA : seenB) += 1;
    if (bytes.size() != (startsA ? contents.a : contents.b).size()) ++withLeftovers;
    LoadSettings();
    ASSERT_EQ(Describe(Settings), startsA ? recordA : recordB) << bytes;
    ASSERT_EQ(ReadFileBytes(otherName), bytes) << "the hard link was broken";
    ASSERT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
  }
  std::printf("in place: the file held A %d times, B %d times; %d times with an old end left behind it\n", seenA,
              seenB, withLeftovers);
  EXPECT_GT(seenB, 0) << "no kill came after a save";

  const Saver last = StartSaver(folder_.Path(), "4");
  const int status = Reap(last);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(FileText().rfind(contents.a, 0), 0u);
  EXPECT_EQ(ReadFileBytes(otherName), FileText());
  LoadSettings();
  EXPECT_EQ(Describe(Settings), recordA);
}
