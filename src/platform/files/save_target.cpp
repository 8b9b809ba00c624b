// Which file a save writes, and whether it may: symbolic links, owners and
// permission bits.
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_io.h"
#include "platform/files/save_steps.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on a path's links
constexpr uid_t kRoot = 0;

// The problem of a path that cannot even be looked at.
FileOutcome Unreachable(int error) {
  if (error == EACCES) return FileFailure(FileProblem::FolderNotWritable, error);
  return FileFailure(ProblemOfWriteError(error), error);
}

// The text of the link at path, followed from its own folder.
FileOutcome NextHop(const std::string& path, const struct stat& info, std::string& next) {
  std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
  const ssize_t length = FileReadLink(path.c_str(), link.data(), link.size());
  if (length < 0) return FileFailure(FileProblem::IoError, errno);
  if (static_cast<std::size_t>(length) >= link.size()) {  // the link changed under us
    return FileFailure(FileProblem::IoError, EAGAIN);
  }
  link.resize(static_cast<std::size_t>(length));
  if (link.empty()) return FileFailure(FileProblem::DanglingLink, ENOENT);
  next = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  return {};
}

}  // namespace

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

FileOutcome ResolveSaveTarget(const std::string& path, SaveTarget& target) {
  const uid_t me = geteuid();
  target = SaveTarget{};
  target.path = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (FileLstat(target.path.c_str(), &target.info) != 0) {
      if (errno != ENOENT) return Unreachable(errno);
      // A link to nothing would create a file where the link's maker chose.
      if (hop > 0) return FileFailure(FileProblem::DanglingLink, ENOENT);
      return {};
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.exists = true;
      if (hop > 0 && target.info.st_uid != me) return FileFailure(FileProblem::ForeignLink, EPERM);
      return {};
    }
    if (target.info.st_uid != me && target.info.st_uid != kRoot) {
      return FileFailure(FileProblem::ForeignLink, EPERM);
    }
    std::string next;
    if (const FileOutcome followed = NextHop(target.path, target.info, next); !followed) return followed;
    target.path = next;
  }
  return FileFailure(FileProblem::LinkLoop, ELOOP);
}

FileOutcome CheckWritableTarget(const SaveTarget& target) {
  const mode_t mode = target.info.st_mode;
  if (!S_ISREG(mode)) {
    return FileFailure(FileProblem::NotRegularFile, S_ISDIR(mode) ? EISDIR : EINVAL, mode & S_IFMT);
  }
  if ((mode & S_IWUSR) == 0) return FileFailure(FileProblem::ReadOnly, EACCES);
  const uid_t me = geteuid();
  if (me != kRoot && target.info.st_uid != me && FileAccess(target.path.c_str(), W_OK) != 0) {
    const int error = errno;
    if (error == EROFS) return FileFailure(FileProblem::ReadOnlyFileSystem, error);
    return FileFailure(error == EACCES ? FileProblem::ReadOnly : FileProblem::IoError, error);
  }
  return {};
}

bool MustWriteInPlace(const SaveTarget& target) {
  const uid_t me = geteuid();
  if (me != kRoot && target.info.st_uid != me) return true;
  return target.info.st_nlink > 1;
}
