// The headless device: records, scheduled actions, dialog scripts, and
// waiting in virtual or real time.
#include "platform/headless/headless_device.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/files/clock.h"
#include "platform/dialogs/dialog.h"
#include "platform/headless/headless_state.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/messages.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

// Walks the windows in the order WindowChanged added them and skips any that IsWindow no longer
// accepts; kNoWindow when none is left.
WindowHandle FirstWindow(const HeadlessDevice::State& state) {
  for (const WindowHandle window : state.windows) {
    if (IsWindow(window)) return window;
  }
  return kNoWindow;
}

// Moves every action due by `nowMs` out of the schedule and leaves the rest. The due ones are
// sorted by time and then by scheduling order, so actions C at 90, B at 100 (order 3) and A at 100
// (order 5) come out as C, B, A.
std::vector<ScheduledAction> TakeDueActions(HeadlessDevice::State& state, std::int64_t nowMs) {
  std::vector<ScheduledAction> due;
  std::vector<ScheduledAction> later;
  for (ScheduledAction& scheduled : state.schedule) {
    (scheduled.atMs <= nowMs ? due : later).push_back(std::move(scheduled));
  }
  state.schedule = std::move(later);
  std::sort(due.begin(), due.end(), [](const ScheduledAction& a, const ScheduledAction& b) {
    return a.atMs != b.atMs ? a.atMs < b.atMs : a.order < b.order;
  });
  return due;
}

// -1 when nothing is scheduled, otherwise the earliest atMs; WaitForEvents uses this to bound its
// wait.
std::int64_t NextActionTime(const HeadlessDevice::State& state) {
  std::int64_t next = -1;
  for (const ScheduledAction& scheduled : state.schedule) {
    if (next < 0 || scheduled.atMs < next) next = scheduled.atMs;
  }
  return next;
}

// Records something the device did on its own, with no window, such as a fallback Enter or a menu
// entry that was not found.
void Note(HeadlessDevice::State& state, std::string text) {
  state.seen.push_back(SeenItem{SeenKind::kNote, kNoWindow, std::move(text), {}, 0,
                                ReadMonotonicMilliseconds()});
}

// Turns an action into the events the layer takes.
void Perform(HeadlessDevice::State& state, const HeadlessAction& action, std::vector<DeviceEvent>& events) {
  switch (action.kind) {
    case HeadlessAction::Kind::kEvent: {
      DeviceEvent event = action.event;
      // Event kinds from kClickControl on are dialog events, the same split CloseDialog filters
      // by. Dialog events and broadcasts keep kNoWindow, while any other event without a window
      // goes to the first live window.
      const bool forDialog = event.kind >= DeviceEventKind::kClickControl;
      if (event.window == kNoWindow && !forDialog && event.kind != DeviceEventKind::kBroadcast) {
        event.window = FirstWindow(state);
      }
      events.push_back(std::move(event));
      break;
    }
    case HeadlessAction::Kind::kMenuText: {
      const WindowHandle window = action.event.window != kNoWindow ? action.event.window : FirstWindow(state);
      const MenuHandle menu = GetSystemMenu(window, false);
      const int position = FindMenuEntry(menu, action.text);
      // An unknown entry text produces no event, only a note in the record.
      if (position < 0) {
        Note(state, "no system-menu entry \"" + action.text + "\"");
        break;
      }
      DeviceEvent event;
      event.kind = DeviceEventKind::kSystemCommand;
      event.window = window;
      // The event carries the entry's command ID in wParam, as a system-menu choice does.
      event.wParam = GetMenuItemID(menu, position);
      events.push_back(event);
      break;
    }
    case HeadlessAction::Kind::kSetWallClock: {
      // Calendar time is set only on the virtual clock; on real time only the WM_TIMECHANGE
      // broadcast goes out.
      if (ClockIsVirtual()) SetVirtualCalendarTime(action.calendarSeconds);
      DeviceEvent event;
      event.kind = DeviceEventKind::kBroadcast;
      event.message = WM_TIMECHANGE;
      events.push_back(event);
      break;
    }
    case HeadlessAction::Kind::kEndSession: {
      DeviceEvent event;
      event.kind = DeviceEventKind::kBroadcast;
      event.message = WM_ENDSESSION;
      event.wParam = 1;
      events.push_back(event);
      break;
    }
  }
}

