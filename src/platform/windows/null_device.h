// The null device: what the layer uses while no backend is installed. It
// shows nothing and reads no input: windows and dialogs live only in the
// layer's records, a message box is answered with OK at once, help is never
// found, and waiting lets the time pass (virtual time at once) without any
// event, so a loop with no timer running ends instead of waiting forever.
// The command-line tool paints its pictures on it; the program and the tests
// install the device they want.
#pragma once

#include "platform/windows/device.h"

class NullDevice final : public Device {
 public:
  void WindowChanged(WindowHandle window, unsigned what) override;
  void PresentWindow(WindowHandle window, const Framebuffer& pixels) override;
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) override;
  void CloseDialog(WindowHandle dialog) override;
  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned flags) override;
  void Beep(unsigned soundType) override;
  bool ShowHelp(WindowHandle window, std::string_view helpFile, const std::string& document) override;
  void QuitHelp(WindowHandle window, std::string_view helpFile) override;
  bool WaitForEvents(std::int64_t timeoutMs, std::vector<DeviceEvent>& events) override;
};
