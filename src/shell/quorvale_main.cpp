// The program's entry point: chooses the backend and runs Quorvale. The
// command line is ignored; the settings file is the whole configuration.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/windows/device.h"
#include "platform/headless/headless_device.h"
#include "shell/start.h"

#ifdef QUORVALE_HAVE_FLTK
#include "platform/fltk/fltk_device.h"
#endif

namespace {

// The one instance of the program.
constexpr InstanceHandle kProgramInstance = 1;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The desktop when there is a display and it is not declined; otherwise the
// terminal's full-screen view or, on a pipe (or a dumb terminal), one line
// per title.
std::unique_ptr<Device> ChooseDevice() {
  const char* backend = std::getenv("QUORVALE_BACKEND");
  const bool headlessWanted = backend != nullptr && std::string_view(backend) == "headless";
#ifdef QUORVALE_HAVE_FLTK
  if (!headlessWanted && (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"))) {
    if (Device* desktop = CreateFltkDevice()) return std::unique_ptr<Device>(desktop);
  }
#else
  (void)headlessWanted;
  (void)EnvironmentSet;
#endif
  return std::make_unique<HeadlessDevice>(ChooseHeadlessOutput());
}

}  // namespace

int main() {
  std::unique_ptr<Device> device = ChooseDevice();
  SetDevice(device.get());
  const int code = RunQuorvale(kProgramInstance);
  SetDevice(nullptr);
  return code;
}
