// Where the single-instance lock may live. Each case runs in a child with a
// /tmp of its own, prepared as root (another user's folder, a planted link,
// a folder open to others), then takes the lock as root or as another user.
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

struct PlaceCase {
  const char* name;
  void (*prepare)();       // as root, in the private /tmp
  const char* runtimeDir;  // XDG_RUNTIME_DIR; nullptr: unset
  bool asOtherUser;        // the lock is taken by kOtherUser instead of root
  LockOutcome::State state;
  const char* path;        // the lock file used, or the place found unfit
  const char* problem;     // NoSafePlace: why
};

const PlaceCase kPlaceCases[] = {
    {"NoRuntimeFolder", [] {}, nullptr, false, LockOutcome::State::Held,
     "/tmp/quorvale-0/quorvale.lock", ""},
    {"RelativeRuntimeFolder", [] {}, "run/user/0", false, LockOutcome::State::Held,
     "/tmp/quorvale-0/quorvale.lock", ""},
    {"OwnRuntimeFolder", [] { MakeFolder("/tmp/xdg", 0, 0700); }, "/tmp/xdg", false,
     LockOutcome::State::Held, "/tmp/xdg/quorvale.lock", ""},
    {"RuntimeFolderOfAnotherUser", [] { MakeFolder("/tmp/xdg", kOtherUser, 0700); }, "/tmp/xdg", false,
     LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", ""},
    {"RuntimeFolderOpenToOthers", [] { MakeFolder("/tmp/xdg", 0, 0755); }, "/tmp/xdg", false,
     LockOutcome::State::Held, "/tmp/quorvale-0/quorvale.lock", ""},
    {"UnwritableRuntimeFolder", [] { MakeFolder("/tmp/xdg", kOtherUser, 0500); }, "/tmp/xdg", true,
     LockOutcome::State::Held, "/tmp/quorvale-65534/quorvale.lock", ""},
    {"OwnFolderMadeByAnotherUser", [] { MakeFolder("/tmp/quorvale-0", kOtherUser, 0777); }, nullptr,
     false, LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", "belongs to another user"},
    {"OwnFolderIsALink",
     [] {
       MakeFolder("/tmp/elsewhere", 0, 0700);
       MakeLink("/tmp/elsewhere", "/tmp/quorvale-0");
     },
     nullptr, false, LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", "is a symbolic link, not a folder"},
    {"OwnFolderOpenToOthers", [] { MakeFolder("/tmp/quorvale-0", 0, 0755); }, nullptr, false,
     LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", "is open to other users"},
    {"FileInTheOwnFoldersPlace", [] { WriteFileBytes("/tmp/quorvale-0", ""); }, nullptr, false,
     LockOutcome::State::NoSafePlace, "/tmp/quorvale-0", "is not a folder"},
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

}  // namespace
