#include "platform/files/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLockName = "quorvale.lock";

std::vector<int> lockFiles;  // kept open while the lock is held
std::string lockPath;        // the first of them
std::string ownFolderForTests;

std::string UserId() { return std::to_string(static_cast<unsigned long>(geteuid())); }
std::string RuntimeFolder() { return "/run/user/" + UserId(); }
std::string OwnTemporaryFolder() { return "/tmp/quorvale-" + UserId(); }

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

// Opens (creating) the lock file, never through a link; -1 on failure.
int OpenLockFile(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What one place gave: the lock (fd), another's lock, or why it cannot hold one.
struct PlaceOutcome {
  LockOutcome outcome;
  int fd = -1;
};

PlaceOutcome LockIn(const std::string& folder, bool makeFolder) {
  const std::string path = folder + "/" + kLockName;
  if (makeFolder && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return {{LockOutcome::State::NoSafePlace, folder, "cannot be made (errno " + std::to_string(errno) + ")"}};
  }
  if (const auto why = UnfitFolder(folder)) return {{LockOutcome::State::NoSafePlace, folder, *why}};
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    return {{LockOutcome::State::NoSafePlace, path, "cannot be opened (errno " + std::to_string(errno) + ")"}};
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return {{LockOutcome::State::Held, path, {}}, fd};
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return {{LockOutcome::State::HeldElsewhere, path, {}}};
  return {{LockOutcome::State::NoSafePlace, path, "cannot be locked (errno " + std::to_string(error) + ")"}};
}

bool RuntimeFolderThere() {
  struct stat info {};
  return ::lstat(RuntimeFolder().c_str(), &info) == 0;
}

}  // namespace

std::string RuntimeLockPath() { return RuntimeFolder() + "/" + kLockName; }
std::string OwnFolderLockPath() { return OwnTemporaryFolder() + "/" + kLockName; }

LockOutcome AcquireSingleInstanceLock() {
  if (!lockFiles.empty()) return {LockOutcome::State::Held, lockPath, {}};
  if (!ownFolderForTests.empty()) {
    const PlaceOutcome place = LockIn(ownFolderForTests, false);
    if (place.fd >= 0) {
      lockFiles.push_back(place.fd);
      lockPath = place.outcome.path;
    }
    return place.outcome;
  }
  // The runtime folder counts only when it is there (the login manager's,
  // never made here); our own folder is made when missing. Taken in this
  // order, stopping at the first lock held elsewhere, so that of two starts
  // at the same moment one always wins.
  std::vector<std::pair<std::string, bool>> folders;
  if (RuntimeFolderThere()) folders.emplace_back(RuntimeFolder(), false);
  folders.emplace_back(OwnTemporaryFolder(), true);
  std::optional<LockOutcome> first;
  LockOutcome unfit;
  for (const auto& [folder, make] : folders) {
    const PlaceOutcome place = LockIn(folder, make);
    if (place.outcome.state == LockOutcome::State::HeldElsewhere) {
      ReleaseSingleInstanceLock();
      return place.outcome;
    }
    if (place.fd < 0) {
      unfit = place.outcome;
      continue;
    }
    lockFiles.push_back(place.fd);
    if (!first) first = place.outcome;
  }
  if (!first) return unfit;  // why our own folder cannot hold it
  lockPath = first->path;
  return *first;
}

void ReleaseSingleInstanceLock() {
  for (const int fd : lockFiles) ::close(fd);
  lockFiles.clear();
  lockPath.clear();
}

void UseSingleInstanceFolder(const std::string& folder) {
  ReleaseSingleInstanceLock();
  ownFolderForTests = folder;
}
