// The real wait of the headless backend (on a terminal or a pipe): signals,
// a change of the system clock and input, read as file descriptors in one
// ppoll with a time-out, so that nothing is missed between two waits.
//   - SIGTERM, SIGHUP and SIGINT end the session;
//   - SIGWINCH says the terminal changed its size;
//   - a timerfd armed with TFD_TIMER_CANCEL_ON_SET says the clock was set.
// The signals are blocked for the whole process while the wait is started,
// so that they arrive here rather than end the program.
#pragma once

#include <cstdint>

struct OutsideEvents {
  int endSession = 0;      // SIGTERM, SIGHUP or SIGINT received (how many)
  bool resized = false;    // SIGWINCH
  bool clockSet = false;   // the system clock was set
  bool input = false;      // the input descriptor has something to read
  bool inputClosed = false;  // the input descriptor hung up with nothing left to read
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

  // Waits at most `timeoutMs` (-1: no limit) for a signal, a clock change or
  // input on `inputFd` (-1: none), and reports what came.
  OutsideEvents Wait(std::int64_t timeoutMs, int inputFd);

 private:
  bool started_ = false;
  int signalFd_ = -1;
  int clockFd_ = -1;
};
