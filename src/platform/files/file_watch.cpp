#include "platform/files/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace {

// A file written (in place, or made anew) is done at IN_CLOSE_WRITE; a
// replacement arrives whole as IN_MOVED_TO. Earlier events (IN_CREATE,
// IN_MODIFY) would show a file half written.
constexpr std::uint32_t kChanges = IN_CLOSE_WRITE | IN_MOVED_TO;

}  // namespace

FileWatch::~FileWatch() { Stop(); }

bool FileWatch::Start(const std::string& path) {
  Stop();
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  if (inotify_add_watch(fd_, folder.c_str(), kChanges | IN_ONLYDIR) < 0) {
    Stop();
    return false;
  }
  return true;
}

void FileWatch::Stop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool FileWatch::TakeChanges() {
  if (fd_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      inotify_event event{};
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      // The queue overflowed: anything may have happened.
      if ((event.mask & IN_Q_OVERFLOW) != 0) changed = true;
      if (event.len > 0 && name_ == name) changed = true;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return changed;
}