DeviceEvent DialogEvent(WindowHandle dialog, const DialogStep& step) {
  DeviceEvent event;
  event.window = dialog;
  event.control = step.control;
  event.index = step.index;
  event.text = step.text;
  switch (step.kind) {
    case DialogStep::Kind::kClick: event.kind = DeviceEventKind::kClickControl; break;
    case DialogStep::Kind::kType: event.kind = DeviceEventKind::kTypeText; break;
    // kChoose picks by index, so its text is cleared; kChooseText picks by text, so its index
    // becomes -1.
    case DialogStep::Kind::kChoose:
      event.kind = DeviceEventKind::kChooseEntry;
      event.text.clear();
      break;
    case DialogStep::Kind::kChooseText:
      event.kind = DeviceEventKind::kChooseEntry;
      event.index = -1;
      break;
    case DialogStep::Kind::kEnter: event.kind = DeviceEventKind::kPressEnter; break;
    // OpenDialog turns kWait steps into delays and never passes one here, so the kWait label only
    // completes the switch.
    case DialogStep::Kind::kEscape:
    case DialogStep::Kind::kWait: event.kind = DeviceEventKind::kPressEscape; break;
  }
  return event;
}

// A scheduled Enter that fires only while the dialog is still open.
constexpr int kFallbackEnter = -2;

}  // namespace

HeadlessOutput ChooseHeadlessOutput() {
  const char* term = std::getenv("TERM");
  // kTerminal needs both a terminal on standard output and a TERM that is set, not empty and not
  // "dumb"; any other case prints lines.
  const bool drawable = term != nullptr && term[0] != '\0' && std::string_view(term) != "dumb";
  return isatty(STDOUT_FILENO) != 0 && drawable ? HeadlessOutput::kTerminal : HeadlessOutput::kLines;
}

HeadlessDevice::HeadlessDevice(HeadlessOutput output) : state_(std::make_unique<State>()) {
  state_->output = output;
}

HeadlessDevice::~HeadlessDevice() { StopTerminal(*state_); }

// A fixed 1024 x 768 screen, whatever terminal or pipe the output goes to.
Rect HeadlessDevice::ScreenArea() { return Rect{0, 0, 1024, 768}; }

void HeadlessDevice::WindowChanged(WindowHandle window, unsigned what) {
  State& state = *state_;
  if ((what & kWindowCreated) != 0) state.windows.push_back(window);
  // A destroyed window leaves the list and returns early, so no title is recorded and nothing is
  // redrawn for it.
  if ((what & kWindowDestroyed) != 0) {
    std::erase(state.windows, window);
    return;
  }
  if (state.output == HeadlessOutput::kTerminal) StartTerminal(state);
  if ((what & (kWindowCreated | kWindowTitled)) != 0) {
    const std::string title(WindowText(window));
    // A retitle is recorded even when the new title is empty, but a creation only when it has a
    // title. A window created untitled therefore adds nothing here.
    if ((what & kWindowTitled) != 0 || !title.empty()) {
      state.seen.push_back(SeenItem{SeenKind::kTitle, window, title, {}, 0, ReadMonotonicMilliseconds()});
      if (state.output == HeadlessOutput::kLines) PrintLine(state, Cp1252ToUtf8(title));
    }
  }
  if (state.output == HeadlessOutput::kTerminal) TerminalChanged(state);
}

void HeadlessDevice::PresentWindow(WindowHandle window, const Framebuffer& pixels) {
  State& state = *state_;
  // Copies the framebuffer only when frames are kept; otherwise only the terminal view is
  // refreshed.
  if (state.keepFrames) {
    state.frames.push_back(PresentedFrame{window, IsIconic(window), ReadMonotonicMilliseconds(), pixels});
  }
  if (state.output == HeadlessOutput::kTerminal) TerminalChanged(state);
}

