#include "platform/files/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kLockName = "quorvale.lock";

int lockFile = -1;  // kept open while the lock is held
std::string lockPath;

// Why a folder cannot hold the lock; nothing when it can: a real folder (not
// a link) of this user, closed to group and others.
std::optional<std::string> UnfitFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return "cannot be looked at (errno " + std::to_string(errno) + ")";
  if (S_ISLNK(info.st_mode)) return "is a symbolic link, not a folder";
  if (!S_ISDIR(info.st_mode)) return "is not a folder";
  if (info.st_uid != geteuid()) return "belongs to another user";
  if ((info.st_mode & 077) != 0) return "is open to other users";
  return std::nullopt;
}

std::optional<std::string> RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
  if (UnfitFolder(runtime)) return std::nullopt;
  return std::string(runtime);
}

std::string OwnTemporaryFolder() {
  return "/tmp/quorvale-" + std::to_string(static_cast<unsigned long>(geteuid()));
}

// Opens (creating) the lock file in folder, never through a link; -1 on failure.
int OpenLockFile(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

LockOutcome Lock(int fd, const std::string& path) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {LockOutcome::State::HeldElsewhere, path, {}};
    return {LockOutcome::State::NoSafePlace, path, "cannot be locked (errno " + std::to_string(error) + ")"};
  }
  lockFile = fd;
  lockPath = path;
  return {LockOutcome::State::Held, path, {}};
}

// The folder of our own under /tmp, made when missing and checked either way.
LockOutcome LockInOwnFolder() {
  const std::string folder = OwnTemporaryFolder();
  const std::string path = folder + "/" + kLockName;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return {LockOutcome::State::NoSafePlace, folder, "cannot be made (errno " + std::to_string(errno) + ")"};
  }
  if (const auto why = UnfitFolder(folder)) return {LockOutcome::State::NoSafePlace, folder, *why};
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    return {LockOutcome::State::NoSafePlace, path, "cannot be opened (errno " + std::to_string(errno) + ")"};
  }
  return Lock(fd, path);
}

}  // namespace

std::string SingleInstanceLockPath() {
  const std::optional<std::string> runtime = RuntimeFolder();
  return (runtime ? *runtime : OwnTemporaryFolder()) + "/" + kLockName;
}

LockOutcome AcquireSingleInstanceLock() {
  if (lockFile >= 0) return {LockOutcome::State::Held, lockPath, {}};
  if (const std::optional<std::string> runtime = RuntimeFolder()) {
    const std::string path = *runtime + "/" + kLockName;
    const int fd = OpenLockFile(path);
    if (fd >= 0) return Lock(fd, path);
    // Not writable, or something that is no file in the lock's place: the
    // folder under /tmp holds the lock instead.
  }
  return LockInOwnFolder();
}

void ReleaseSingleInstanceLock() {
  if (lockFile < 0) return;
  ::close(lockFile);
  lockFile = -1;
  lockPath.clear();
}
