/*
 * Turns errno values and FileOutcome records into the ASCII phrases that follow a file's name in a
 * message. ProblemOfWriteError and ProblemOfReadError map an errno from a failed write or read to
 * a FileProblem. FileFailure packs the problem, the errno and the file type into an outcome and
 * also sets errno. DescribeFileProblem picks the phrase, and where one problem can read several
 * ways it looks at the outcome's type, error or size. All wording is fixed strings, so it never
 * depends on the locale.
 */
#include "platform/files/file_problem.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

// Only the S_IFMT bits decide; a type of 0, or any kind not listed, falls to the generic phrase.
std::string TypeWords(mode_t type) {
  switch (type & S_IFMT) {
    case S_IFDIR: return "is a folder";
    case S_IFIFO: return "is a FIFO (named pipe), not a regular file";
    case S_IFCHR:
    case S_IFBLK: return "is a device, not a regular file";
    case S_IFSOCK: return "is a socket, not a regular file";
    case S_IFLNK: return "is a symbolic link, not a regular file";
    default: return "is not a regular file";
  }
}

// The system's report in our own words (strerror would follow the locale).
std::string ErrorWords(int error) {
  switch (error) {
    case EIO: return "input/output error";
    case ENOMEM: return "out of memory";
    case EBUSY: return "the file is busy";
    case ETXTBSY: return "the file is a running program";
    case EFBIG: return "the file system takes no file this large";
    case EAGAIN: return "the file changed while it was being saved";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EXDEV: return "the file lies on another file system than its folder";
    case ESTALE: return "the network file system lost the file";
    // Numbers not listed are shown raw: 123 gives "system error 123".
    default: return "system error " + std::to_string(error);
  }
}

}  // namespace

// size stays 0 here, so the caller must set the size of a WouldBeTooLarge outcome after this
// returns.
FileOutcome FileFailure(FileProblem problem, int error, mode_t type) {
  errno = error;
  return FileOutcome{problem, error, type};
}

// Permission errors are read as the folder refusing a new file. Anything not listed becomes
// IoError, whose message names the errno through ErrorWords.
FileProblem ProblemOfWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return FileProblem::DiskFull;
    case EACCES:
    case EPERM: return FileProblem::FolderNotWritable;
    case ENOENT:
    case ENOTDIR: return FileProblem::NoFolder;
    case EROFS: return FileProblem::ReadOnlyFileSystem;
    case ENAMETOOLONG: return FileProblem::NameTooLong;
    case ELOOP: return FileProblem::LinkLoop;
    case EISDIR: return FileProblem::NotRegularFile;
    default: return FileProblem::IoError;
  }
}

// ENOENT is not mapped here, so it becomes IoError; ReadWholeFile turns ENOENT into Missing before
// it reaches this function.
FileProblem ProblemOfReadError(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return FileProblem::Unreadable;
    case ELOOP: return FileProblem::LinkLoop;
    case ENAMETOOLONG: return FileProblem::NameTooLong;
    case ENOTDIR: return FileProblem::NoFolder;
    case ENXIO:  // a socket cannot be opened as a file
    case EISDIR: return FileProblem::NotRegularFile;
    default: return FileProblem::IoError;
  }
}

std::string DescribeFileProblem(const FileOutcome& outcome) {
  switch (outcome.problem) {
    case FileProblem::None: return "was read or written";
    case FileProblem::NotRegularFile:
      // With no type recorded, the errno decides. An outcome built from
      // ProblemOfWriteError(EISDIR) has type 0 and error EISDIR, so it reads "is a folder"; type 0
      // with any other error reads "is not a regular file".
      return TypeWords(outcome.type != 0 ? outcome.type : (outcome.error == EISDIR ? S_IFDIR : 0));
    case FileProblem::TooLarge: return "is larger than 1 MiB";
    case FileProblem::Unreadable: return "cannot be read: no read permission";
    case FileProblem::ReadOnly: return "cannot be written: no write permission";
    case FileProblem::Immutable: return "is marked immutable (chattr +i): nobody may change it";
    case FileProblem::AppendOnly: return "is marked append-only (chattr +a): it may only grow at its end";
    case FileProblem::WouldBeTooLarge:
      return "would grow to " + std::to_string(outcome.size) +
             " bytes, more than the 1 MiB (1048576 bytes) that Quorvale reads back; it is left as it was";
    // Only the errno tells a used-up quota (EDQUOT) from a full disk, so an outcome built by hand
    // must carry it.
    case FileProblem::DiskFull:
      return outcome.error == EDQUOT ? "cannot be written: the disk quota is used up"
                                     : "cannot be written: the disk is full";
    case FileProblem::FolderNotWritable: return "cannot be created: its folder cannot be written";
    case FileProblem::NoFolder: return "cannot be created: its folder does not exist";
    case FileProblem::DanglingLink: return "is a symbolic link that leads to no file";
    case FileProblem::ForeignLink:
      return "is a symbolic link of another user or to another user's file";
    case FileProblem::LinkLoop: return "is reached through symbolic links that loop or are too many";
    case FileProblem::IsLink: return "is a symbolic link";
    case FileProblem::OtherOwner: return "belongs to another user";
    case FileProblem::ReadOnlyFileSystem: return "lies on a read-only file system";
    case FileProblem::NameTooLong: return "has a path or name that is too long";
    case FileProblem::IoError: return "cannot be read or written: " + ErrorWords(outcome.error);
  }
  // Reached only for a value outside the enumeration.
  return "cannot be read or written";
}
