// The terminal through ncurses.
#include "terminal_screen/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>

namespace {

// ---- Giving the terminal back, also when the program crashes ----------------

// What a crash needs to restore the terminal without ncurses (from a signal
// handler only async-signal-safe calls are allowed): the modes found at
// start and the terminal's own strings to leave the alternate screen, show
// the cursor, end attributes and leave keypad mode.
struct CrashRestore {
  // The modes tcgetattr read before newterm changed them, written back with tcsetattr after a
  // crash.
  termios modes{};
  bool haveModes = false;
  // The capability strings one after another; AppendCapability skips a string that would fill the
  // array, so resetLength stays below its size.
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
};
CrashRestore crashRestore;
// 1 while ncurses holds the terminal. Whichever of GiveBack and RestoreAfterCrash runs first
// clears it, so the terminal is given back once; sig_atomic_t lets a signal handler read and write
// it.
volatile sig_atomic_t screenActive = 0;
SCREEN* theScreen = nullptr;

// The faults of the program itself; the signals others send to end it are
// taken in order by the wait (headless_wait.h).
constexpr std::array<int, 7> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// The actions in place before InstallCrashRestore, each at the index of its signal in
// kFatalSignals; OnFatalSignal puts them back.
std::array<struct sigaction, kFatalSignals.size()> previousActions{};
std::terminate_handler previousTerminate = nullptr;

// tigetstr gives null for a capability the terminal lacks and (char*)-1 for a name that is not a
// string capability; neither adds anything.
void AppendCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  const std::size_t length = std::strlen(value);
  if (crashRestore.resetLength + length >= crashRestore.reset.size()) return;
  std::memcpy(crashRestore.reset.data() + crashRestore.resetLength, value, length);
  crashRestore.resetLength += length;
}

// Async-signal-safe.
void RestoreAfterCrash() {
  if (screenActive == 0) return;
  screenActive = 0;
  if (crashRestore.resetLength > 0) {
    // A plain write() to the descriptor, bypassing stdio and ncurses, whose state at the moment of
    // the fault is unknown.
    ssize_t written = write(STDOUT_FILENO, crashRestore.reset.data(), crashRestore.resetLength);
    (void)written;
  }
  if (crashRestore.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &crashRestore.modes);
}

void OnFatalSignal(int signalNumber) {
  RestoreAfterCrash();
  // The handler that was there before (the default, or a sanitizer's) takes
  // the signal once this one returns; a fault happens again at once.
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == signalNumber) sigaction(signalNumber, &previousActions[i], nullptr);
  }
  // Returning from a fault runs the faulting instruction again, but an abort does not happen again
  // by itself, so it is raised once more for the previous handler.
  if (signalNumber == SIGABRT) raise(signalNumber);
}

// The orderly release through ncurses, reached at exit, on an uncaught exception and from the
// destructor; only the first of these calls endwin.
void GiveBack() {
  if (screenActive == 0) return;
  screenActive = 0;
  endwin();
}

void OnUncaughtException() {
  GiveBack();
  // The exception is rethrown only to read its message while the terminal is back in its normal
  // mode.
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "quorvale: %s\n", error.what());
    } catch (...) {
      std::fprintf(stderr, "quorvale: an unexpected error\n");
    }
  }
  // The terminate handler that was there before runs first; std::abort ends the process should it
  // return.
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void InstallCrashRestore() {
  static bool installed = false;
  // The guard keeps a second call from saving this file's own handlers as the previous ones, which
  // OnFatalSignal would then restore and call again.
  if (installed) return;
  installed = true;
  struct sigaction action{};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
  previousTerminate = std::set_terminate(OnUncaughtException);
  std::atexit(GiveBack);
}

// ---- Colours ------------------------------------------------------------------

constexpr std::array<std::uint32_t, 16> kAnsiColours{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// The six values each channel takes in the colour cube used by Nearest256.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

int Red(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

// Only a strictly nearer colour replaces best, so a tie keeps the lower index.
int NearestOf(std::uint32_t colour, int count) {
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (Distance(colour, kAnsiColours[static_cast<std::size_t>(i)]) <
        Distance(colour, kAnsiColours[static_cast<std::size_t>(best)])) {
      best = i;
    }
  }
  return best;
}

// 100 gives index 1 (95); 115 is 20 from both 95 and 135 and keeps index 1.
int NearestLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[static_cast<std::size_t>(i)] - value) <
        std::abs(kCubeLevels[static_cast<std::size_t>(best)] - value)) {
      best = i;
    }
  }
  return best;
}

