// Crash-safe replacement of a whole file: temporary file, the old file's
// attributes, flush, rename, flush of the folder; the in-place write where a
// replacement would lose something.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_io.h"
#include "platform/files/save_steps.h"

namespace {

FileOutcome WriteFailure(int error) { return FileFailure(ProblemOfWriteError(error), error); }

FileOutcome ReplaceTarget(const SaveTarget& target, std::string_view bytes);

// A file the system refused to change although its permissions allow it:
// marked immutable or append-only (chattr), which no permission overrides.
FileOutcome ExplainRefusal(const SaveTarget& target, const FileOutcome& refused) {
  const int fd = RetryInterrupted([&] {
    return FileOpen(target.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) return refused;
  int flags = 0;
  const bool known = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  FileClose(fd);
  if (known && (flags & FS_IMMUTABLE_FL) != 0) return FileFailure(FileProblem::Immutable, EPERM);
  if (known && (flags & FS_APPEND_FL) != 0) return FileFailure(FileProblem::AppendOnly, EPERM);
  errno = refused.error;
  return refused;
}

// Fills the temporary file, gives it the target's attributes, flushes it and
// renames it over the target. `inPlaceInstead` tells the caller that the
// target's attributes cannot be given to a new file; the temporary file is
// then gone and nothing else has changed.
FileOutcome FillAndRename(int fd, const std::string& temporaryPath, const SaveTarget& target,
                          std::string_view bytes, bool& inPlaceInstead) {
  inPlaceInstead = false;
  FileOutcome outcome;
  if (!WriteAll(fd, bytes)) outcome = WriteFailure(errno);
  if (outcome && target.exists) {
    switch (KeepFileAttributes(fd, target)) {
      case KeptAttributes::Kept: break;
      case KeptAttributes::NotAllowed: inPlaceInstead = true; break;
      case KeptAttributes::Failed: outcome = WriteFailure(errno); break;
    }
  }
  const bool goOn = outcome && !inPlaceInstead;
  if (goOn && RetryInterrupted([&] { return FileSync(fd); }) != 0) outcome = WriteFailure(errno);
  // The bytes are already on the disk; a close interrupted by a signal has
  // still released the file.
  if (FileClose(fd) != 0 && errno != EINTR && outcome) outcome = WriteFailure(errno);
  if (outcome && !inPlaceInstead && FileRename(temporaryPath.c_str(), target.path.c_str()) != 0) {
    outcome = WriteFailure(errno);
  }
  if (!outcome || inPlaceInstead) {
    FileUnlink(temporaryPath.c_str());
    errno = outcome.error;
    return outcome;
  }
  if (!SyncFolder(FolderOf(target.path))) return WriteFailure(errno);
  return {};
}

}  // namespace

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
    // A live process's files are its own business, whatever program it is.
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    FileUnlink((FolderOf(target) + "/" + name).c_str());
  }
  closedir(folder);
}

int CreateTemporaryFile(const std::string& target, mode_t mode, std::string& temporaryPath) {
  static unsigned long serial = 0;
  const std::string stem = FolderOf(target) + "/." + BaseNameOf(target) + "." +
                           std::to_string(static_cast<long>(getpid())) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = stem + std::to_string(++serial) + ".tmp";
    const int fd = RetryInterrupted([&] {
      return FileOpen(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    });
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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

FileOutcome ReplaceFileSafely(const std::string& path, std::string_view bytes) {
  // Never a file the layer could not read back.
  if (bytes.size() > kLargestReadableFile) {
    FileOutcome tooLarge = FileFailure(FileProblem::WouldBeTooLarge, EFBIG);
    tooLarge.size = bytes.size();
    return tooLarge;
  }
  SaveTarget target;
  if (const FileOutcome found = ResolveSaveTarget(path, target); !found) return found;
  const FileOutcome outcome = ReplaceTarget(target, bytes);
  if (outcome.error == EPERM && target.exists) return ExplainRefusal(target, outcome);
  return outcome;
}

namespace {

FileOutcome ReplaceTarget(const SaveTarget& target, std::string_view bytes) {
  if (target.exists) {
    if (const FileOutcome writable = CheckWritableTarget(target); !writable) return writable;
    if (MustWriteInPlace(target)) return WriteInPlace(target, bytes);
  }

  RemoveStaleTemporaries(target.path);
  std::string temporaryPath;
  // Readable by us alone until it has the old file's permission bits.
  const int fd = CreateTemporaryFile(target.path, target.exists ? 0600 : 0666, temporaryPath);
  if (fd < 0) {
    // A folder we may not write, around a file we may.
    if (target.exists && (errno == EACCES || errno == EPERM)) return WriteInPlace(target, bytes);
    return WriteFailure(errno);
  }
  bool inPlaceInstead = false;
  const FileOutcome outcome = FillAndRename(fd, temporaryPath, target, bytes, inPlaceInstead);
  if (inPlaceInstead) return WriteInPlace(target, bytes);
  return outcome;
}

}  // namespace

FileOutcome WriteOutputFile(const std::string& path, std::string_view bytes) {
  SaveTarget target;
  target.path = path;
  struct stat info {};
  const bool replacing = FileLstat(path.c_str(), &info) == 0;
  if (replacing) {
    if (S_ISLNK(info.st_mode)) return FileFailure(FileProblem::IsLink, ELOOP);
    if (!S_ISREG(info.st_mode)) {
      return FileFailure(FileProblem::NotRegularFile, S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
                         info.st_mode & S_IFMT);
    }
    if (geteuid() != 0 && info.st_uid != geteuid()) return FileFailure(FileProblem::OtherOwner, EPERM);
  } else if (errno != ENOENT) {
    return WriteFailure(errno);
  }
  std::string temporaryPath;
  // A picture written anew keeps the permission bits of the one it replaces.
  const int fd = CreateTemporaryFile(path, replacing ? 0600 : 0666, temporaryPath);
  if (fd < 0) return WriteFailure(errno);
  if (replacing && RetryInterrupted([&] { return FileFchmod(fd, info.st_mode & 07777); }) != 0) {
    const int error = errno;
    FileClose(fd);
    FileUnlink(temporaryPath.c_str());
    return WriteFailure(error);
  }
  bool inPlaceInstead = false;  // never: a new file keeps nothing else of the old one
  return FillAndRename(fd, temporaryPath, target, bytes, inPlaceInstead);
}
