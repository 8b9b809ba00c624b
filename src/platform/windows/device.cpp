// The device in use: the null device until the program or a test installs one.
#include "platform/windows/device.h"

#include "platform/windows/null_device.h"

namespace {

Device* installed = nullptr;

}  // namespace

void SetDevice(Device* device) { installed = device; }

Device& CurrentDevice() {
  if (installed == nullptr) {
    static NullDevice nothing;
    return nothing;
  }
  return *installed;
}
