/*
 * Tests AcquireSingleInstanceLock, which locks quorvale.lock in the folder given to
 * UseSingleInstanceFolder, and the two lock paths built from the user's id. A forked helper takes
 * the lock and reports over a pipe, so a test can check that this process is refused while the
 * helper lives and admitted once it is killed. Other tests check the file's mode, close-on-exec on
 * its descriptor, and that a link at the lock path is not followed.
 */
#include "platform/files/single_instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "settings/temp_folder.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { UseSingleInstanceFolder(folder_.Path()); }
  // Passes an empty folder after each test, so no later test keeps using this one.
  void TearDown() override { UseSingleInstanceFolder({}); }

  // Starts a child process that takes the lock, reports whether it got it and
  // then waits to be killed.
  pid_t StartHolder(bool& holderGotIt) {
    // The parent reads one byte from this pipe, so it waits until the child has tried the lock.
    int report[2];
    if (::pipe(report) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      const char got = AcquireSingleInstanceLock() ? '1' : '0';
      if (::write(report[1], &got, 1) != 1) ::_exit(2);
      // Sleeps until killed, so the lock stays held for as long as the test needs; _exit above
      // keeps the child from running the test program's exit code.
      for (;;) ::pause();
    }
    ::close(report[1]);
    // Stays '0' when the read gets no byte, as when the child dies without writing.
    char got = '0';
    holderGotIt = ::read(report[0], &got, 1) == 1 && got == '1';
    ::close(report[0]);
    return child;
  }

  TempFolder folder_;
};

TEST(SingleInstancePlaces, FollowFromTheUserNotFromTheEnvironment) {
  const std::string uid = std::to_string(geteuid());
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  // An absolute, a relative and an empty value: none of them may change either path.
  for (const char* runtime : {"/somewhere/else", "relative/dir", ""}) {
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    EXPECT_EQ(RuntimeLockPath(), "/run/user/" + uid + "/quorvale.lock") << runtime;
    EXPECT_EQ(OwnFolderLockPath(), "/tmp/quorvale-" + uid + "/quorvale.lock") << runtime;
  }
  // Restores the variable or its absence, so later tests see the environment as it was.
  if (previous) setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(SingleInstanceTest, ASecondInstanceIsRefusedUntilTheFirstDies) {
  bool holderGotIt = false;
  const pid_t holder = StartHolder(holderGotIt);
  ASSERT_GT(holder, 0);
  EXPECT_TRUE(holderGotIt);
  EXPECT_FALSE(AcquireSingleInstanceLock());

  // A crash releases the lock: the next start runs.
  ::kill(holder, SIGKILL);
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(AcquireSingleInstanceLock());
  EXPECT_TRUE(AcquireSingleInstanceLock());  // asking again in the same process

  struct stat info {};
  ASSERT_EQ(::stat(folder_.Path("quorvale.lock").c_str(), &info), 0);
  // Only the permission bits are compared, not the file type.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Now this process holds it: another process opening the file cannot lock
  // it. (A forked child would share our lock, so it asks flock itself.)
  const pid_t other = ::fork();
  if (other == 0) {
    const int fd = ::open(folder_.Path("quorvale.lock").c_str(), O_RDWR);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
  }
  ASSERT_GT(other, 0);
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SingleInstanceTest, TheLockIsNotPassedToProgramsWeStart) {
  ASSERT_TRUE(AcquireSingleInstanceLock());
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    // Descriptors whose link cannot be read, or that lead elsewhere, are skipped.
    if (error || target != folder_.Path("quorvale.lock")) continue;
    const int fd = std::stoi(entry.path().filename().string());
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ++found;
  }
  // Exactly one descriptor is open on the lock file.
  EXPECT_EQ(found, 1);
}

TEST_F(SingleInstanceTest, ALinkAtTheLockPathIsNotFollowed) {
  ASSERT_EQ(::symlink(folder_.Path("victim").c_str(), folder_.Path("quorvale.lock").c_str()), 0);
  const LockOutcome lock = AcquireSingleInstanceLock();
  EXPECT_EQ(lock.state, LockOutcome::State::NoSafePlace);
  EXPECT_EQ(lock.path, folder_.Path("quorvale.lock"));
  EXPECT_EQ(lock.problem, "cannot be opened (errno " + std::to_string(ELOOP) + ")");
  // The link's target was not created, so nothing was written through the link.
  EXPECT_FALSE(PathExists(folder_.Path("victim")));
}

}  // namespace
