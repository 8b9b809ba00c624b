// Signals, clock changes and input in one ppoll.
#include "platform/headless/headless_wait.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace {

// The signals whose default action ends the program and that others send
// (signal(7)); SIGKILL and SIGSTOP cannot be caught.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                  SIGPROF, SIGPIPE, SIGIO,     SIGPWR,  SIGXCPU, SIGXFSZ, SIGSTKFLT};

sigset_t WatchedSignals() {
  sigset_t mask;
  sigemptyset(&mask);
  for (const int signalNumber : kEndingSignals) sigaddset(&mask, signalNumber);
  for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) sigaddset(&mask, realTime);
  sigaddset(&mask, SIGWINCH);
  return mask;
}

// Arms the clock timer so that any setting of the system clock cancels it:
// an absolute expiry far in the future that never comes by itself.
void ArmClockTimer(int fd) {
  itimerspec far{};
  far.it_value.tv_sec = static_cast<std::time_t>(1) << 40;
  timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

}  // namespace

OutsideWait::~OutsideWait() { Stop(); }

void OutsideWait::Start() {
  if (started_) return;
  started_ = true;
  const sigset_t mask = WatchedSignals();
  sigprocmask(SIG_BLOCK, &mask, &previousMask_);
  signalFd_ = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
  clockFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (clockFd_ >= 0) ArmClockTimer(clockFd_);
}

void OutsideWait::Stop() {
  if (!started_) return;
  if (signalFd_ >= 0) {
    // Signals that came after the last wait are taken here: the program ends
    // anyway, and they must not strike once the mask is given back.
    signalfd_siginfo info{};
    while (read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
    close(signalFd_);
  }
  if (clockFd_ >= 0) close(clockFd_);
  signalFd_ = clockFd_ = -1;
  started_ = false;
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

OutsideEvents OutsideWait::Wait(std::int64_t timeoutMs, int inputFd, int watchFd) {
  OutsideEvents seen;
  pollfd fds[4] = {{signalFd_, POLLIN, 0}, {clockFd_, POLLIN, 0}, {inputFd, POLLIN, 0}, {watchFd, POLLIN, 0}};
  timespec limit{};
  limit.tv_sec = static_cast<std::time_t>(timeoutMs / 1000);
  limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (ppoll(fds, 4, timeoutMs < 0 ? nullptr : &limit, nullptr) <= 0) return seen;

  if ((fds[0].revents & POLLIN) != 0) {
    signalfd_siginfo info{};
    while (read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      if (info.ssi_signo == SIGWINCH) {
        seen.resized = true;
      } else {
        ++seen.endSession;
      }
    }
  }
  if ((fds[1].revents & POLLIN) != 0) {
    std::uint64_t expirations = 0;
    if (read(clockFd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED) seen.clockSet = true;
    ArmClockTimer(clockFd_);
  }
  seen.input = (fds[2].revents & POLLIN) != 0;
  seen.watched = (fds[3].revents & POLLIN) != 0;
  seen.inputClosed = !seen.input && (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return seen;
}
