// The steps of a save that ReplaceFileSafely and WriteOutputFile share.
// Internal to platform/files.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/files/file_problem.h"

// The file a save writes: the path itself, or the final target of the
// symbolic links at it.
struct SaveTarget {
  std::string path;
  bool exists = false;
  struct stat info {};  // what lstat found at path, when something is there
};

std::string FolderOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

// Follows the symbolic links at path to the file a save may write. Refuses a
// link that leads nowhere, a link that neither this user nor root owns, a
// target of another user, links that loop or are more than the kernel's 40.
FileOutcome ResolveSaveTarget(const std::string& path, SaveTarget& target);

// Whether an existing target may be written at all by this process: a regular
// file whose owner has the write bit (a file marked read-only stays untouched
// even for root) and, when it belongs to someone else, writable for us.
FileOutcome CheckWritableTarget(const SaveTarget& target);

// Whether the target must be written in place: it has more than one hard
// link, or it belongs to another user and we are not root.
bool MustWriteInPlace(const SaveTarget& target);

// Removes temporary files that a save killed half-way left beside target:
// ".<name>.<pid>.<n>.tmp" of a process that no longer runs.
void RemoveStaleTemporaries(const std::string& target);

// Creates a new, empty temporary file ".<name>.<pid>.<n>.tmp" beside target,
// exclusively and never through a link, with the permission bits `mode` less
// the umask. Its name is kept in temporaryPath; -1 (errno set) on failure.
int CreateTemporaryFile(const std::string& target, mode_t mode, std::string& temporaryPath);

// Flushes the folder so that a rename in it survives a crash.
bool SyncFolder(const std::string& folder);

// Gives the new file open at fd what the existing target has: owner and
// group, permission bits, extended attributes. NotAllowed when this process
// may not (a group it is no member of, an attribute it may not set).
enum class KeptAttributes { Kept, NotAllowed, Failed };
KeptAttributes KeepFileAttributes(int fd, const SaveTarget& target);

// Writes bytes over the existing target in place: space reserved first, the
// whole text in one write, the rest cut off, flushed.
FileOutcome WriteInPlace(const SaveTarget& target, std::string_view bytes);
