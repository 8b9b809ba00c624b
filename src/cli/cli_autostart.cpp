/*
 * Carries out `quorvale-cli autostart` status, on and off for the desktop's XDG autostart entry.
 * RunAutostart derives the entry file and settings folder from XDG_CONFIG_HOME or HOME.
 * LookAtEntry inspects what lies at the entry path without following a final link, and
 * ClassifyAutostartEntry sorts it by the X-Quorvale-Entry key of its [Desktop Entry] group. Only
 * an entry marked autostart is rewritten or removed; menu copies and foreign entries are reported
 * and left, and on and off then exit with status 1.
 */
#include "cli/cli_autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/file_io.h"
#include "text/visible_controls.h"

namespace {

// Any of these characters in an argument makes DesktopExecArgument wrap it in double quotes.
constexpr std::string_view kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";
// The key that marks an entry as Quorvale's, with the value that tells which:
// the menu's entry ("menu") or the one `autostart on` writes ("autostart").
constexpr std::string_view kOwnerKey = "X-Quorvale-Entry";
constexpr std::string_view kOwnAutostart = "autostart";
constexpr std::string_view kMenuEntry = "menu";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The length of the UTF-8 sequence that starts with `lead`; 0 when no
// sequence starts with it.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they only begin overlong two-byte forms, and 0xF5 upward
  // would pass U+10FFFF; continuation bytes 0x80 to 0xBF fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A value of type string: backslashes doubled (the only escape an absolute
// path without control characters needs).
std::string DesktopStringValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

std::string_view Trimmed(std::string_view text) {
  // Only spaces, tabs and carriage returns are trimmed, so CRLF lines read like LF lines; an
  // all-blank line gives an empty view.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string ErrorText(int error) { return std::strerror(error); }

// The program beside the running quorvale-cli; empty when its folder cannot be told.
std::string ProgramBesideUs() {
  std::error_code error;
  // Resolves the running executable through Linux's /proc; /usr/bin/quorvale-cli, for example,
  // gives /usr/bin/quorvale.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / "quorvale").string();
}

// Creates the folder and its missing parents; those it creates are the
// user's alone (0700), as the XDG folders are. False (errno set) when it fails
// or something other than a folder is in the way.
bool MakeFolders(const std::string& folder) {
  // Creates each prefix that ends before a slash, then the whole path: for /a/b/c, first /a, then
  // /a/b, then /a/b/c; starting the search at 1 skips the root, and EEXIST lets existing folders
  // pass.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes when a file holds the final name, so the path is checked to be a folder.
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// What lies at the entry's place.
enum class Found { kNothing, kOurs, kOursSwitchedOff, kMenuCopy, kForeign, kUnreadable };

// lstat sees a symbolic link itself, so isLink reports it, while the read follows it to classify
// the target's text; error takes errno whenever lstat or the read fails.
Found LookAtEntry(const std::string& path, bool& isLink, int& error, std::string& exec) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    error = errno;
    // A file where a folder of the path belongs: there is no entry either.
    return error == ENOENT || error == ENOTDIR ? Found::kNothing : Found::kUnreadable;
  }
  isLink = S_ISLNK(info.st_mode);
  std::string text;
  switch (ReadWholeFile(path, text)) {
    case FileReadResult::Read: break;
    case FileReadResult::Missing: return Found::kForeign;  // a link that leads nowhere
    case FileReadResult::Failed:
      error = errno;
      return Found::kUnreadable;
  }
  exec = AutostartEntryExec(text);
  switch (ClassifyAutostartEntry(text)) {
    case AutostartEntryKind::kOurs: return Found::kOurs;
    case AutostartEntryKind::kOursSwitchedOff: return Found::kOursSwitchedOff;
    case AutostartEntryKind::kMenuCopy: return Found::kMenuCopy;
    case AutostartEntryKind::kForeign: return Found::kForeign;
  }
  return Found::kForeign;
}

bool NotOurs(Found found) { return found == Found::kForeign || found == Found::kMenuCopy; }

// What is there, in words: an entry `autostart on` did not write is never
// changed or removed.
std::string NotOurs(const AutostartPlaces& places, Found found, const std::string& exec) {
  const std::string starts =
      exec.empty() ? std::string(" (it has no Exec)") : " (it starts " + ShowControls(exec) + ")";
  if (found == Found::kMenuCopy) {
    return places.entryFile + " is a copy of Quorvale's menu entry" + starts +
           ", not the entry quorvale-cli writes; left as it is";
  }
  return places.entryFile + " was not written by Quorvale" + starts + "; left as it is";
}

std::string OnLine(const AutostartPlaces& places) {
  return "on: " + places.entryFile + " starts Quorvale with the desktop, in " +
         places.settingsFolder;
}

// Always exits 0, even for an unknown entry; RunAutostart has already reported kUnreadable and
// returned, so that case prints nothing.
int ReportStatus(const AutostartPlaces& places, Found found, const std::string& exec, std::ostream& out) {
  switch (found) {
    case Found::kNothing: out << "off: there is no " << places.entryFile << "\n"; break;
    case Found::kOurs: out << OnLine(places) << "\n"; break;
    case Found::kOursSwitchedOff:
      out << "off: " << places.entryFile << " is switched off in the desktop's settings\n";
      break;
    case Found::kMenuCopy:
    case Found::kForeign: out << "unknown: " << NotOurs(places, found, exec) << "\n"; break;
    case Found::kUnreadable: break;
  }
  return 0;
}

int SwitchOn(const AutostartPlaces& places, Found found, bool isLink, const std::string& exec, std::ostream& out,
             std::ostream& err) {
  if (NotOurs(found)) {
    err << NotOurs(places, found, exec) << " (remove it, and Quorvale writes its own)\n";
    return 1;
  }
  const std::string program = ProgramBesideUs();
  if (program.empty() || access(program.c_str(), X_OK) != 0) {
    err << "there is no program quorvale beside quorvale-cli"
        << (program.empty() ? std::string() : " (" + program + ")") << " to start\n";
    return 1;
  }
  // Exec, TryExec and Path carry the names with only quoting and backslashes escaped, so control
  // characters or invalid UTF-8 are refused rather than written.
  if (!FitsDesktopEntry(program) || !FitsDesktopEntry(places.settingsFolder)) {
    err << "cannot name " << program << " or " << places.settingsFolder
        << " in a desktop entry: not UTF-8, or holding control characters\n";
    return 1;
  }
  const std::string text = AutostartEntryText(program, places.settingsFolder);
  // The settings folder is made because Path names it as the program's working folder; the entry's
  // parent is the autostart folder.
  for (const std::string& folder :
       {places.settingsFolder, std::filesystem::path(places.entryFile).parent_path().string()}) {
    if (!MakeFolders(folder)) {
      err << "cannot make the folder " << folder << ": " << ErrorText(errno) << "\n";
      return 1;
    }
  }
  std::string present;
  // Only our own regular file with exactly this text is left untouched; an entry switched off in
  // the desktop's settings is rewritten without Hidden or X-GNOME-Autostart-enabled, which
  // switches it back on.
  const bool same = found == Found::kOurs && !isLink &&
                    ReadWholeFile(places.entryFile, present) == FileReadResult::Read &&
                    present == text;
  if (!same) {
    // A link (to a copy of the menu entry, say) is replaced, never written through.
    if (isLink && unlink(places.entryFile.c_str()) != 0) {
      err << "cannot replace " << places.entryFile << ": " << ErrorText(errno) << "\n";
      return 1;
    }
    if (!ReplaceFileSafely(places.entryFile, text)) {
      err << "cannot write " << places.entryFile << ": " << ErrorText(errno) << "\n";
      return 1;
    }
  }
  out << OnLine(places) << "\n";
  return 0;
}

int SwitchOff(const AutostartPlaces& places, Found found, const std::string& exec, std::ostream& out,
              std::ostream& err) {
  // No entry already means off, so this succeeds with exit status 0.
  if (found == Found::kNothing) {
    out << "off: there is no " << places.entryFile << "\n";
    return 0;
  }
  if (NotOurs(found)) {
    err << NotOurs(places, found, exec) << "\n";
    return 1;
  }
  // A link that classified as ours is removed as the link; its target is not touched.
  if (unlink(places.entryFile.c_str()) != 0) {
    err << "cannot remove " << places.entryFile << ": " << ErrorText(errno) << "\n";
    return 1;
  }
  out << "off: removed " << places.entryFile << "\n";
  return 0;
}

}  // namespace

