// The headless device facing the world: the full-screen view on a terminal,
// lines on a pipe, and the real wait for signals, clock changes and keys.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/headless/headless_state.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

namespace {

WindowHandle MainWindowOf(const HeadlessDevice::State& state) {
  return state.windows.empty() ? kNoWindow : state.windows.front();
}

// The page shown over the main view: the last top-level window after the
// main one that is shown restored.
WindowHandle PageWindowOf(const HeadlessDevice::State& state) {
  for (auto it = state.windows.rbegin(); it != state.windows.rend(); ++it) {
    if (*it == MainWindowOf(state)) break;
    if (IsWindowVisible(*it) && !IsIconic(*it)) return *it;
  }
  return kNoWindow;
}

// A page takes the screen's size (a cell of the system font a character);
// true when it was asked to.
bool FitPage(HeadlessTerminal& terminal, WindowHandle page, std::vector<DeviceEvent>& events) {
  Rect rect{};
  if (terminal.screen == nullptr || page == kNoWindow || !GetWindowRect(page, rect)) return false;
  const Point wanted = PageSizeFor(terminal.screen->Rows(), terminal.screen->Cols());
  if (rect.right - rect.left == wanted.x && rect.bottom - rect.top == wanted.y) return false;
  DeviceEvent event;
  event.kind = DeviceEventKind::kSizeTo;
  event.window = page;
  event.lParam = PackMessageLong(rect.left, rect.top);
  event.wParam = static_cast<MessageParam>(PackMessageLong(wanted.x, wanted.y));
  events.push_back(event);
  return true;
}

DeviceEvent Broadcast(std::uint32_t message, MessageParam wParam) {
  DeviceEvent event;
  event.kind = DeviceEventKind::kBroadcast;
  event.message = message;
  event.wParam = wParam;
  return event;
}

void Redraw(HeadlessTerminal& terminal, const HeadlessDevice::State& state) {
  if (terminal.screen == nullptr || !terminal.redraw) return;
  terminal.redraw = false;
  terminal.view.SetPage(PageWindowOf(state));
  terminal.screen->Show(
      terminal.view.Compose(terminal.screen->Rows(), terminal.screen->Cols(), MainWindowOf(state)));
}

// What the outside world did beyond keys: the session's end, a set clock, a
// new size, a terminal gone.
void TakeOutside(HeadlessTerminal& terminal, const OutsideEvents& seen, std::vector<DeviceEvent>& events) {
  for (int i = 0; i < seen.endSession; ++i) events.push_back(Broadcast(WM_ENDSESSION, 1));
  if (seen.clockSet) events.push_back(Broadcast(WM_TIMECHANGE, 0));
  if (seen.resized && terminal.screen != nullptr) {
    terminal.screen->Resized();
    terminal.redraw = true;
  }
  if (seen.inputClosed && !terminal.inputGone) {
    terminal.inputGone = true;
    events.push_back(Broadcast(WM_ENDSESSION, 1));
  }
}

int InputFd(const HeadlessTerminal& terminal) {
  return terminal.screen != nullptr && !terminal.inputGone ? terminal.screen->InputFd() : -1;
}

// Hands the keys typed so far to the view, up to the first that did
// something for the layer (so that the next key meets the layer's new
// state). Returns whether any key was taken.
bool TakeKeys(HeadlessDevice::State& state, std::vector<DeviceEvent>& events) {
  HeadlessTerminal& terminal = state.terminal;
  bool any = false;
  TerminalKey key;
  while (terminal.screen != nullptr && terminal.screen->ReadKey(key)) {
    any = true;
    terminal.redraw = true;
    if (key.IsChar(kKeyCtrlL)) {
      terminal.screen->RedrawAll();
      continue;
    }
    const std::size_t before = events.size();
    terminal.view.SetPage(PageWindowOf(state));
    terminal.view.HandleKey(key, MainWindowOf(state), events);
    if (events.size() > before) break;
  }
  return any;
}

}  // namespace

bool StartTerminal(HeadlessDevice::State& state) {
  HeadlessTerminal& terminal = state.terminal;
  if (!terminal.started) {
    terminal.started = true;
    terminal.wait.Start();
    if (state.output == HeadlessOutput::kTerminal) {
      terminal.screen = OpenTerminalScreen();
      if (terminal.screen == nullptr) {
        state.output = HeadlessOutput::kLines;
        if (const std::string problem = TerminalScreenProblem(); !problem.empty()) {
          std::fprintf(stderr, "quorvale: no terminal view (%s); showing changes line by line\n", problem.c_str());
        }
      }
    }
  }
  return terminal.screen != nullptr;
}

void StopTerminal(HeadlessDevice::State& state) {
  HeadlessTerminal& terminal = state.terminal;
  terminal.screen.reset();
  terminal.wait.Stop();
  terminal.started = false;
}

void TerminalChanged(HeadlessDevice::State& state) { state.terminal.redraw = true; }

DeviceEvent WatchedEvent(const HeadlessDevice::State& state) { return Broadcast(state.watchMessage, 0); }

void DrawTerminal(HeadlessDevice::State& state) { Redraw(state.terminal, state); }

void PrintLine(HeadlessDevice::State& state, const std::string& line) {
  HeadlessTerminal& terminal = state.terminal;
  if (line == terminal.lastLine) return;
  terminal.lastLine = line;
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int TerminalMessageBox(HeadlessDevice::State& state, std::string_view text, std::string_view caption,
                       unsigned flags) {
  HeadlessTerminal& terminal = state.terminal;
  TextMessageBox box(text, caption, flags);
  terminal.view.SetMessageBox(&box);
  terminal.redraw = true;
  int answer = 0;
  while (answer == 0 && terminal.screen != nullptr) {
    Redraw(terminal, state);
    TerminalKey key;
    while (answer == 0 && terminal.screen->ReadKey(key)) {
      terminal.redraw = true;
      if (key.IsChar(kKeyCtrlL)) terminal.screen->RedrawAll();
      answer = box.HandleKey(key);
    }
    if (answer != 0) break;
    const OutsideEvents seen = terminal.wait.Wait(-1, InputFd(terminal), -1);
    TakeOutside(terminal, seen, terminal.pending);
    // The session ends or the terminal is gone: nobody is left to answer.
    if (seen.endSession > 0 || seen.inputClosed) answer = box.QuietAnswer();
  }
  terminal.view.SetMessageBox(nullptr);
  terminal.redraw = true;
  return answer != 0 ? answer : box.QuietAnswer();
}

void WaitOnTerminal(HeadlessDevice::State& state, std::int64_t timeoutMs, std::vector<DeviceEvent>& events) {
  HeadlessTerminal& terminal = state.terminal;
  if (!terminal.pending.empty()) {
    events.insert(events.end(), terminal.pending.begin(), terminal.pending.end());
    terminal.pending.clear();
    return;
  }
  if (FitPage(terminal, PageWindowOf(state), events)) return;
  Redraw(terminal, state);
  // Keys typed while the program was busy are in ncurses' hands already.
  if (TakeKeys(state, events)) return;
  const OutsideEvents seen = terminal.wait.Wait(timeoutMs, InputFd(terminal), state.watchFd);
  TakeOutside(terminal, seen, events);
  if (seen.watched) events.push_back(WatchedEvent(state));
  if (seen.input) TakeKeys(state, events);
}
