/*
 * Wraps each POSIX file call in a function that first reports to Enter, so that one armed
 * FileFault can turn a chosen call into a failure or a short write. SetFileFault arms the fault
 * and zeroes the counter and the log; from then on every wrapper call counts as one, numbered from
 * 1. The call whose number matches callNumber fails with the armed errno or, for a short-write
 * fault, writes only half its bytes. ClearFileFault stops the counting but leaves the log and the
 * delivered flag for the test to read, and WriteAll loops over partial writes on top of FileWrite.
 */
#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The test seam: nothing is counted or logged while no fault is set.
FileFault armedFault;
// Everything below is gated by this flag: only SetFileFault turns it on, so while no fault is
// armed no call is counted, logged or failed.
bool logging = false;
bool delivered = false;
long callCount = 0;
std::vector<FileOp> callLog;

enum class Outcome { Proceed, Fail, Short };

// Each call bumps callCount before the comparison, so callNumber 3 strikes the third wrapper call
// after SetFileFault, whatever its kind. If a short-write fault lands on a call that is not a
// write, that call proceeds, and since the count has then passed the fault is never delivered. A
// callNumber of 0 never matches, because counting starts at 1.
Outcome Enter(FileOp op) {
  if (!logging) return Outcome::Proceed;
  ++callCount;
  callLog.push_back(op);
  if (armedFault.callNumber != callCount) return Outcome::Proceed;
  if (armedFault.shortWrite) {
    if (op != FileOp::Write) return Outcome::Proceed;
    delivered = true;
    return Outcome::Short;
  }
  delivered = true;
  return Outcome::Fail;
}

// The wrapper returns -1 with the armed errno and makes no real call. An armed EINTR is repeated
// by RetryInterrupted, and the repeat counts as a new call that proceeds.
int Failed() {
  errno = armedFault.error;
  return -1;
}

}  // namespace

const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::Open: return "open";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Sync: return "fsync";
    case FileOp::Close: return "close";
    case FileOp::Rename: return "rename";
    case FileOp::Lstat: return "lstat";
    case FileOp::Stat: return "stat";
    case FileOp::ReadLink: return "readlink";
    case FileOp::Fchmod: return "fchmod";
    case FileOp::Fchown: return "fchown";
    case FileOp::Unlink: return "unlink";
    case FileOp::Fstat: return "fstat";
    case FileOp::ListXattr: return "listxattr";
    case FileOp::GetXattr: return "getxattr";
    case FileOp::SetXattr: return "setxattr";
    case FileOp::RemoveXattr: return "removexattr";
    case FileOp::Truncate: return "ftruncate";
    case FileOp::Allocate: return "fallocate";
    case FileOp::Access: return "faccessat";
  }
  // Reached only for a value outside the enumeration.
  return "?";
}

int FileOpen(const char* path, int flags, mode_t mode) {
  if (Enter(FileOp::Open) == Outcome::Fail) return Failed();
  return ::open(path, flags, mode);
}

ssize_t FileRead(int fd, void* buffer, std::size_t count) {
  if (Enter(FileOp::Read) == Outcome::Fail) return Failed();
  return ::read(fd, buffer, count);
}

ssize_t FileWrite(int fd, const void* buffer, std::size_t count) {
  switch (Enter(FileOp::Write)) {
    case Outcome::Fail: return Failed();
    // Half the requested bytes really reach the file: 10 asked gives 5. A single byte cannot be
    // halved, so it is written whole.
    case Outcome::Short: return ::write(fd, buffer, count > 1 ? count / 2 : count);
    case Outcome::Proceed: break;
  }
  return ::write(fd, buffer, count);
}

int FileSync(int fd) {
  if (Enter(FileOp::Sync) == Outcome::Fail) return Failed();
  return ::fsync(fd);
}

int FileClose(int fd) {
  // Linux releases the descriptor whatever close reports, so a failing close
  // is still a close: the seam does the same.
  const bool fail = Enter(FileOp::Close) == Outcome::Fail;
  const int result = ::close(fd);
  return fail ? Failed() : result;
}

int FileRename(const char* from, const char* to) {
  if (Enter(FileOp::Rename) == Outcome::Fail) return Failed();
  return ::rename(from, to);
}