std::optional<AutostartPlaces> FindAutostartPlaces(const char* xdgConfigHome, const char* home) {
  std::string config;
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME/.config.
  if (IsAbsolute(xdgConfigHome)) {
    config = xdgConfigHome;
  } else if (IsAbsolute(home)) {
    config = std::string(home) + "/.config";
  } else {
    return std::nullopt;
  }
  while (config.size() > 1 && config.back() == '/') config.pop_back();
  // Trailing slashes are dropped, and a root of / gives an empty base so paths do not start with
  // //: /x/.config/ gives /x/.config/autostart/quorvale.desktop and /x/.config/quorvale.
  const std::string base = config == "/" ? "" : config;
  return AutostartPlaces{config, base + "/autostart/quorvale.desktop", base + "/quorvale"};
}

bool FitsDesktopEntry(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7F) return false;
    const std::size_t length = Utf8Length(lead);
    // An invalid lead byte, or a sequence cut off by the end of the text, fails.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    if (length >= 3) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      // E0 9F BF, for one, is an overlong form of U+07FF, and ED A0 80 encodes the surrogate
      // U+D800.
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
          (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

std::string DesktopExecArgument(std::string_view argument) {
  const bool quoted = argument.find_first_of(kReservedInExec) != std::string_view::npos;
  std::string exec = quoted ? "\"" : "";
  for (char c : argument) {
    // Inside quotes, double quote, backquote, dollar and backslash take a backslash; a percent
    // sign is doubled either way so that it is not read as a field code.
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) exec += '\\';
    if (c == '%') exec += '%';
    exec += c;
  }
  if (quoted) exec += '"';
  // The quoted form is then escaped again as a string value, so one backslash in the path ends up
  // as four: /a\b becomes "/a\\\\b".
  return DesktopStringValue(exec);
}