// The nearest colour of the xterm palette's colour cube (16..231) or grey
// ramp (232..255).
int Nearest256(std::uint32_t colour) {
  // For 0x808080 each channel's nearest level is 135 (index 2), 147 away in squared distance; the
  // grey ramp gives step (128 - 3) / 10 = 12, level 128, distance 0, so the result is 232 + 12 =
  // 244.
  const int r = NearestLevel(Red(colour)), g = NearestLevel(Green(colour)), b = NearestLevel(Blue(colour));
  const std::uint32_t cube = (static_cast<std::uint32_t>(kCubeLevels[static_cast<std::size_t>(r)]) << 16) |
                             (static_cast<std::uint32_t>(kCubeLevels[static_cast<std::size_t>(g)]) << 8) |
                             static_cast<std::uint32_t>(kCubeLevels[static_cast<std::size_t>(b)]);
  const int average = (Red(colour) + Green(colour) + Blue(colour)) / 3;
  // Clamped to 0..23 for the 24 greys 8, 18, ..., 238.
  const int step = std::min(23, std::max(0, (average - 3) / 10));
  const auto greyLevel = static_cast<std::uint32_t>(8 + 10 * step);
  const std::uint32_t grey = (greyLevel << 16) | (greyLevel << 8) | greyLevel;
  if (Distance(colour, grey) < Distance(colour, cube)) return 232 + step;
  // The cube is laid out red-major: 16 + 36r + 6g + b.
  return 16 + 36 * r + 6 * g + b;
}

bool Bright(std::uint32_t colour) {
  // Brightness as 3, 6 and 1 tenths of red, green and blue; the terminal's own colour has no known
  // value and counts as dark.
  return colour != kTerminalColour && (Red(colour) * 3 + Green(colour) * 6 + Blue(colour)) / 10 >= 128;
}

// ---- Keys --------------------------------------------------------------------

bool FunctionKey(int code, TerminalKey& key) {
  using Kind = TerminalKey::Kind;
  switch (code) {
    case KEY_UP: key = TerminalKey::Of(Kind::kUp); return true;
    case KEY_DOWN: key = TerminalKey::Of(Kind::kDown); return true;
    case KEY_LEFT: key = TerminalKey::Of(Kind::kLeft); return true;
    case KEY_RIGHT: key = TerminalKey::Of(Kind::kRight); return true;
    case KEY_HOME: key = TerminalKey::Of(Kind::kHome); return true;
    case KEY_END: key = TerminalKey::Of(Kind::kEnd); return true;
    case KEY_PPAGE: key = TerminalKey::Of(Kind::kPageUp); return true;
    case KEY_NPAGE: key = TerminalKey::Of(Kind::kPageDown); return true;
    case KEY_BTAB: key = TerminalKey::Of(Kind::kBackTab); return true;
    case KEY_DC: key = TerminalKey::Of(Kind::kDelete); return true;
    case KEY_BACKSPACE: key = TerminalKey::Of(Kind::kBackspace); return true;
    case KEY_ENTER: key = TerminalKey::Of(Kind::kEnter); return true;
    case KEY_SLEFT: key = TerminalKey::Shifted(Kind::kLeft); return true;
    case KEY_SRIGHT: key = TerminalKey::Shifted(Kind::kRight); return true;
    case KEY_SHOME: key = TerminalKey::Shifted(Kind::kHome); return true;
    case KEY_SEND: key = TerminalKey::Shifted(Kind::kEnd); return true;
    case KEY_SR: key = TerminalKey::Shifted(Kind::kUp); return true;    // Shift+Up
    case KEY_SF: key = TerminalKey::Shifted(Kind::kDown); return true;  // Shift+Down
    // A false return makes ReadKey skip the code and read the next key.
    default: return false;  // KEY_RESIZE and keys nothing uses
  }
}

