// The small file layer every read and write of the settings goes through.
//
// Each function is the POSIX call of the same meaning (same arguments, same
// result, errno set on failure) and counts as one call of the layer. Tests can
// make one chosen call fail with a chosen errno, or make a write come back
// short, to prove that a save never leaves a half-written file behind.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class FileOp { Open, Read, Write, Sync, Close, Rename, Lstat, Stat, ReadLink, Fchmod, Fchown, Unlink };

const char* FileOpName(FileOp op);

int FileOpen(const char* path, int flags, mode_t mode = 0);
ssize_t FileRead(int fd, void* buffer, std::size_t count);
ssize_t FileWrite(int fd, const void* buffer, std::size_t count);
int FileSync(int fd);
int FileClose(int fd);
int FileRename(const char* from, const char* to);
int FileLstat(const char* path, struct stat* info);
int FileStat(const char* path, struct stat* info);
ssize_t FileReadLink(const char* path, char* buffer, std::size_t size);
int FileFchmod(int fd, mode_t mode);
int FileFchown(int fd, uid_t owner, gid_t group);
int FileUnlink(const char* path);

// ---- Helpers built on the calls above ----

// What reading a whole file found.
enum class FileReadResult { Read, Missing, Failed };

// Reads the whole file at path into bytes (through symbolic links). Missing
// means there is no file at the path (or a link leads nowhere); anything else
// that stops the read is Failed, and bytes is then empty.
FileReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// Writes every byte: a short write continues with the rest, an interrupted
// write is repeated. False (errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file at path with bytes so that a crash or a failure at any
// point leaves either the old file or the new one, never a mixture: the new
// text goes to a temporary file in the same folder, is flushed to the disk,
// takes the old file's permission bits (and owner, when running as root) and
// is renamed over the old file; then the folder is flushed. A symbolic link at
// path is written through to its final target and stays a link. Fails,
// leaving everything as it was, when the target is not a regular file, when
// its owner has no write permission bit (even for root), or when a link chain
// is too long or loops. On failure errno tells why.
bool ReplaceFileSafely(const std::string& path, std::string_view bytes);

// ---- The test seam ----

struct FileFault {
  long callNumber = 0;      // 1 = the first call after SetFileFault; 0 = never
  int error = 0;            // errno the call fails with
  bool shortWrite = false;  // a write call instead writes only part and succeeds
};

// Arms one fault (callNumber 0: none) and starts a fresh call log.
void SetFileFault(const FileFault& fault);
// Disarms the fault and stops logging; the log stays readable.
void ClearFileFault();
// The calls made since the last SetFileFault, in order (nothing is logged
// while no fault is set, so a long run does not collect them).
const std::vector<FileOp>& FileCallLog();
// Whether the armed fault has been delivered.
bool FileFaultDelivered();

// Repeats a call that a signal interrupted before it did anything (read,
// write, open, fsync, fchmod, fchown may be repeated; close may not).
template <typename Call>
auto RetryInterrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}
