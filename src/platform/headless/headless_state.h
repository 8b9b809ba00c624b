// The headless device's state: one structure, shared by its source files only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_device.h"

struct ScheduledAction {
  std::int64_t atMs = 0;
  std::uint64_t order = 0;
  HeadlessAction action;
};

// The terminal side: file descriptors for signals, clock changes and keys.
struct HeadlessTerminal {
  bool started = false;
  int signalFd = -1;
  int clockFd = -1;
  bool keys = false;       // stdin is a terminal in raw mode
  bool restoreTerminal = false;
  int linesDrawn = 0;      // lines of the last picture, redrawn in place
  std::string lastLine;    // the last line printed on a pipe
};

struct HeadlessDevice::State {
  HeadlessOutput output = HeadlessOutput::kQuiet;
  std::vector<SeenItem> seen;
  std::vector<PresentedFrame> frames;
  bool keepFrames = true;
  std::vector<WindowHandle> windows;  // top-level windows, in creation order
  std::vector<ScheduledAction> schedule;
  std::uint64_t nextOrder = 0;
  std::map<std::string, std::deque<std::vector<DialogStep>>, std::less<>> scripts;
  std::map<WindowHandle, std::string> openDialogs;  // dialog -> template name
  std::deque<int> answers;
  HeadlessTerminal terminal;
};

// Terminal output and the real wait (headless_terminal.cpp).
void StartTerminal(HeadlessDevice::State& state);
void StopTerminal(HeadlessDevice::State& state);
void DrawOnTerminal(HeadlessDevice::State& state, WindowHandle window);
void PrintLine(HeadlessDevice::State& state, const std::string& line);
// Waits in ppoll for signals, clock changes and keys, at most `timeoutMs`
// (-1: no limit); appends what happened.
void WaitOnTerminal(HeadlessDevice::State& state, std::int64_t timeoutMs, std::vector<DeviceEvent>& events);
