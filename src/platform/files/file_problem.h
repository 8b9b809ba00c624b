// Why a file could not be read or written, in words a user can act on.
// Every whole-file helper of the layer answers with a FileOutcome; the
// settings and quorvale-cli turn it into their messages.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

enum class FileProblem {
  None,
  NotRegularFile,      // a folder, FIFO, device or socket stands at the path
  TooLarge,            // larger than the layer reads (kLargestReadableFile)
  Unreadable,          // no permission to read it
  ReadOnly,            // no permission to write it (its owner's write bit is clear, or not ours)
  Immutable,           // marked immutable (chattr +i): nobody may change it
  AppendOnly,          // marked append-only (chattr +a): it may only grow
  WouldBeTooLarge,     // the new text is larger than the layer reads back (`size` says how large)
  DiskFull,            // no space or no quota left
  FolderNotWritable,   // a new file cannot be made in its folder
  NoFolder,            // its folder does not exist
  DanglingLink,        // a symbolic link that leads nowhere
  ForeignLink,         // a symbolic link of another user, or to another user's file
  LinkLoop,            // symbolic links that loop or are too many
  IsLink,              // a symbolic link where a file is to be written
  OtherOwner,          // a file of another user, which is never replaced
  ReadOnlyFileSystem,  // the file system is mounted read-only
  NameTooLong,         // the path or one of its names is too long
  IoError,             // anything else: `error` tells what the system said
};

struct FileOutcome {
  FileProblem problem = FileProblem::None;
  int error = 0;    // the errno that came with the problem (0 when none did)
  mode_t type = 0;  // NotRegularFile: the S_IFMT bits of what stands there
  std::size_t size = 0;  // WouldBeTooLarge: the bytes the file would have
  explicit operator bool() const { return problem == FileProblem::None; }
};

// A failed outcome; also sets errno to `error`, so callers that only test a
// bool still learn why.
FileOutcome FileFailure(FileProblem problem, int error, mode_t type = 0);

// The problem an errno of a failed create, write or flush stands for.
FileProblem ProblemOfWriteError(int error);
// The problem an errno of a failed open or read stands for.
FileProblem ProblemOfReadError(int error);

// What follows the file's name in a message, in plain ASCII and independent
// of the locale: "is a folder", "cannot be written: the disk is full", ...
std::string DescribeFileProblem(const FileOutcome& outcome);