TerminalKey CharacterKey(wint_t c) {
  using Kind = TerminalKey::Kind;
  switch (c) {
    // With nonl() the Return key arrives as '\r' rather than being turned into '\n', so both count
    // as Enter.
    case L'\r':
    case L'\n': return TerminalKey::Of(Kind::kEnter);
    case L'\t': return TerminalKey::Of(Kind::kTab);
    // A lone ESC; one followed by more bytes within set_escdelay's 25 ms is read as a function
    // key.
    case 0x1B: return TerminalKey::Of(Kind::kEscape);
    // Terminals send either DEL or BS for the Backspace key.
    case 0x7F:
    case 0x08: return TerminalKey::Of(Kind::kBackspace);
    default: return TerminalKey::Char(static_cast<char32_t>(c));
  }
}

// ---- Characters without UTF-8 ---------------------------------------------------

char32_t AsciiFor(char32_t c) {
  switch (c) {
    case kLineHorizontal: return U'-';
    case kLineVertical: return U'|';
    case kCornerTopLeft:
    case kCornerTopRight:
    case kCornerBottomLeft:
    case kCornerBottomRight: return U'+';
    case kRadioOn: return U'*';
    case kRadioOff: return U'o';
    case kCheckOn: return U'x';
    case kCheckOff: return U'_';
    case kListArrow:
    case kArrowDown: return U'v';
    case kArrowUp: return U'^';
    case U'\u2190': return U'<';
    case U'\u2192': return U'>';
    default: return c;
  }
}

// ---- The screen ---------------------------------------------------------------

struct Colours {
  int count = 0;           // colours the terminal has (0: none)
  bool direct = false;     // colours are 24-bit values themselves
  bool defaults = false;   // -1 names the terminal's own colours

  // The terminal's own colour is -1 when use_default_colors succeeded, otherwise white on black; a
  // direct-colour terminal takes the 24-bit value as its colour number, a 256-colour one the
  // nearest palette entry, others the nearest of the first 16 or 8.
  int Index(std::uint32_t colour, bool foreground) const {
    if (colour == kTerminalColour) {
      if (defaults) return -1;
      return foreground ? COLOR_WHITE : COLOR_BLACK;
    }
    if (direct) return static_cast<int>(colour & 0xFFFFFF);
    if (count >= 256) return Nearest256(colour);
    return NearestOf(colour, count >= 16 ? 16 : 8);
  }
};

class NcursesScreen final : public TerminalScreen {
 public:
  NcursesScreen(bool utf8, Colours colours) : utf8_(utf8), colours_(colours) {}
  ~NcursesScreen() override;

  int Rows() const override { return LINES; }
  int Cols() const override { return COLS; }
  int InputFd() const override { return STDIN_FILENO; }
  void Show(const TextCanvas& canvas) override;
  bool ReadKey(TerminalKey& key) override;
  void Bell() override { beep(); }
  void Resized() override;
  // The next refresh repaints every cell instead of only the changed ones.
  void RedrawAll() override { clearok(curscr, TRUE); }

 private:
  bool utf8_;
  Colours colours_;
};

}  // namespace

std::unique_ptr<TerminalScreen> OpenTerminalScreen() {
  std::setlocale(LC_CTYPE, "");  // the terminal's character set; numbers keep the C locale
  // Without a terminal on both ends no screen is opened.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return nullptr;
  termios modes{};
  // Read before newterm, so a crash puts back the modes from before curses changed them.
  const bool haveModes = tcgetattr(STDIN_FILENO, &modes) == 0;
  // newterm returns null for a terminal it cannot drive, where initscr would end the program.
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  theScreen = screen;

  crashRestore = CrashRestore{};
  crashRestore.modes = modes;
  crashRestore.haveModes = haveModes;
  for (const char* capability : {"rmcup", "cnorm", "sgr0", "rmkx"}) AppendCapability(capability);
  screenActive = 1;
  InstallCrashRestore();

  cbreak();  // Ctrl+C stays a signal: it ends the program in order
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // get_wch then returns ERR at once when no key waits, and ReadKey returns false.
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);

  Colours colours;
  if (has_colors()) {
    start_color();
    colours.defaults = use_default_colors() == OK;
    colours.count = COLORS;
    // Direct colour only when COLORS reaches 2^24 and the terminfo entry sets the RGB flag.
    colours.direct = COLORS >= 0x1000000 && tigetflag("RGB") > 0;
  }
  // Only the exact codeset name "UTF-8" enables UTF-8 output.
  return std::make_unique<NcursesScreen>(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0, colours);
}

