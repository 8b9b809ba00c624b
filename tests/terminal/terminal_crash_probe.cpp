// A small program on the terminal's full-screen view whose dialog procedure
// throws when its button is pressed: the terminal test checks that the
// terminal comes back as it was even then.
#include <stdexcept>

#include "platform/dialogs/dialog.h"
#include "platform/headless/headless_device.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"

namespace {

constexpr DialogControl kControls[] = {
    {kFixedItem, ControlKind::kStaticText, "Press Enter to fail", 8, 8, 80, 8, 0, ""},
    {IDOK, ControlKind::kDefaultPushButton, "Fail", 30, 24, 40, 14, kGroupStart | kTabStop, ""},
};
constexpr DialogTemplate kTemplate{"Probe", 0, 0, 100, 50, "", kDialogPopup | kDialogFrame, "Probe", kControls};

bool FailingProc(WindowHandle, std::uint32_t message, MessageParam wParam, MessageLong) {
  if (message == WM_COMMAND && wParam == IDOK) throw std::runtime_error("the dialog procedure failed");
  return message == WM_INITDIALOG;
}

MessageResult ProbeWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int main() {
  HeadlessDevice device(ChooseHeadlessOutput());
  SetDevice(&device);
  RegisterClass(WindowClass{"Probe", 0, ProbeWindowProc, 1});
  const WindowHandle window =
      CreateWindow("Probe", "Probe", WS_MINIMIZE | WS_VISIBLE | WS_SYSMENU, 0, 0, 100, 100, kNoWindow, 1);
  AddDialogTemplate(&kTemplate);
  DialogBox(1, "Probe", window, FailingProc);
  SetDevice(nullptr);
  return 0;
}
