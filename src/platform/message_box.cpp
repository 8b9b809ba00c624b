// Message boxes and beeps go to the device.
#include "platform/message_box.h"

#include "platform/device.h"

int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags) {
  return CurrentDevice().ShowMessageBox(owner, text, caption, flags);
}

bool MessageBeep(unsigned soundType) {
  CurrentDevice().Beep(soundType);
  return true;
}
