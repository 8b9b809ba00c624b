// The null device: nothing shown, no input.
#include "platform/windows/null_device.h"

#include <chrono>
#include <thread>

#include "platform/files/clock.h"
#include "platform/windows/messages.h"

// Does nothing, since nothing is shown.
void NullDevice::WindowChanged(WindowHandle window, unsigned what) { (void)window, (void)what; }

void NullDevice::PresentWindow(WindowHandle window, const Framebuffer& pixels) { (void)window, (void)pixels; }

void NullDevice::OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) {
  (void)dialog, (void)dialogTemplate, (void)owner;
}

void NullDevice::CloseDialog(WindowHandle dialog) { (void)dialog; }

// Answers OK at once, so the caller takes its OK path.
int NullDevice::ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                               unsigned flags) {
  (void)owner, (void)text, (void)caption, (void)flags;
  return IDOK;
}

void NullDevice::Beep(unsigned soundType) { (void)soundType; }

// Help is never found.
bool NullDevice::ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) {
  (void)window, (void)helpFile, (void)document;
  return false;
}

void NullDevice::QuitHelp(WindowHandle window, std::string_view helpFile) { (void)window, (void)helpFile; }

// Never fills `events`. It returns false only for a negative time-out (no timer running);
// GetMessage then posts a quit with code 0 once nothing is queued or waiting to paint. Otherwise
// the time passes. For example, with a timer due in 250 ms, the virtual clock jumps 250 ms at
// once, or the thread sleeps that long. A time-out of 0 returns at once.
bool NullDevice::WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) {
  (void)events;
  if (timeoutMs < 0) return false;  // no input and no time-out: nothing can ever come
  if (ClockIsVirtual()) {
    AdvanceVirtualClock(timeoutMs);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  }
  return true;
}