void HeadlessDevice::BeginMove(WindowHandle window) {
  (void)window;
  if (state_->output == HeadlessOutput::kTerminal) {
    state_->terminal.view.SetMessage("On a terminal the icon stays where it is");
    TerminalChanged(*state_);
  }
}

void HeadlessDevice::ShowTaskList(WindowHandle window) {
  (void)window;
  if (state_->output == HeadlessOutput::kTerminal) {
    state_->terminal.view.SetMessage("A terminal has no task list");
    TerminalChanged(*state_);
  }
}

void HeadlessDevice::OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate,
                                WindowHandle owner) {
  State& state = *state_;
  const std::string name(dialogTemplate.name);
  state.openDialogs[dialog] = name;
  state.seen.push_back(SeenItem{SeenKind::kDialogOpened, dialog, name, {}, 0, ReadMonotonicMilliseconds()});
  (void)owner;

  std::vector<DialogStep> steps;
  auto it = state.scripts.find(name);
  // Scripts are taken per template name, oldest first, and each is used once. Without one, a
  // terminal lets the user work the dialog. If the terminal cannot start, or on line output, the
  // dialog is announced as confirmed.
  if (it != state.scripts.end() && !it->second.empty()) {
    steps = std::move(it->second.front());
    it->second.pop_front();
  } else if (state.output == HeadlessOutput::kTerminal && StartTerminal(state)) {
    // The user works the dialog on the terminal.
    state.terminal.view.OpenDialog(dialog, dialogTemplate);
    TerminalChanged(state);
    return;
  } else if (state.output != HeadlessOutput::kQuiet) {
    PrintLine(state, "Dialog " + name + ": confirmed as it stands");
  }
  // Steps are timed from now, and each kWait pushes the later steps back. For example, Type, Wait
  // 500, Click schedules Type at now, Click at now + 500 and the fallback at now + 501.
  std::int64_t at = ReadMonotonicMilliseconds();
  for (const DialogStep& step : steps) {
    if (step.kind == DialogStep::Kind::kWait) {
      at += std::max<std::int64_t>(0, step.waitMs);
      continue;
    }
    HeadlessAction action;
    action.event = DialogEvent(dialog, step);
    ScheduleAt(at, std::move(action));
  }
  // A dialog its script left open (or one without a script) is confirmed
  // with Enter once everything before has been handled.
  HeadlessAction fallback;
  fallback.event.kind = DeviceEventKind::kPressEnter;
  fallback.event.window = dialog;
  fallback.event.control = kFallbackEnter;
  // With steps, the fallback is one millisecond later, so it is taken in a later WaitForEvents
  // than the last step, after the layer has handled that step and possibly closed the dialog.
  ScheduleAt(steps.empty() ? at : at + 1, std::move(fallback));
}

void HeadlessDevice::CloseDialog(WindowHandle dialog) {
  State& state = *state_;
  const auto it = state.openDialogs.find(dialog);
  // A dialog not opened through OpenDialog, or already closed, is ignored.
  if (it == state.openDialogs.end()) return;
  state.seen.push_back(
      SeenItem{SeenKind::kDialogClosed, dialog, it->second, {}, 0, ReadMonotonicMilliseconds()});
  state.openDialogs.erase(it);
  if (state.terminal.view.DialogShown(dialog)) {
    state.terminal.view.CloseDialog(dialog);
    TerminalChanged(state);
  }
  // Drops the dialog events still pending for this dialog, so none of them is delivered after the
  // close.
  std::erase_if(state.schedule, [dialog](const ScheduledAction& scheduled) {
    return scheduled.action.kind == HeadlessAction::Kind::kEvent &&
           scheduled.action.event.kind >= DeviceEventKind::kClickControl &&
           scheduled.action.event.window == dialog;
  });
}

