// The headless device on a terminal or a pipe: pictures in colour half-block
// characters, lines of text, and the real wait for signals, changes of the
// system clock and keys.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/headless/headless_state.h"
#include "platform/windows/messages.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

termios savedTerminal{};

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int TerminalColumns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Arms the clock timer so that any setting of the system clock cancels it:
// an absolute expiry far in the future that never comes by itself.
void ArmClockTimer(int fd) {
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<std::time_t>(1) << 40;
  timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

// The average colour of a block of pixels (see-through pixels carry the
// desktop's colour).
std::uint32_t BlockColour(const Framebuffer& pixels, int left, int top, int size) {
  std::uint32_t r = 0, g = 0, b = 0, n = 0;
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      if (!pixels.Contains(x, y)) continue;
      const PixelValue p = pixels.Pixel(x, y);
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
      ++n;
    }
  }
  if (n == 0) return 0;
  return ((r / n) << 16) | ((g / n) << 8) | (b / n);
}

std::string Rgb(std::uint32_t colour) {
  return std::to_string((colour >> 16) & 0xFF) + ";" + std::to_string((colour >> 8) & 0xFF) + ";" +
         std::to_string(colour & 0xFF);
}

// The picture as lines of upper-half blocks: each character shows two
// blocks of `scale` x `scale` pixels, the upper in the foreground colour.
std::vector<std::string> HalfBlockLines(const Framebuffer& pixels, int scale) {
  std::vector<std::string> lines;
  for (int y = 0; y < pixels.Height(); y += 2 * scale) {
    std::string line;
    std::uint32_t upper = 0xFFFFFFFFu, lower = 0xFFFFFFFFu;  // colours in force: none yet
    for (int x = 0; x < pixels.Width(); x += scale) {
      const std::uint32_t top = BlockColour(pixels, x, y, scale);
      const std::uint32_t bottom = BlockColour(pixels, x, y + scale, scale);
      if (top != upper) line += "\x1b[38;2;" + Rgb(upper = top) + "m";
      if (bottom != lower) line += "\x1b[48;2;" + Rgb(lower = bottom) + "m";
      line += "\u2580";
    }
    lines.push_back(line + "\x1b[0m");
  }
  return lines;
}

// The key's system command: r restore, m minimise, q close, else the entry
// of the system menu whose mnemonic is the key.
std::uint32_t KeyCommand(WindowHandle window, char key) {
  if (key == 'r') return SC_RESTORE;
  if (key == 'm') return SC_MINIMIZE;
  if (key == 'q') return SC_CLOSE;
  const MenuHandle menu = GetSystemMenu(window, false);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MenuEntry entry;
    GetMenuEntry(menu, i, entry);
    const std::size_t mark = entry.text.find('&');
    if (mark != std::string::npos && mark + 1 < entry.text.size() &&
        (entry.text[mark + 1] | 0x20) == key) {
      return entry.command;
    }
  }
  return 0;
}

}  // namespace

void StartTerminal(HeadlessDevice::State& state) {
  HeadlessTerminal& terminal = state.terminal;
  if (terminal.started) return;
  terminal.started = true;
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTERM);
  sigaddset(&mask, SIGHUP);
  sigaddset(&mask, SIGINT);
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  terminal.signalFd = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
  terminal.clockFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (terminal.clockFd >= 0) ArmClockTimer(terminal.clockFd);
  if (state.output == HeadlessOutput::kTerminal && isatty(STDIN_FILENO) != 0 &&
      tcgetattr(STDIN_FILENO, &savedTerminal) == 0) {
    termios raw = savedTerminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    terminal.keys = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    terminal.restoreTerminal = terminal.keys;
  }
}

void StopTerminal(HeadlessDevice::State& state) {
  HeadlessTerminal& terminal = state.terminal;
  if (!terminal.started) return;
  if (terminal.restoreTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  if (terminal.signalFd >= 0) close(terminal.signalFd);
  if (terminal.clockFd >= 0) close(terminal.clockFd);
  terminal = HeadlessTerminal();
}

void PrintLine(HeadlessDevice::State& state, const std::string& line) {
  HeadlessTerminal& terminal = state.terminal;
  if (state.output == HeadlessOutput::kLines) {
    if (line == terminal.lastLine) return;
    terminal.lastLine = line;
  }
  Write(line == "\a" ? line : line + "\n");
  terminal.linesDrawn = 0;  // the next picture starts below the line
}

void DrawOnTerminal(HeadlessDevice::State& state, WindowHandle window) {
  if (state.windows.empty() || window != state.windows.front() || !IsWindow(window)) return;
  std::vector<std::string> lines;
  if (IsWindowVisible(window)) {
    const Framebuffer& pixels = WindowFramebuffer(window);
    const int columns = TerminalColumns();
    const int scale = IsIconic(window) ? 1 : std::max(1, (pixels.Width() + columns - 1) / columns);
    lines = HalfBlockLines(pixels, scale);
  }
  lines.push_back(Cp1252ToUtf8(WindowText(window)));

  std::string out;
  HeadlessTerminal& terminal = state.terminal;
  if (terminal.linesDrawn > 0) out += "\x1b[" + std::to_string(terminal.linesDrawn) + "F";
  out += "\x1b[J";
  for (const std::string& line : lines) out += line + "\n";
  terminal.linesDrawn = static_cast<int>(lines.size());
  Write(out);
}

void WaitOnTerminal(HeadlessDevice::State& state, std::int64_t timeoutMs, std::vector<DeviceEvent>& events) {
  HeadlessTerminal& terminal = state.terminal;
  pollfd fds[3] = {{terminal.signalFd, POLLIN, 0}, {terminal.clockFd, POLLIN, 0},
                   {terminal.keys ? STDIN_FILENO : -1, POLLIN, 0}};
  timespec limit{};
  limit.tv_sec = static_cast<std::time_t>(timeoutMs / 1000);
  limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (ppoll(fds, 3, timeoutMs < 0 ? nullptr : &limit, nullptr) <= 0) return;

  if ((fds[0].revents & POLLIN) != 0) {
    signalfd_siginfo info{};
    while (read(terminal.signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      DeviceEvent event;
      event.kind = DeviceEventKind::kBroadcast;
      event.message = WM_ENDSESSION;
      event.wParam = 1;
      events.push_back(event);
    }
  }
  if ((fds[1].revents & POLLIN) != 0) {
    std::uint64_t expirations = 0;
    if (read(terminal.clockFd, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
      DeviceEvent event;
      event.kind = DeviceEventKind::kBroadcast;
      event.message = WM_TIMECHANGE;
      events.push_back(event);
    }
    ArmClockTimer(terminal.clockFd);
  }
  if ((fds[2].revents & POLLIN) != 0) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) == 1) {
      const WindowHandle window = state.windows.empty() ? kNoWindow : state.windows.front();
      const std::uint32_t command = KeyCommand(window, key);
      if (window == kNoWindow || command == 0) continue;
      DeviceEvent event;
      event.kind = DeviceEventKind::kSystemCommand;
      event.window = window;
      event.wParam = command;
      events.push_back(event);
    }
  }
}
