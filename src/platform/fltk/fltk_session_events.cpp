// Events of the system rather than the user: a change of the system clock
// (a timerfd that the kernel cancels when the clock is set) and the end of
// the session (SIGTERM or SIGHUP read from a signalfd). Both are watched by
// FLTK's own wait, so the program sleeps until something happens.
#include <FL/Fl.H>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/fltk/fltk_state.h"
#include "platform/windows/messages.h"

namespace {

// Arms the timer at the far end of time; setting the clock cancels it.
void ArmClockWatch(int fd) {
  itimerspec far{};
  far.it_value.tv_sec = static_cast<time_t>(INT64_C(1) << 40);
  timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void OnClockSet(int fd, void*) {
  std::uint64_t expirations = 0;
  const ssize_t got = read(fd, &expirations, sizeof expirations);
  if (got < 0 && errno == ECANCELED) {
    Report(UserEvent(DeviceEventKind::kBroadcast, kNoWindow, WM_TIMECHANGE, 0, 0));
  }
  ArmClockWatch(fd);
}

void OnSignal(int fd, void*) {
  signalfd_siginfo info{};
  while (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    // wParam 1: the session really ends.
    Fltk().sessionEnding = true;
    Report(UserEvent(DeviceEventKind::kBroadcast, kNoWindow, WM_ENDSESSION, 1, 0));
  }
}

void OnWatched(int, void*) {
  Report(UserEvent(DeviceEventKind::kBroadcast, kNoWindow, Fltk().watchMessage, 0, 0));
}

}  // namespace

void WatchProgramDescriptor(int fd, std::uint32_t message) {
  FltkState& state = Fltk();
  if (state.watchFd >= 0) Fl::remove_fd(state.watchFd);
  state.watchFd = fd;
  state.watchMessage = message;
  if (fd >= 0) Fl::add_fd(fd, FL_READ, OnWatched);
}

void WatchSessionEvents() {
  FltkState& state = Fltk();
  state.timeChangeFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (state.timeChangeFd >= 0) {
    ArmClockWatch(state.timeChangeFd);
    Fl::add_fd(state.timeChangeFd, FL_READ, OnClockSet);
  }

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // Blocked, the signals wait in the descriptor instead of ending the program.
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) == 0) {
    state.signalFd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (state.signalFd >= 0) Fl::add_fd(state.signalFd, FL_READ, OnSignal);
  }
}
