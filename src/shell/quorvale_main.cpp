// The program's entry point: chooses the backend and runs Quorvale. The
// settings file is the whole configuration: of the command line only
// --version is read (it prints the version and ends), everything else on it
// is ignored.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/windows/device.h"
#include "platform/headless/headless_device.h"
#include "quorvale_version.h"
#include "shell/start.h"
#include "text/visible_controls.h"
#include "tonight_picture/tonight_picture.h"
#include "tonight_view/tonight_painter.h"

#ifdef QUORVALE_HAVE_FLTK
#include "platform/fltk/fltk_device.h"
#endif

namespace {

// The one instance of the program.
constexpr InstanceHandle kProgramInstance = 1;

// The exit status when a desktop's display cannot be had off a terminal.
constexpr int kNoDisplay = 1;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// A desktop was there but its display could not be had: said on standard
// error. On a terminal the program runs there instead; otherwise (started
// from a desktop's menu, say) it would run unseen, and ends (nullptr).
std::unique_ptr<Device> NoDisplay() {
  if (!EnvironmentSet("DISPLAY")) {
    std::fputs("quorvale: this desktop has no X display (DISPLAY is not set): Quorvale needs X, which a "
               "Wayland desktop offers through XWayland, or runs full screen in a terminal\n",
               stderr);
  } else {
    std::fprintf(stderr, "quorvale: the X display \"%s\" cannot be opened\n",
                 ShowControls(std::getenv("DISPLAY")).c_str());
  }
  if (ChooseHeadlessOutput() != HeadlessOutput::kTerminal) return nullptr;
  std::fputs("quorvale: running in the terminal instead\n", stderr);
  return std::make_unique<HeadlessDevice>(HeadlessOutput::kTerminal);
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
    return NoDisplay();
  }
#else
  (void)headlessWanted;
  (void)NoDisplay;
#endif
  return std::make_unique<HeadlessDevice>(ChooseHeadlessOutput());
}

bool VersionAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (VersionAsked(argc, argv)) {
    std::printf("quorvale %s\n", kQuorvaleVersionText);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
  }
  std::unique_ptr<Device> device = ChooseDevice();
  if (device == nullptr) return kNoDisplay;
  SetDevice(device.get());
  SetTonightPainter(PaintTonightPicture, TonightPictureProblem);
  const int code = RunQuorvale(kProgramInstance);
  SetDevice(nullptr);
  return code;
}
