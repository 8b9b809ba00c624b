// Writing a file in place, for the files that a new file could not replace
// without losing something (a hard link, the folder, the owner). The disk
// space is reserved before the first byte changes, so a full disk leaves the
// old text whole; the new text then goes in with one write, the rest of the
// old text is cut off and the file is flushed. Between that write and the
// cut, the end of a longer old text still follows the new one: a settings
// file then holds every key before those lines, which change nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_io.h"
#include "platform/files/save_steps.h"

namespace {

FileOutcome OpenFailure(int error) {
  if (error == EACCES || error == EPERM) return FileFailure(FileProblem::ReadOnly, error);
  if (error == ELOOP) return FileFailure(FileProblem::IsLink, error);  // a link took its place
  return FileFailure(ProblemOfWriteError(error), error);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reserves the space the new text needs; file systems without reservations
// simply go on.
FileOutcome ReserveSpace(int fd, std::size_t size) {
  if (size == 0 || RetryInterrupted([&] { return FileReserve(fd, static_cast<off_t>(size)); }) == 0) {
    return {};
  }
  if (errno == EOPNOTSUPP || errno == ENOSYS) return {};
  return FileFailure(ProblemOfWriteError(errno), errno);
}

FileOutcome WriteOver(int fd, const SaveTarget& target, std::string_view bytes) {
  struct stat now {};
  if (FileFstat(fd, &now) != 0) return FileFailure(FileProblem::IoError, errno);
  if (!S_ISREG(now.st_mode) || !SameFile(now, target.info)) {
    return FileFailure(FileProblem::IoError, EAGAIN);  // another file took its place
  }
  if (FileOutcome reserved = ReserveSpace(fd, bytes.size()); !reserved) return reserved;
  if (!WriteAll(fd, bytes)) return FileFailure(ProblemOfWriteError(errno), errno);
  if (RetryInterrupted([&] { return FileTruncate(fd, static_cast<off_t>(bytes.size())); }) != 0) {
    return FileFailure(ProblemOfWriteError(errno), errno);
  }
  if (RetryInterrupted([&] { return FileSync(fd); }) != 0) {
    return FileFailure(ProblemOfWriteError(errno), errno);
  }
  return {};
}

}  // namespace

FileOutcome WriteInPlace(const SaveTarget& target, std::string_view bytes) {
  const int fd = RetryInterrupted([&] {
    return FileOpen(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) return OpenFailure(errno);
  FileOutcome outcome = WriteOver(fd, target, bytes);
  // The bytes are on the disk; a close interrupted by a signal has still released the file.
  if (FileClose(fd) != 0 && errno != EINTR && outcome) outcome = FileFailure(FileProblem::IoError, errno);
  if (!outcome) errno = outcome.error;
  return outcome;
}