int FileLstat(const char* path, struct stat* info) {
  if (Enter(FileOp::Lstat) == Outcome::Fail) return Failed();
  return ::lstat(path, info);
}

int FileStat(const char* path, struct stat* info) {
  if (Enter(FileOp::Stat) == Outcome::Fail) return Failed();
  return ::stat(path, info);
}

ssize_t FileReadLink(const char* path, char* buffer, std::size_t size) {
  if (Enter(FileOp::ReadLink) == Outcome::Fail) return Failed();
  return ::readlink(path, buffer, size);
}

int FileFchmod(int fd, mode_t mode) {
  if (Enter(FileOp::Fchmod) == Outcome::Fail) return Failed();
  return ::fchmod(fd, mode);
}

int FileFchown(int fd, uid_t owner, gid_t group) {
  if (Enter(FileOp::Fchown) == Outcome::Fail) return Failed();
  return ::fchown(fd, owner, group);
}

int FileUnlink(const char* path) {
  if (Enter(FileOp::Unlink) == Outcome::Fail) return Failed();
  return ::unlink(path);
}

int FileFstat(int fd, struct stat* info) {
  if (Enter(FileOp::Fstat) == Outcome::Fail) return Failed();
  return ::fstat(fd, info);
}

ssize_t FileListXattr(const char* path, char* list, std::size_t size) {
  if (Enter(FileOp::ListXattr) == Outcome::Fail) return Failed();
  return ::llistxattr(path, list, size);
}

ssize_t FileListXattr(int fd, char* list, std::size_t size) {
  if (Enter(FileOp::ListXattr) == Outcome::Fail) return Failed();
  return ::flistxattr(fd, list, size);
}

ssize_t FileGetXattr(const char* path, const char* name, void* value, std::size_t size) {
  if (Enter(FileOp::GetXattr) == Outcome::Fail) return Failed();
  return ::lgetxattr(path, name, value, size);
}

ssize_t FileGetXattr(int fd, const char* name, void* value, std::size_t size) {
  if (Enter(FileOp::GetXattr) == Outcome::Fail) return Failed();
  return ::fgetxattr(fd, name, value, size);
}

int FileSetXattr(int fd, const char* name, const void* value, std::size_t size) {
  if (Enter(FileOp::SetXattr) == Outcome::Fail) return Failed();
  return ::fsetxattr(fd, name, value, size, 0);
}

int FileRemoveXattr(int fd, const char* name) {
  if (Enter(FileOp::RemoveXattr) == Outcome::Fail) return Failed();
  return ::fremovexattr(fd, name);
}

int FileTruncate(int fd, off_t length) {
  if (Enter(FileOp::Truncate) == Outcome::Fail) return Failed();
  return ::ftruncate(fd, length);
}

int FileReserve(int fd, off_t length) {
  if (Enter(FileOp::Allocate) == Outcome::Fail) return Failed();
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
}

int FileAccess(const char* path, int how) {
  if (Enter(FileOp::Access) == Outcome::Fail) return Failed();
  // A relative path is resolved from the working directory (AT_FDCWD).
  return ::faccessat(AT_FDCWD, path, how, AT_EACCESS);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // An injected short write returns a positive count, so the loop sends the rest: 10 bytes go
    // out as 5 and then the remaining 5, because the fault has already been delivered on the first
    // write.
    const ssize_t put = RetryInterrupted([&] { return FileWrite(fd, bytes.data(), bytes.size()); });
    if (put < 0) return false;
    if (put == 0) {  // no progress and no error: the device is full in all but name
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// The log and the counter are reset so that callNumber counts from this call on; arming again
// discards the previous run's log.
void SetFileFault(const FileFault& fault) {
  armedFault = fault;
  logging = true;
  delivered = false;
  callCount = 0;
  callLog.clear();
}

// Only the fault and the logging flag are reset; callCount, the log and delivered keep their last
// values until the next SetFileFault.
void ClearFileFault() {
  armedFault = FileFault{};
  logging = false;
}

const std::vector<FileOp>& FileCallLog() { return callLog; }

bool FileFaultDelivered() { return delivered; }
