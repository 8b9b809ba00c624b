// The headless backend: a device without a display, for tests and for runs
// where no display is there.
//
// Implemented:
//   - windows as records: titles, visibility, placement, topmost;
//   - message boxes (answered IDOK unless a test queued other answers),
//     beeps, help shown and released;
//   - for a test that asks for it (HeadlessRecording), a record of what was
//     shown, in the order it happened: titles, message boxes (caption, text,
//     icon, owner), beeps, help, dialogs, notifications, and a copy of every
//     presented framebuffer. The program keeps none of it: a run of months
//     holds no more memory than a run of a day;
//   - user actions scheduled at moments of monotonic time (see
//     headless_driver.h): system-menu choices by command or text, restore by
//     double-click, minimise, drag, activation, setting the wall clock, the
//     end of the session, keys and the mouse for the window with the focus,
//     the user's sizing of a window; dialog scripts consumed when a dialog of their
//     template opens (without a script a dialog is confirmed as it stands:
//     Enter, except on a terminal, where the user works it);
//   - the virtual clock: waiting lets virtual time pass to the next timer or
//     scheduled action at once;
//   - on a terminal (HeadlessOutput::kTerminal), full screen through ncurses
//     (terminal_view.h, terminal_screen/terminal_screen.h): the icon in colour half-blocks
//     with its title, the restored page as its text, a key line (r page,
//     m icon, q quit, the system menu's mnemonics, Enter the menu), above
//     it the message lines (a reminder rings the bell and stands there,
//     nothing is ever written beneath the view); another top-level window
//     of the program shown as a page of its text, sized to the screen, its
//     keys sent to it as WM_KEYDOWN; dialogs drawn in a character grid and
//     used by the keyboard, message boxes that wait for their buttons, the
//     beep as the terminal's bell, the help document as scrollable text; the
//     terminal given back as it was on every way out;
//   - on a pipe (HeadlessOutput::kLines, also TERM=dumb): one line per title
//     change, message boxes printed, dialogs confirmed as they stand;
//   - in both: the signals that end a program -> WM_ENDSESSION, a change of
//     the system clock -> WM_TIMECHANGE, a watched descriptor -> its
//     message, waiting in ppoll with a time-out to the next timer.
// Left out: the mouse on a terminal (moving the icon, the task list: a note
//   on the terminal), sounds beyond the bell.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/device.h"
#include "platform/paint/framebuffer.h"
#include "platform/types.h"

// What a user would have seen or heard.
enum class SeenKind {
  kTitle,         // text: the window's new title
  kMessageBox,    // window: owner; text, caption; flags: the box's flags
  kBeep,          // flags: the sound type
  kHelp,          // text: the help file; caption: the document found (or empty)
  kHelpQuit,      // text: the help file
  kDialogOpened,  // text: the template's name; window: the dialog
  kDialogClosed,  // text: the template's name
  kNote,          // text: something the device did on its own (a fallback)
  kNotification,  // text: the summary; caption: the body
};

struct SeenItem {
  SeenKind kind = SeenKind::kNote;
  WindowHandle window = kNoWindow;
  std::string text;
  std::string caption;
  unsigned flags = 0;
  std::int64_t atMs = 0;  // monotonic time
};

struct PresentedFrame {
  WindowHandle window = kNoWindow;
  bool iconic = false;
  std::int64_t atMs = 0;  // monotonic time
  Framebuffer pixels;
};

// One step of a dialog script.
struct DialogStep {
  enum class Kind { kClick, kType, kChoose, kChooseText, kEnter, kEscape, kWait };
  Kind kind = Kind::kEnter;
  int control = 0;
  int index = -1;
  std::string text;
  std::int64_t waitMs = 0;
};

// A user action at a moment. `window` kNoWindow means the program's first
// top-level window at the time the action happens.
struct HeadlessAction {
  enum class Kind {
    kEvent,           // `event` as it stands
    kMenuText,        // choose the system-menu entry whose text is `text`
    kSetWallClock,    // set the wall clock to `calendarSeconds`, then WM_TIMECHANGE
    kEndSession,      // WM_ENDSESSION (wParam 1) to every top-level window
    kCall,            // `call` runs: the user does something outside the program
  };
  Kind kind = Kind::kEvent;
  DeviceEvent event;
  std::string text;
  std::int64_t calendarSeconds = 0;
  std::function<void()> call;
};

// What the device keeps of what it showed, for a test to read back.
enum class HeadlessRecording {
  kNothing,          // the program: nothing is kept
  kSeen,             // the record of SeenItems
  kSeenAndFrames,    // that, and a copy of every presented framebuffer
};

enum class HeadlessOutput {
  kQuiet,     // show nothing (tests)
  kTerminal,  // a terminal: the full-screen view, keys
  kLines,     // a pipe or file (or a dumb terminal): one line per title change
};

// The output for the program's standard output: kTerminal on a terminal
// that can be drawn on (TERM set and not "dumb"), kLines otherwise.
HeadlessOutput ChooseHeadlessOutput();

class HeadlessDevice : public Device {
 public:
  explicit HeadlessDevice(HeadlessOutput output = HeadlessOutput::kQuiet,
                          HeadlessRecording recording = HeadlessRecording::kNothing);
  ~HeadlessDevice() override;
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  // Device.
  Rect ScreenArea() override;
  void WindowChanged(WindowHandle window, unsigned what) override;
  void PresentWindow(WindowHandle window, const Framebuffer& pixels) override;
  void BeginMove(WindowHandle window) override;
  void ShowTaskList(WindowHandle window) override;
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) override;
  void DialogControlChanged(WindowHandle dialog, int control) override;
  void CloseDialog(WindowHandle dialog) override;
  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned flags) override;
  void Beep(unsigned soundType) override;
  bool Notify(std::string_view summary, std::string_view body) override;
  bool ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) override;
  void QuitHelp(WindowHandle window, std::string_view helpFile) override;
  void WatchDescriptor(int fd, std::uint32_t message) override;
  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override;

  // The record (empty unless recording was asked for).
  void Record(HeadlessRecording recording);
  const std::vector<SeenItem>& Seen() const;
  std::vector<SeenItem> Seen(SeenKind kind) const;
  // The titles in the order they were set (the first one at creation).
  std::vector<std::string> Titles() const;
  const std::vector<PresentedFrame>& Frames() const;
  // Frames are kept (true) or not, whatever else is recorded.
  void KeepFrames(bool keep);
  void ClearRecord();

  // Scheduling. Actions at the same moment happen in the order scheduled.
  void ScheduleAt(std::int64_t monotonicMs, HeadlessAction action);
  // A script for the next dialog of the template to open (scripts of one
  // template are used in the order added).
  void AddDialogScript(std::string_view templateName, std::vector<DialogStep> steps);
  // Answers for the next message boxes (IDOK when none is queued).
  void QueueMessageBoxAnswer(int answer);
  // Actions not yet performed.
  std::size_t PendingActions() const;

  // All of the device's state; defined in headless_state.h, for the
  // backend's own source files only.
  struct State;

 private:
  std::unique_ptr<State> state_;
};
