// The device in use; a quiet headless device until the program picks one.
#include "platform/device.h"

#include "platform/headless/headless_device.h"

namespace {

Device* installed = nullptr;

}  // namespace

void SetDevice(Device* device) { installed = device; }

Device& CurrentDevice() {
  if (installed == nullptr) {
    static HeadlessDevice quiet;
    return quiet;
  }
  return *installed;
}
