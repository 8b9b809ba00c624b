// The headless device's state: one structure, shared by its source files only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_device.h"
#include "platform/headless/headless_wait.h"
#include "terminal_screen/terminal_screen.h"
#include "platform/headless/terminal_view.h"

struct ScheduledAction {
  std::int64_t atMs = 0;
  std::uint64_t order = 0;
  HeadlessAction action;
};

// The world outside: the real wait, and on a terminal the full-screen view.
struct HeadlessTerminal {
  bool started = false;
  OutsideWait wait;
  std::unique_ptr<TerminalScreen> screen;  // while the terminal is ours
  TerminalView view;
  bool redraw = true;                       // the screen shows something old
  bool inputGone = false;                   // the terminal hung up
  std::vector<DeviceEvent> pending;         // what came while a message box waited
  std::string lastLine;                     // the last line printed on a pipe
};

struct HeadlessDevice::State {
  // Notes what was shown, when a test asked for the record.
  void Saw(SeenItem item) {
    if (keepSeen) seen.push_back(std::move(item));
  }

  HeadlessOutput output = HeadlessOutput::kQuiet;
  std::vector<SeenItem> seen;
  std::vector<PresentedFrame> frames;
  bool keepSeen = false;
  bool keepFrames = false;
  std::vector<WindowHandle> windows;  // top-level windows, in creation order
  std::vector<ScheduledAction> schedule;
  std::uint64_t nextOrder = 0;
  std::map<std::string, std::deque<std::vector<DialogStep>>, std::less<>> scripts;
  std::map<WindowHandle, std::string> openDialogs;  // dialog -> template name
  std::deque<int> answers;
  int watchFd = -1;  // WatchDescriptor's
  std::uint32_t watchMessage = 0;
  HeadlessTerminal terminal;
};

// The outside world (headless_terminal.cpp): starting and stopping it, the
// real wait, and on a pipe the printed lines.
//
// Starts the wait and, for HeadlessOutput::kTerminal, the full-screen view;
// when the terminal cannot be worked the output becomes kLines. Returns
// whether the full-screen view runs.
bool StartTerminal(HeadlessDevice::State& state);
void StopTerminal(HeadlessDevice::State& state);
// The full-screen view must be drawn again.
void TerminalChanged(HeadlessDevice::State& state);
// Draws the full-screen view now, if it runs and shows something old.
void DrawTerminal(HeadlessDevice::State& state);
// On a pipe: a line (a title, a message box), not repeated.
void PrintLine(HeadlessDevice::State& state, const std::string& line);
// A message box on the full-screen view, waiting for its answer.
int TerminalMessageBox(HeadlessDevice::State& state, std::string_view text, std::string_view caption,
                       unsigned flags);
// The event a readable watched descriptor gives.
DeviceEvent WatchedEvent(const HeadlessDevice::State& state);
// Waits for signals, clock changes, the watched descriptor and keys, at most `timeoutMs` (-1: no
// limit); appends what happened.
void WaitOnTerminal(HeadlessDevice::State& state, std::int64_t timeoutMs, std::vector<DeviceEvent>& events);
