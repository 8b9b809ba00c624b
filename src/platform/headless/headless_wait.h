// The real wait of the headless backend (on a terminal or a pipe): signals,
// a change of the system clock and input, read as file descriptors in one
// ppoll with a time-out, so that nothing is missed between two waits.
//   - every signal whose default action ends a program and that comes from
//     outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
//     SIGPIPE, the real-time signals, ...) ends the session, so the program
//     ends in order and gives the terminal back; the faults of the program
//     itself (SIGSEGV, SIGABRT, ...) are the crash handler's
//     (terminal_screen.h);
//   - SIGWINCH says the terminal changed its size;
//   - a timerfd armed with TFD_TIMER_CANCEL_ON_SET says the clock was set.
// The signals are blocked for the whole process while the wait is started,
// so that they arrive here rather than end the program.
#pragma once

#include <signal.h>

#include <cstdint>

struct OutsideEvents {
  int endSession = 0;      // signals received that end the session (how many)
  bool resized = false;    // SIGWINCH
  bool clockSet = false;   // the system clock was set
  bool input = false;      // the input descriptor has something to read
  bool inputClosed = false;  // the input descriptor hung up with nothing left to read
  bool watched = false;    // the watched descriptor has something to read
};

class OutsideWait {
 public:
  OutsideWait() = default;
  ~OutsideWait();
  OutsideWait(const OutsideWait&) = delete;
  OutsideWait& operator=(const OutsideWait&) = delete;

  // Blocks the signals and opens the descriptors; idempotent.
  void Start();
  void Stop();
  bool Started() const { return started_; }

  // Waits at most `timeoutMs` (-1: no limit) for a signal, a clock change,
  // input on `inputFd` or something to read on `watchFd` (-1: none), and
  // reports what came.
  OutsideEvents Wait(std::int64_t timeoutMs, int inputFd, int watchFd);

 private:
  bool started_ = false;
  sigset_t previousMask_{};  // the signal mask before Start
  int signalFd_ = -1;
  int clockFd_ = -1;
};