void HeadlessDevice::DialogControlChanged(WindowHandle dialog, int control) {
  State& state = *state_;
  // Only a dialog drawn on the terminal view needs redrawing.
  if (!state.terminal.view.DialogShown(dialog)) return;
  state.terminal.view.DialogControlChanged(dialog, control);
  TerminalChanged(state);
}

int HeadlessDevice::ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                   unsigned flags) {
  State& state = *state_;
  state.seen.push_back(SeenItem{SeenKind::kMessageBox, owner, std::string(text), std::string(caption), flags,
                                ReadMonotonicMilliseconds()});
  // The box waits on the terminal only when no answers are queued, the output is a terminal, the
  // clock is real and the terminal starts.
  if (state.answers.empty() && state.output == HeadlessOutput::kTerminal && !ClockIsVirtual() &&
      StartTerminal(state)) {
    return TerminalMessageBox(state, text, caption, flags);
  }
  if (state.output == HeadlessOutput::kLines) {
    std::string shown(text);
    // Carriage returns become line breaks, so each line of the message is printed on a line of its
    // own.
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    PrintLine(state, "[" + Cp1252ToUtf8(caption) + "] " + Cp1252ToUtf8(shown));
  }
  // Queued answers are used first in, first out; once they run out, every box returns IDOK.
  if (state.answers.empty()) return IDOK;
  const int answer = state.answers.front();
  state.answers.pop_front();
  return answer;
}

void HeadlessDevice::Beep(unsigned soundType) {
  State& state = *state_;
  state.seen.push_back(SeenItem{SeenKind::kBeep, kNoWindow, {}, {}, soundType, ReadMonotonicMilliseconds()});
  // The bell rings only on a terminal that starts; on every output the beep is recorded.
  if (state.output == HeadlessOutput::kTerminal && StartTerminal(state)) state.terminal.screen->Bell();
}

bool HeadlessDevice::Notify(std::string_view summary, std::string_view body) {
  State& state = *state_;
  state.seen.push_back(SeenItem{SeenKind::kNotification, kNoWindow, std::string(summary), std::string(body), 0,
                                ReadMonotonicMilliseconds()});
  // Every path returns true, so a notification is never reported as failed.
  if (state.output == HeadlessOutput::kQuiet) return true;
  const std::string line = Cp1252ToUtf8(summary) + ": " + Cp1252ToUtf8(body);
  // On a terminal the bell and the view's message line: anything written
  // beneath the full-screen view would scroll it.
  if (state.output == HeadlessOutput::kTerminal && StartTerminal(state)) {
    state.terminal.screen->Bell();
    state.terminal.view.SetMessage(line);
    TerminalChanged(state);
    return true;
  }
  PrintLine(state, line);
  return true;
}

bool HeadlessDevice::ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) {
  State& state = *state_;
  state.seen.push_back(SeenItem{SeenKind::kHelp, window, std::string(helpFile), document, 0,
                                ReadMonotonicMilliseconds()});
  if (state.output == HeadlessOutput::kTerminal && StartTerminal(state)) {
    TerminalChanged(state);
    // With no document found, the terminal shows a message line and the call returns false.
    if (document.empty()) {
      state.terminal.view.SetMessage("Help: no document for " + std::string(helpFile));
      return false;
    }
    const bool shown = state.terminal.view.ShowHelp(document);
    // Which file is shown, as the message line says.
    if (shown) state.terminal.view.SetMessage("Help: " + document);
    return shown;
  }
  if (state.output != HeadlessOutput::kQuiet) {
    PrintLine(state, document.empty() ? "Help: no document for " + std::string(helpFile)
                                      : "Help: " + document);
  }
  // Outside the terminal, success just means a document was found.
  return !document.empty();
}