std::string TerminalScreenProblem() { return {}; }

NcursesScreen::~NcursesScreen() {
  // endwin has to come before delscreen frees the screen; GiveBack's flag keeps the atexit call
  // from running endwin again.
  GiveBack();
  if (theScreen != nullptr) {
    delscreen(theScreen);
    theScreen = nullptr;
  }
}

void NcursesScreen::Show(const TextCanvas& canvas) {
  erase();
  const Colours& colours = colours_;
  // The canvas is clipped to the screen; cells outside it stay blank after erase().
  for (int row = 0; row < std::min(canvas.Rows(), LINES); ++row) {
    for (int col = 0; col < std::min(canvas.Cols(), COLS); ++col) {
      TerminalCell cell = canvas.At(row, col);
      attr_t attrs = A_NORMAL;
      if ((cell.attr & kCellBold) != 0) attrs |= A_BOLD;
      if ((cell.attr & kCellReverse) != 0) attrs |= A_REVERSE;
      if ((cell.attr & kCellUnderline) != 0) attrs |= A_UNDERLINE;
      if ((cell.attr & kCellDim) != 0) attrs |= A_DIM;
      const bool halfBlock = cell.ch == kUpperHalfBlock || cell.ch == kLowerHalfBlock;
      // Fewer than 8 colours: an upper half block with a bright foreground over a dark background
      // keeps its shape, or becomes '"' without UTF-8.
      if (halfBlock && colours.count < 8) {
        // No colours: the blocks by their brightness alone.
        const bool upper = Bright(cell.ch == kUpperHalfBlock ? cell.fg : cell.bg);
        const bool lower = Bright(cell.ch == kUpperHalfBlock ? cell.bg : cell.fg);
        cell.ch = upper ? (lower ? (utf8_ ? U'\u2588' : U'#') : (utf8_ ? kUpperHalfBlock : U'"'))
                        : (lower ? (utf8_ ? kLowerHalfBlock : U',') : U' ');
        cell.fg = cell.bg = kTerminalColour;
      } else if (halfBlock && !utf8_) {
        // Colours but no half blocks: a blank in the upper block's colour.
        cell.bg = cell.ch == kUpperHalfBlock ? cell.fg : cell.bg;
        cell.ch = U' ';
      }
      if (!utf8_) cell.ch = AsciiFor(cell.ch);
      wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
      // wcrtomb returns -1 when the locale's character set has no bytes for the character, which
      // then shows as '?'.
      if (!utf8_ && cell.ch >= 0x80) {
        // A character the locale's character set cannot hold.
        std::mbstate_t state{};
        char bytes[MB_LEN_MAX];
        if (std::wcrtomb(bytes, text[0], &state) == static_cast<std::size_t>(-1)) text[0] = L'?';
      }
      int pair = 0;
      if (colours.count > 0 && (cell.fg != kTerminalColour || cell.bg != kTerminalColour)) {
        // alloc_pair gives the same pair for the same two colours and -1 when no pair can be had,
        // which falls back to pair 0, the default colours.
        pair = std::max(0, alloc_pair(colours.Index(cell.fg, true), colours.Index(cell.bg, false)));
      }
      cchar_t shown{};
      // The pair goes through the opts pointer so that numbers beyond the short range of the
      // color_pair argument still reach ncurses.
      setcchar(&shown, text, attrs, 0, &pair);
      mvadd_wch(row, col, &shown);
    }
  }
  if (canvas.CursorShown()) {
    move(canvas.CursorRow(), canvas.CursorCol());
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

bool NcursesScreen::ReadKey(TerminalKey& key) {
  for (;;) {
    wint_t c = 0;
    const int kind = get_wch(&c);
    if (kind == ERR) return false;
    // KEY_CODE_YES marks a function key code, which FunctionKey maps or drops; otherwise c is a
    // character.
    if (kind == KEY_CODE_YES) {
      if (FunctionKey(static_cast<int>(c), key)) return true;
      continue;
    }
    key = CharacterKey(c);
    return true;
  }
}

void NcursesScreen::Resized() {
  winsize size{};
  // The size is read from the terminal itself, and resizeterm runs only for a non-zero row and
  // column count, updating LINES and COLS.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
}
