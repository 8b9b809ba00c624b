// Crash-safe replacement of a whole file: temporary file, flush, rename,
// flush of the folder.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_io.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on a path's links

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from path to the file they finally name. exists
// tells whether something is there (info then describes it); a link leading
// nowhere names the file to create. False on a loop or an unreadable link.
bool ResolveFinalTarget(const std::string& path, std::string& target, bool& exists,
                        struct stat& info) {
  target = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (FileLstat(target.c_str(), &info) != 0) {
      if (errno != ENOENT) return false;
      exists = false;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return true;
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = FileReadLink(target.c_str(), link.data(), link.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) >= link.size()) {  // the link changed under us
      errno = EAGAIN;
      return false;
    }
    link.resize(static_cast<std::size_t>(length));
    if (link.empty()) {
      errno = ENOENT;
      return false;
    }
    target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// Removes temporary files that a save killed half-way left beside target:
// ".<name>.<pid>.<n>.tmp" of a process that no longer runs. A live process's
// files are its own business, whatever program it is.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string prefix = "." + BaseNameOf(target) + ".";
  DIR* folder = opendir(FolderOf(target).c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || end == nullptr || *end != '.') continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    FileUnlink((FolderOf(target) + "/" + name).c_str());
  }
  closedir(folder);
}

// Creates a new, empty temporary file beside target; its name is kept in
// temporaryPath. Permission bits 0666 less the umask, as any new file.
int CreateTemporaryFile(const std::string& target, std::string& temporaryPath) {
  static unsigned long serial = 0;
  const std::string stem = FolderOf(target) + "/." + BaseNameOf(target) + "." +
                           std::to_string(static_cast<long>(getpid())) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = stem + std::to_string(++serial) + ".tmp";
    const int fd = RetryInterrupted([&] {
      return FileOpen(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
    });
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the folder so that the rename itself survives a crash.
bool SyncFolder(const std::string& folder) {
  const int fd = RetryInterrupted(
      [&] { return FileOpen(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return false;
  bool synced = RetryInterrupted([&] { return FileSync(fd); }) == 0;
  if (!synced && errno == EINVAL) synced = true;  // a file system that cannot flush folders
  const int error = errno;
  const bool closed = FileClose(fd) == 0 || errno == EINTR;
  if (!synced) errno = error;
  return synced && closed;
}

// Fills and flushes the temporary file and gives it the old file's mode
// (and owner, when we are root).
bool FillTemporaryFile(int fd, std::string_view bytes, bool oldExists, const struct stat& old) {
  if (oldExists) {
    if (geteuid() == 0 && (old.st_uid != geteuid() || old.st_gid != getegid())) {
      // Before the mode, since a change of owner clears the set-id bits.
      if (RetryInterrupted([&] { return FileFchown(fd, old.st_uid, old.st_gid); }) != 0) {
        return false;
      }
    }
    if (RetryInterrupted([&] { return FileFchmod(fd, old.st_mode & 07777); }) != 0) return false;
  }
  if (!WriteAll(fd, bytes)) return false;
  return RetryInterrupted([&] { return FileSync(fd); }) == 0;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, std::string_view bytes) {
  std::string target;
  bool exists = false;
  struct stat old {};
  if (!ResolveFinalTarget(path, target, exists, old)) return false;
  if (exists) {
    if (S_ISDIR(old.st_mode)) {
      errno = EISDIR;
      return false;
    }
    if (!S_ISREG(old.st_mode)) {
      errno = EINVAL;
      return false;
    }
    // A file marked read-only stays untouched, even for root, who could write it.
    if ((old.st_mode & S_IWUSR) == 0) {
      errno = EACCES;
      return false;
    }
  }

  RemoveStaleTemporaries(target);
  std::string temporaryPath;
  int fd = CreateTemporaryFile(target, temporaryPath);
  if (fd < 0) return false;

  bool written = FillTemporaryFile(fd, bytes, exists, old);
  int error = errno;
  // The bytes are already on the disk; a close interrupted by a signal has
  // still released the file.
  if (FileClose(fd) != 0 && errno != EINTR && written) {
    written = false;
    error = errno;
  }
  if (written && FileRename(temporaryPath.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    FileUnlink(temporaryPath.c_str());
    errno = error;
    return false;
  }
  return SyncFolder(FolderOf(target));
}