void HeadlessDevice::QuitHelp(WindowHandle window, std::string_view helpFile) {
  state_->seen.push_back(SeenItem{SeenKind::kHelpQuit, window, std::string(helpFile), {}, 0,
                                  ReadMonotonicMilliseconds()});
  // Only help that the terminal view shows is taken down; the quit is recorded in every case.
  if (state_->terminal.view.HelpShown()) {
    state_->terminal.view.QuitHelp();
    TerminalChanged(*state_);
  }
}

bool HeadlessDevice::WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) {
  State& state = *state_;
  const std::int64_t now = ReadMonotonicMilliseconds();
  const std::int64_t next = NextActionTime(state);
  std::int64_t wait = timeoutMs;
  // The wait is the time-out cut to the next scheduled action, and never below 0. With a time-out
  // of -1 and an action 300 ms away, the wait is 300; with a time-out of 100, it is 100; with an
  // overdue action, it is 0; with nothing scheduled and -1, it stays -1.
  if (next >= 0) wait = wait < 0 ? std::max<std::int64_t>(0, next - now) : std::min(wait, std::max<std::int64_t>(0, next - now));

  if (ClockIsVirtual()) {
    // The virtual clock jumps by the whole wait, so the next action becomes due at once without
    // real sleeping.
    if (wait < 0) return false;  // nothing scheduled, no timer: nothing can ever come
    AdvanceVirtualClock(wait);
  } else if (state.output != HeadlessOutput::kQuiet) {
    StartTerminal(state);
    WaitOnTerminal(state, wait, events);
  } else {
    if (wait < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }

  // Due actions are judged by the clock after the wait, so everything that fell due while waiting
  // is taken in one batch.
  for (const ScheduledAction& scheduled : TakeDueActions(state, ReadMonotonicMilliseconds())) {
    const DeviceEvent& event = scheduled.action.event;
    if (event.control == kFallbackEnter) {
      // A fallback Enter whose dialog has closed is dropped; otherwise it is noted under the
      // dialog's template name and sent.
      if (!IsDialogOpen(event.window)) continue;
      Note(state, "dialog " + state.openDialogs[event.window] + " confirmed with Enter");
    }
    Perform(state, scheduled.action, events);
  }
  return true;
}

const std::vector<SeenItem>& HeadlessDevice::Seen() const { return state_->seen; }

// A filtered copy of the record, in the order the items happened.
std::vector<SeenItem> HeadlessDevice::Seen(SeenKind kind) const {
  std::vector<SeenItem> items;
  for (const SeenItem& item : state_->seen) {
    if (item.kind == kind) items.push_back(item);
  }
  return items;
}

std::vector<std::string> HeadlessDevice::Titles() const {
  std::vector<std::string> titles;
  for (const SeenItem& item : state_->seen) {
    if (item.kind == SeenKind::kTitle) titles.push_back(item.text);
  }
  return titles;
}

const std::vector<PresentedFrame>& HeadlessDevice::Frames() const { return state_->frames; }

void HeadlessDevice::KeepFrames(bool keep) { state_->keepFrames = keep; }

// Empties only the record; scheduled actions, dialog scripts and queued answers stay.
void HeadlessDevice::ClearRecord() {
  state_->seen.clear();
  state_->frames.clear();
}

void HeadlessDevice::ScheduleAt(std::int64_t monotonicMs, HeadlessAction action) {
  // nextOrder rises with every call, which gives TakeDueActions its tie-break for actions at the
  // same moment.
  state_->schedule.push_back(ScheduledAction{monotonicMs, state_->nextOrder++, std::move(action)});
}

void HeadlessDevice::AddDialogScript(std::string_view templateName, std::vector<DialogStep> steps) {
  // Each call adds one more script behind the earlier scripts for that template.
  state_->scripts[std::string(templateName)].push_back(std::move(steps));
}

void HeadlessDevice::QueueMessageBoxAnswer(int answer) { state_->answers.push_back(answer); }

// Counts fallback Enters too, so a dialog opened without a script still leaves one action pending.
std::size_t HeadlessDevice::PendingActions() const { return state_->schedule.size(); }
