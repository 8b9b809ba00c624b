// Where the single-instance lock may live. Each case runs in a child with a
// /tmp and a /run/user of its own, prepared as root (the user's runtime
// folder or not, another user's folder, a planted link, a folder open to
// others), then takes the lock as root or as another user. Whatever
// XDG_RUNTIME_DIR says, the places are the user's.
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/single_instance.h"
#include "settings/child_process.h"
#include "settings/temp_folder.h"

namespace {

void MakeFolder(const char* path, uid_t owner, mode_t mode) {
  ::mkdir(path, mode);
  if (::chown(path, owner, owner == 0 ? 0 : kOtherGroup) != 0) ADD_FAILURE() << "cannot give " << path << " away";
  ::chmod(path, mode);
}

void RootsRuntimeFolder() { MakeFolder("/run/user/0", 0, 0700); }

// Whether another process finds the lock file locked.
bool LockedForOthers(const std::string& path) {
  const pid_t other = ::fork();
  if (other == 0) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
  }
  int status = 0;
  return other > 0 && ::waitpid(other, &status, 0) == other && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct PlaceCase {
  const char* name;
  void (*prepare)();       // as root, in the private /tmp and /run/user
  const char* runtimeDir;  // XDG_RUNTIME_DIR; nullptr: unset
  bool asOtherUser;        // the lock is taken by kOtherUser instead of root
  LockOutcome::State state;
  const char* path;        // the lock file used first, or the place found unfit
  const char* alsoHeld;    // a second lock file held too (nullptr: none)
  const char* problem;     // NoSafePlace: why
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

const PlaceCase kPlaceCases[] = {
    {"NoRuntimeFolder", [] {}, nullptr, false, LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", nullptr,
     ""},
    {"NoRuntimeFolderWhateverTheEnvironmentSays", [] { MakeFolder("/tmp/xdg", 0, 0700); }, "/tmp/xdg", false,
     LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", nullptr, ""},
    {"RuntimeFolder", RootsRuntimeFolder, nullptr, false, LockOutcome::State::Held, "/run/user/0/quorvale.lock",
     "/tmp/quorvale-0/quorvale.lock", ""},
    {"RuntimeFolderWhateverTheEnvironmentSays",
     [] {
       RootsRuntimeFolder();
       MakeFolder("/tmp/xdg", 0, 0700);
     },
     "/tmp/xdg", false, LockOutcome::State::Held, "/run/user/0/quorvale.lock", "/tmp/quorvale-0/quorvale.lock", ""},
    {"RuntimeFolderOfAnotherUser", [] { MakeFolder("/run/user/0", kOtherUser, 0700); }, nullptr, false,
     LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", nullptr, ""},
    {"RuntimeFolderOpenToOthers", [] { MakeFolder("/run/user/0", 0, 0755); }, nullptr, false,
     LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", nullptr, ""},
    {"AnotherUsersOwnPlaces", [] { MakeFolder("/run/user/65534", kOtherUser, 0700); }, "/run/user/0", true,
     LockOutcome::State::Held, "/run/user/65534/quorvale.lock", "/tmp/quorvale-65534/quorvale.lock", ""},
    {"OwnFolderMadeByAnotherUser", [] { MakeFolder("/tmp/quorvale-0", kOtherUser, 0777); }, nullptr, false,
     LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", nullptr, "belongs to another user"},
    {"OwnFolderMadeByAnotherUserBesideTheRuntimeFolder",
     [] {
       RootsRuntimeFolder();
       MakeFolder("/tmp/quorvale-0", kOtherUser, 0777);
     },
     nullptr, false, LockOutcome::State::Held, "/run/user/0/quorvale.lock", nullptr, ""},
    {"OwnFolderIsALink",
     [] {
       MakeFolder("/tmp/elsewhere", 0, 0700);
       MakeLink("/tmp/elsewhere", "/tmp/quorvale-0");
     },
     nullptr, false, LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", nullptr, "is a symbolic link, not a folder"},
    {"OwnFolderOpenToOthers", [] { MakeFolder("/tmp/quorvale-0", 0, 0755); }, nullptr, false,
     LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", nullptr, "is open to other users"},
    {"FileInTheOwnFoldersPlace", [] { WriteFileBytes("/tmp/quorvale-0", ""); }, nullptr, false,
     LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", nullptr, "is not a folder"},
};

class LockPlaceTest : public ::testing::TestWithParam<PlaceCase> {
 protected:
  void SetUp() override { SKIP_UNLESS_TWO_USERS(true); }
};

int TakeLockAsExpected(const PlaceCase& k) {
  if (k.runtimeDir != nullptr) setenv("XDG_RUNTIME_DIR", k.runtimeDir, 1);
  else unsetenv("XDG_RUNTIME_DIR");
  const LockOutcome lock = AcquireSingleInstanceLock();
  CHILD_CHECK(lock.state == k.state);
  CHILD_CHECK(lock.path == k.path);
  CHILD_CHECK(lock.problem == k.problem);
  if (lock.state == LockOutcome::State::Held) {
    // The folder that holds it is closed to everyone else.
    struct stat folder {};
    const std::string path = lock.path;
    CHILD_CHECK(::lstat(path.substr(0, path.rfind('/')).c_str(), &folder) == 0);
    CHILD_CHECK(S_ISDIR(folder.st_mode) && (folder.st_mode & 077) == 0 && folder.st_uid == geteuid());
    CHILD_CHECK(LockedForOthers(lock.path));
    if (k.alsoHeld != nullptr) CHILD_CHECK(LockedForOthers(k.alsoHeld));
  }
  return 0;
}

TEST_P(LockPlaceTest, TakesTheLockOnlyInASafePlace) {
  const PlaceCase& k = GetParam();
  const int status = RunInChild(
      [&] {
        k.prepare();
        if (!k.asOtherUser) return TakeLockAsExpected(k);
        return RunInChild([&] { return TakeLockAsExpected(k); }, {kOtherUser, false});
      },
      {std::nullopt, true});
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, LockPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LockPlace, WithoutARuntimeFolderASecondStartIsStillRefused) {
  SKIP_UNLESS_TWO_USERS(true);
  const int status = RunInChild(
      [] {
        unsetenv("XDG_RUNTIME_DIR");
        int ready[2];
        CHILD_CHECK(::pipe(ready) == 0);
        const pid_t first = ::fork();
        if (first == 0) {
          const char held = AcquireSingleInstanceLock() ? 'y' : 'n';
          if (::write(ready[1], &held, 1) != 1) ::_exit(1);
          for (;;) ::pause();
        }
        char held = 'n';
        CHILD_CHECK(::read(ready[0], &held, 1) == 1 && held == 'y');
        const LockOutcome second = AcquireSingleInstanceLock();
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        CHILD_CHECK(second.state == LockOutcome::State::HeldElsewhere);
        CHILD_CHECK(second.path == "/tmp/quorvale-0/quorvale.lock");
        CHILD_CHECK(AcquireSingleInstanceLock().state == LockOutcome::State::Held);  // the first has gone
        return 0;
      },
      {std::nullopt, true});
  EXPECT_EQ(status, 0);
}

// Processes that took the lock (or not) and wait to be killed.
class Starts {
 public:
  ~Starts() {
    for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  // Starts one with XDG_RUNTIME_DIR as given (nullptr: unset); whether it got the lock.
  bool Start(const char* runtimeDir) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (runtimeDir != nullptr) setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
      else unsetenv("XDG_RUNTIME_DIR");
      const char held = AcquireSingleInstanceLock() ? 'y' : 'n';
      if (::write(ready[1], &held, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    const bool got = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
    if (pid > 0) pids_.push_back(pid);
    return got;
  }
  void KillAll() {
    for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    pids_.clear();
  }

 private:
  std::vector<pid_t> pids_;
};

// Twenty starts, every other one with XDG_RUNTIME_DIR (each a folder of its
// own that would qualify), with and without the user's runtime folder:
// exactly one runs.
TEST(LockPlace, TwentyMixedStartsLeaveExactlyOne) {
  SKIP_UNLESS_TWO_USERS(true);
  for (const bool runtimeFolder : {false, true}) {
    const int status = RunInChild(
        [runtimeFolder] {
          if (runtimeFolder) RootsRuntimeFolder();
          Starts starts;
          int running = 0;
          for (int i = 0; i < 20; ++i) {
            const std::string folder = "/tmp/xdg-" + std::to_string(i);
            MakeFolder(folder.c_str(), 0, 0700);
            running += starts.Start(i % 2 == 0 ? folder.c_str() : nullptr) ? 1 : 0;
          }
          std::fprintf(stderr, "20 mixed starts (%s runtime folder): %d running\n",
                       runtimeFolder ? "with the" : "without a", running);
          CHILD_CHECK(running == 1);
          return 0;
        },
        {std::nullopt, true});
    EXPECT_EQ(status, 0) << (runtimeFolder ? "with" : "without") << " the runtime folder";
  }
}

// The runtime folder comes and goes with the user's logins; an instance
// started on either side of that is still found.
TEST(LockPlace, AnInstanceIsFoundWhenTheRuntimeFolderCameOrWent) {
  SKIP_UNLESS_TWO_USERS(true);
  const int status = RunInChild(
      [] {
        Starts starts;
        RootsRuntimeFolder();
        CHILD_CHECK(starts.Start(nullptr));
        CHILD_CHECK(std::system("rm -rf /run/user/0") == 0);  // the last logout
        CHILD_CHECK(!starts.Start(nullptr));
        starts.KillAll();

        CHILD_CHECK(starts.Start(nullptr));  // no runtime folder yet
        RootsRuntimeFolder();                // a login
        CHILD_CHECK(!starts.Start(nullptr));
        // The refused start left the runtime folder's lock free again.
        CHILD_CHECK(!LockedForOthers("/run/user/0/quorvale.lock"));
        return 0;
      },
      {std::nullopt, true});
  EXPECT_EQ(status, 0);
}

}  // namespace
