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

#include "platform/files/file_problem.h"

enum class FileOp {
  Open, Read, Write, Sync, Close, Rename, Lstat, Stat, ReadLink, Fchmod, Fchown, Unlink,
  Fstat, ListXattr, GetXattr, SetXattr, RemoveXattr, Truncate, Allocate, Access
};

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
int FileFstat(int fd, struct stat* info);
// Extended attributes: of a path without following a final link, or of an open file.
ssize_t FileListXattr(const char* path, char* list, std::size_t size);
ssize_t FileListXattr(int fd, char* list, std::size_t size);
ssize_t FileGetXattr(const char* path, const char* name, void* value, std::size_t size);
ssize_t FileGetXattr(int fd, const char* name, void* value, std::size_t size);
int FileSetXattr(int fd, const char* name, const void* value, std::size_t size);
int FileRemoveXattr(int fd, const char* name);
int FileTruncate(int fd, off_t length);
// fallocate(2) with FALLOC_FL_KEEP_SIZE: reserves the disk space of length
// bytes without changing the file.
int FileReserve(int fd, off_t length);
// faccessat(2) with AT_EACCESS: may this process (its effective ids) use path so?
int FileAccess(const char* path, int how);

// ---- Helpers built on the calls above ----

// The largest file the layer reads: a settings file is a few kilobytes, and
// a larger one is not taken for one (a link to /dev/zero, a log file).
constexpr std::size_t kLargestReadableFile = std::size_t{1} << 20;  // 1 MiB

// What reading a whole file found.
enum class FileReadResult { Read, Missing, Failed };

// Reads the whole file at path into bytes (through symbolic links). Missing
// means there is no file at the path (or a link leads nowhere); anything else
// that stops the read is Failed, bytes is then empty and `why` (when given)
// says what stopped it. Only a regular file of at most kLargestReadableFile
// bytes is read; anything else (a folder, a FIFO, a device, a socket) is
// refused without being opened, or, when it took the file's place meanwhile,
// opened without waiting and not read, so nothing can make the program hang
// or fill its memory.
FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, FileOutcome* why = nullptr);

// Writes every byte: a short write continues with the rest, an interrupted
// write is repeated. False (errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the contents of the file at path with bytes (creating it when
// there is none) and keeps everything else the file had.
//
// As a rule the new text goes to a temporary file in the same folder, which
// is given the old file's owner and group, its exact permission bits and
// every extended attribute (POSIX ACLs among them), is flushed to the disk
// and renamed over the old file; then the folder is flushed. A crash or a
// failure at any point leaves either the old file or the new one.
//
// The file is written in place instead, in one write that is then flushed,
// where a new file could not keep what the old one had: a file with more than
// one hard link, a file in a folder this process cannot write, a file of
// another user (which a process that is not root never replaces), a group or
// attribute that this process may not give a new file. A crash in the middle
// of that write can leave the end of the old text behind the new one.
//
// A symbolic link at path is written through to its final target and stays
// a link, but only when each link belongs to this user (or to root) and the
// target exists and belongs to this user. Refused, leaving everything as it
// was: a dangling link or another user's link or target, a target that is not
// a regular file, a file whose owner has no write permission bit (even for
// root), one this process may not write, a link chain that loops or is too
// long. Refused too: a text larger than kLargestReadableFile (WouldBeTooLarge,
// with its size), as nothing could read the file back. A file marked
// immutable or append-only is reported as such. On failure errno is set too.
FileOutcome ReplaceFileSafely(const std::string& path, std::string_view bytes);

// Writes a file the program makes on request (a picture): the bytes go to a
// new temporary file created in the target's folder (exclusively, never
// through a link), are flushed and renamed over the target; a file it
// replaces keeps its permission bits. Refused, with
// nothing written: a target that is a symbolic link, anything but a regular
// file, a file of another user (unless this process is root). A failure
// leaves the target as it was and no temporary file behind.
FileOutcome WriteOutputFile(const std::string& path, std::string_view bytes);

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
// write, open, fsync, fchmod, fchown, fallocate, ftruncate may be repeated;
// close may not).
template <typename Call>
auto RetryInterrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}
