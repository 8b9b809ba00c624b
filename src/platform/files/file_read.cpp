// Reading a whole file, but only a regular file of a sensible size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/file_io.h"

namespace {

FileReadResult Refuse(std::string& bytes, FileOutcome* why, const FileOutcome& outcome) {
  bytes.clear();
  if (why != nullptr) *why = outcome;
  errno = outcome.error;
  return FileReadResult::Failed;
}

// What stat or fstat found, when it is no file to read.
std::optional<FileOutcome> Unsuitable(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) {
    return FileFailure(FileProblem::NotRegularFile, S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
                       info.st_mode & S_IFMT);
  }
  if (static_cast<unsigned long long>(info.st_size) > kLargestReadableFile) {
    return FileFailure(FileProblem::TooLarge, EFBIG);
  }
  return std::nullopt;
}

// Reads from fd to its end, refusing more than kLargestReadableFile bytes
// (a file may grow after fstat, and some report no size at all).
FileOutcome ReadToEnd(int fd, std::string& bytes, std::size_t expected) {
  bytes.reserve(expected);
  char chunk[16384];
  for (;;) {
    const ssize_t got = RetryInterrupted([&] { return FileRead(fd, chunk, sizeof chunk); });
    if (got < 0) return FileFailure(ProblemOfReadError(errno), errno);
    if (got == 0) return {};
    if (bytes.size() + static_cast<std::size_t>(got) > kLargestReadableFile) {
      return FileFailure(FileProblem::TooLarge, EFBIG);
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, FileOutcome* why) {
  bytes.clear();
  if (why != nullptr) *why = {};
  // Look before opening: opening a device or a FIFO can have effects of its own.
  struct stat info {};
  if (FileStat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return FileReadResult::Missing;
    return Refuse(bytes, why, FileFailure(ProblemOfReadError(errno), errno));
  }
  if (const auto unsuitable = Unsuitable(info)) return Refuse(bytes, why, *unsuitable);

  // Without blocking, in case a FIFO took the file's place since.
  const int fd = RetryInterrupted(
      [&] { return FileOpen(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) {
    if (errno == ENOENT) return FileReadResult::Missing;
    return Refuse(bytes, why, FileFailure(ProblemOfReadError(errno), errno));
  }
  FileOutcome outcome;
  if (FileFstat(fd, &info) != 0) {
    outcome = FileFailure(ProblemOfReadError(errno), errno);
  } else if (const auto unsuitable = Unsuitable(info)) {
    outcome = *unsuitable;
  } else {
    outcome = ReadToEnd(fd, bytes, static_cast<std::size_t>(info.st_size));
  }
  // Nothing was written, so an interrupted close loses nothing.
  if (FileClose(fd) != 0 && errno != EINTR && outcome) outcome = FileFailure(FileProblem::IoError, errno);
  if (!outcome) return Refuse(bytes, why, outcome);
  return FileReadResult::Read;
}
