// Tells when a file may have changed on disk, through inotify on its folder:
// a save that replaces the file (a new file renamed over it, as editors and
// the program itself save) is seen as well as a write in place or a file
// made anew, each once it is whole (closed after writing, or renamed into
// place). What changed is for the caller to find out; the watch only says
// that something was done to the file's name.
#pragma once

#include <string>

class FileWatch {
 public:
  FileWatch() = default;
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Starts watching the file at path (its folder must exist); false when the
  // system gives no watch (then nothing is ever reported).
  bool Start(const std::string& path);
  void Stop();

  // Readable (poll) when something happened in the folder; -1 when not watching.
  int Descriptor() const { return fd_; }

  // Reads what happened without waiting; true when the file was written or
  // replaced since the last call.
  bool TakeChanges();

 private:
  int fd_ = -1;
  std::string name_;  // the file's name in its folder
};
