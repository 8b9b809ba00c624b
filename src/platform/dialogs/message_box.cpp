// Message boxes and beeps go to the device.
#include "platform/dialogs/message_box.h"

#include "platform/windows/device.h"

int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags) {
  return CurrentDevice().ShowMessageBox(owner, text, caption, flags);
}

bool MessageBeep(unsigned soundType) {
  CurrentDevice().Beep(soundType);
  return true;
}
