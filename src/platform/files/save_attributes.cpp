// What a replacing file takes over from the file it replaces: owner and
// group, the permission bits exactly, and every extended attribute. A POSIX
// ACL is the extended attribute system.posix_acl_access (acl(5)); it is set
// after the permission bits, so the group bits end up as its mask again,
// exactly as they were, and the owning group keeps its own entry.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/save_steps.h"

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

bool NotSupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// An error that says "not allowed" rather than "went wrong".
bool NotAllowed(int error) { return error == EPERM || error == EACCES || NotSupported(error); }

KeptAttributes Failure() { return NotAllowed(errno) ? KeptAttributes::NotAllowed : KeptAttributes::Failed; }

// The names of the extended attributes of a file (by path, or open at fd).
template <typename Source>
bool ListNames(Source source, std::vector<std::string>& names) {
  names.clear();
  for (;;) {
    const ssize_t size = FileListXattr(source, nullptr, 0);
    if (size < 0) return NotSupported(errno);  // no attributes on such a file system
    if (size == 0) return true;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = FileListXattr(source, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // an attribute came meanwhile
    if (got < 0) return false;
    list.resize(static_cast<std::size_t>(got));
    for (std::size_t start = 0; start < list.size();) {
      const std::size_t end = list.find('\0', start);
      names.push_back(list.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return true;
  }
}

// One attribute's value; nothing when the file has none of that name.
template <typename Source>
bool ReadValue(Source source, const std::string& name, std::optional<std::string>& value) {
  value.reset();
  for (;;) {
    const ssize_t size = FileGetXattr(source, name.c_str(), nullptr, 0);
    if (size < 0) return errno == ENODATA;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = FileGetXattr(source, name.c_str(), bytes.data(), bytes.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return errno == ENODATA;
    bytes.resize(static_cast<std::size_t>(got));
    value = std::move(bytes);
    return true;
  }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

KeptAttributes CopyExtendedAttributes(int fd, const std::string& oldPath) {
  std::vector<std::string> oldNames, newNames;
  if (!ListNames(oldPath.c_str(), oldNames) || !ListNames(fd, newNames)) return Failure();
  // An ACL the new file inherited from its folder's default ACL would widen
  // or narrow it; the old file had none.
  if (Contains(newNames, kAccessAcl) && !Contains(oldNames, kAccessAcl) &&
      FileRemoveXattr(fd, kAccessAcl) != 0) {
    return Failure();
  }
  for (const std::string& name : oldNames) {
    std::optional<std::string> oldValue, newValue;
    if (!ReadValue(oldPath.c_str(), name, oldValue)) return Failure();
    if (!oldValue) continue;  // removed meanwhile
    if (Contains(newNames, name) && !ReadValue(fd, name, newValue)) return Failure();
    if (newValue == oldValue) continue;  // e.g. a security label the system gave both
    if (FileSetXattr(fd, name.c_str(), oldValue->data(), oldValue->size()) != 0) return Failure();
  }
  return KeptAttributes::Kept;
}

}  // namespace

KeptAttributes KeepFileAttributes(int fd, const SaveTarget& target) {
  const struct stat& old = target.info;
  struct stat mine {};
  if (FileFstat(fd, &mine) != 0) return KeptAttributes::Failed;
  // Owner and group before the mode, since a change of owner clears the set-id bits.
  if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
    // Only root gives a file away; anyone may choose one of their own groups.
    const uid_t owner = geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
    if (owner != static_cast<uid_t>(-1) || mine.st_gid != old.st_gid) {
      if (RetryInterrupted([&] { return FileFchown(fd, owner, old.st_gid); }) != 0) return Failure();
    }
  }
  if (RetryInterrupted([&] { return FileFchmod(fd, old.st_mode & 07777); }) != 0) return Failure();
  return CopyExtendedAttributes(fd, target.path);
}
