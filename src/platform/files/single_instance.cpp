#include "platform/files/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
int lockFile = -1;  // kept open while the lock is held
}  // namespace

std::string SingleInstanceLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/quorvale.lock";
  return "/tmp/quorvale-" + std::to_string(static_cast<unsigned long>(getuid())) + ".lock";
}

bool AcquireSingleInstanceLock() {
  if (lockFile >= 0) return true;
  const std::string path = SingleInstanceLockPath();
  // Never through a symbolic link: in /tmp another user could have planted one.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return true;
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
  }
  lockFile = fd;
  return true;
}

void ReleaseSingleInstanceLock() {
  if (lockFile < 0) return;
  ::close(lockFile);
  lockFile = -1;
}
