// The desktop device: the Device interface over FLTK, the wait for events,
// the X events the backend watches itself and the activation of the
// program's windows.
#include "platform/fltk/fltk_device.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "fltk_help/fltk_help_window.h"
#include "platform/fltk/fltk_state.h"
#include "platform/fltk/fltk_windows.h"
#include "platform/fltk/icon_scale.h"
#include "platform/windows/window.h"

namespace {

FltkState* current = nullptr;
XErrorHandler previousErrorHandler = nullptr;

// X errors end the program (Xlib's default), except those of requests about
// the window manager's windows, which may change or go at any moment.
int OnXError(Display* display, XErrorEvent* error) {
  if (ToleratedXError(error->serial)) return 0;
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// The X window with the input focus, as the program's window it belongs to.
WindowHandle FocusedWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus == None || focus == PointerRoot ? kNoWindow : WindowOfXid(focus);
}

// Seen before FLTK handles an event: every FocusIn or FocusOut on one of the
// program's windows marks the focus for reading (FLTK handles the event as
// usual); the icon's catcher and frame are the icon view's.
int WatchXEvents(void* event, void*) {
  if (current == nullptr) return 0;
  const int type = static_cast<XEvent*>(event)->type;
  if (type == FocusIn || type == FocusOut) current->focusMoved = true;
  return HandleIconXEvent(event) ? 1 : 0;
}

// The screen's density as the desktop declares it (Xft.dpi in the X
// server's resources, as they stood when the display was opened).
std::optional<double> ScreenDotsPerInch() {
  const char* resources = XResourceManagerString(fl_display);
  return resources == nullptr ? std::nullopt : XftDpiOf(resources);
}

// Reports real activation changes only: the focus is read from the server
// after the events were handled, so the grab of an open menu (which moves no
// focus) and a focus that comes back to the same window report nothing. The
// read is a round trip, so it is made only after a focus event arrived.
void NoticeActivation() {
  FltkState& state = Fltk();
  if (!state.focusMoved) return;
  state.focusMoved = false;
  const WindowHandle focused = FocusedWindow();
  if (focused == state.focusSeen) return;
  if (state.focusSeen != kNoWindow) {
    Report(UserEvent(DeviceEventKind::kActivate, state.focusSeen, 0, WA_INACTIVE));
  }
  if (focused != kNoWindow) {
    Report(UserEvent(DeviceEventKind::kActivate, focused, 0, WA_ACTIVE));
  }
  state.focusSeen = focused;
}

class FltkDevice final : public Device {
 public:
  FltkDevice() {
    current = &state_;
    state_.iconScale = ChooseIconScale(0, ScreenDotsPerInch());
    previousErrorHandler = XSetErrorHandler(OnXError);
    Fl::add_system_handler(WatchXEvents, nullptr);
    InstallDialogKeys();
  }
  ~FltkDevice() override {
    RemoveDialogKeys();
    Fl::remove_system_handler(WatchXEvents);
    Fl::grab(nullptr);
    // The windows go while the display is still open.
    ClosePanel();
    state_.taskList.reset();
    state_.dialogs.clear();
    for (auto& [handle, view] : state_.windows) HideIcon(*view);
    state_.windows.clear();
    CloseFltkHelpWindow();
    if (state_.watchFd >= 0) Fl::remove_fd(state_.watchFd);
    for (int* fd : {&state_.timeChangeFd, &state_.signalFd}) {
      if (*fd < 0) continue;
      Fl::remove_fd(*fd);
      close(*fd);
      *fd = -1;
    }
    if (state_.log != nullptr) std::fclose(state_.log);
    Fl::flush();
    XSync(fl_display, False);  // errors of the last requests still find the handler
    XSetErrorHandler(previousErrorHandler);
    current = nullptr;
  }
  FltkDevice(const FltkDevice&) = delete;
  FltkDevice& operator=(const FltkDevice&) = delete;

  // The first monitor's work area.
  Rect ScreenArea() override { return Screens().front(); }

  void WindowChanged(WindowHandle window, unsigned what) override { SyncWindowView(window, what); }
  void PresentWindow(WindowHandle window, const Framebuffer& pixels) override { PresentPixels(window, pixels); }
  void SetIconScale(int scale) override { RescaleViews(ChooseIconScale(scale, ScreenDotsPerInch())); }
  void BeginMove(WindowHandle window) override { BeginMoveSession(window); }
  void ShowTaskList(WindowHandle window) override { ::ShowTaskList(window); }
  bool CanShowTaskList() override { return TaskListOffered(); }

  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) override {
    OpenDialogView(dialog, dialogTemplate, owner);
  }
  void DialogControlChanged(WindowHandle dialog, int control) override { SyncDialogControl(dialog, control); }
  void CloseDialog(WindowHandle dialog) override { CloseDialogView(dialog); }

  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned flags) override {
    return ShowFltkMessageBox(owner, text, caption, flags);
  }
  void Beep(unsigned soundType) override { FltkBeep(soundType); }
  bool Notify(std::string_view summary, std::string_view body) override {
    return ShowDesktopNotification(summary, body);
  }

  bool ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) override {
    (void)window, (void)helpFile;
    return ShowHelpDocument(document);
  }
  void QuitHelp(WindowHandle window, std::string_view helpFile) override {
    (void)window, (void)helpFile;
    QuitHelpDocument();
  }

  void WatchDescriptor(int fd, std::uint32_t message) override { WatchProgramDescriptor(fd, message); }

  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override {
    FltkState& state = Fltk();
    FlushPanel();
    if (state.pending.empty()) {
      // Fl::wait returns after handling what arrived, or at the time-out.
      Fl::wait(timeoutMs < 0 ? 1e9 : static_cast<double>(timeoutMs) / 1000.0);
    } else {
      Fl::check();
    }
    NoticeActivation();
    for (DeviceEvent& event : state.pending) events.push_back(std::move(event));
    state.pending.clear();
    return true;
  }

 private:
  FltkState state_;
};

}  // namespace

FltkState& Fltk() { return *current; }

void Report(const DeviceEvent& event) { Fltk().pending.push_back(event); }

bool Logging() { return Fltk().log != nullptr; }

void LogShown(std::string_view line) {
  std::FILE* log = Fltk().log;
  if (log == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), log);
  std::fputc('\n', log);
  std::fflush(log);
}

Device* CreateFltkDevice() {
  if (current != nullptr) return nullptr;  // one desktop device at a time
  if (fl_display == nullptr) {
    // Opened here rather than by FLTK, which ends the program when it cannot.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    fl_open_display(display);
    Fl::visual(FL_RGB);
  }
  // Windows FLTK makes itself (the help viewer) get a class of their own.
  Fl_Window::default_xclass("quorvale-help");
  auto* device = new FltkDevice();
  if (const char* path = std::getenv("QUORVALE_FLTK_LOG"); path != nullptr && *path != '\0') {
    Fltk().log = std::fopen(path, "a");
  }
  WatchSessionEvents();
  return device;
}