std::string AutostartEntryText(const std::string& program, const std::string& settingsFolder) {
  // TryExec lets the desktop skip the entry when the program is gone or not executable, and the
  // closing owner key is what ClassifyAutostartEntry later recognises as autostart.
  return "# Written by \"quorvale-cli autostart on\"; \"quorvale-cli autostart off\" removes it.\n"
         "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Quorvale\n"
         "Comment=When Jupiter's Great Red Spot crosses the central meridian, and where the "
         "Galilean moons stand\n"
         "Icon=quorvale\n"
         "Exec=" + DesktopExecArgument(program) + "\n"
         "TryExec=" + DesktopStringValue(program) + "\n"
         "Path=" + DesktopStringValue(settingsFolder) + "\n"
         "Terminal=false\n"
         "StartupNotify=false\n" +
         std::string(kOwnerKey) + "=" + std::string(kOwnAutostart) + "\n";
}

namespace {

// Calls `take` with each key and value of the main group, blanks trimmed.
template <typename Take>
void ForEachMainKey(std::string_view text, Take take) {
  // Lines before the first group header, comments and lines without = are skipped; values are
  // passed raw, with no escapes undone, and a later [Desktop Entry] header switches the group back
  // on.
  bool inMainGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inMainGroup || equals == std::string_view::npos) continue;
    take(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
  }
}

}  // namespace

AutostartEntryKind ClassifyAutostartEntry(std::string_view text) {
  std::string_view owner;
  bool switchedOff = false;
  // A later owner key overrides an earlier one, and any single Hidden=true or
  // X-GNOME-Autostart-enabled=false marks the entry switched off.
  ForEachMainKey(text, [&](std::string_view key, std::string_view value) {
    if (key == kOwnerKey) owner = value;
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
      switchedOff = true;
    }
  });
  if (owner == kMenuEntry) return AutostartEntryKind::kMenuCopy;
  // No owner key at all, as in empty text, leaves the entry foreign.
  if (owner != kOwnAutostart) return AutostartEntryKind::kForeign;
  return switchedOff ? AutostartEntryKind::kOursSwitchedOff : AutostartEntryKind::kOurs;
}

std::string AutostartEntryExec(std::string_view text) {
  std::string exec;
  ForEachMainKey(text, [&](std::string_view key, std::string_view value) {
    // Only the first Exec is kept, still in its escaped form.
    if (key == "Exec" && exec.empty()) exec = value;
  });
  return exec;
}

int RunAutostart(AutostartAction action, std::ostream& out, std::ostream& err) {
  const std::optional<AutostartPlaces> places =
      FindAutostartPlaces(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!places) {
    err << "cannot tell where the autostart folder is: neither XDG_CONFIG_HOME nor HOME "
           "holds an absolute path\n";
    return 1;
  }
  bool isLink = false;
  int error = 0;
  std::string exec;
  const Found found = LookAtEntry(places->entryFile, isLink, error, exec);
  // A failed read stops every action, status included, with exit status 1.
  if (found == Found::kUnreadable) {
    err << "cannot read " << places->entryFile << ": " << ErrorText(error) << "\n";
    return 1;
  }
  switch (action) {
    case AutostartAction::Status: return ReportStatus(*places, found, exec, out);
    case AutostartAction::On: return SwitchOn(*places, found, isLink, exec, out, err);
    case AutostartAction::Off: return SwitchOff(*places, found, exec, out, err);
  }
  return 1;
}
