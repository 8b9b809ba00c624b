// Help: the help file's name becomes the project's HTML document, which the
// device shows.
#include "platform/dialogs/help.h"

#include <filesystem>
#include <system_error>

#include "platform/dialogs/message_box.h"
#include "platform/files/program_folder.h"
#include "platform/windows/device.h"
#include "text/cp1252.h"

namespace {

// <prefix>/share/quorvale for a program in <prefix>/bin.
std::filesystem::path InstalledFolder(const std::filesystem::path& programFolder) {
  // For a program in /usr/local/bin this gives /usr/local/share/quorvale.
  return programFolder.parent_path() / "share" / "quorvale";
}

bool IsFile(const std::filesystem::path& path) {
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string HelpDocumentName(std::string_view helpFile) {
  // Keeps only the last path part without its extension: "help/QUORVALE.HLP" gives "QUORVALE".
  // Only ASCII letters are lowered.
  std::string stem(std::filesystem::path(std::string(helpFile)).stem().string());
  for (char& c : stem) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return stem + ".html";
}

std::string FindHelpDocumentBeside(const std::filesystem::path& programFolder, std::string_view helpFile) {
  const std::string name = HelpDocumentName(helpFile);
  // An empty program folder gives no result, since joining it with the name would yield a path
  // relative to the working folder.
  if (programFolder.empty()) return {};
  if (IsFile(programFolder / name)) return (programFolder / name).string();
  const std::filesystem::path installed = InstalledFolder(programFolder) / name;
  if (IsFile(installed)) return installed.string();
  return {};
}

std::string FindHelpDocument(std::string_view helpFile) { return FindHelpDocumentBeside(ProgramFolder(), helpFile); }

std::string HelpNotFoundText(std::string_view helpFile) {
  const std::string name = HelpDocumentName(helpFile);
  const std::filesystem::path folder = ProgramFolder();
  std::string text = "The help document " + name + " cannot be found.";
  // Without a known program folder, the message names only the document.
  if (!folder.empty()) {
    // Paths are UTF-8 on disk; the message is Windows-1252 like every text.
    text += "\rIt was looked for as\r    " + Utf8ToCp1252((folder / name).string()) + "\rand\r    " +
            Utf8ToCp1252((InstalledFolder(folder) / name).string());
  }
  return text;
}

bool WinHelp(WindowHandle window, std::string_view helpFile, unsigned command, std::uint32_t data) {
  (void)data;
  switch (command) {
    case HELP_CONTENTS: {
      const std::string document = FindHelpDocument(helpFile);
      // ShowHelp is called even when no document was found, but the result is then false.
      const bool shown = CurrentDevice().ShowHelp(window, helpFile, document) && !document.empty();
      if (document.empty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        // HelpNotFoundText breaks its lines with "\r", which MessageBox shows as line breaks.
        MessageBox(window, HelpNotFoundText(helpFile), "Quorvale Help", MB_OK | MB_ICONEXCLAMATION);
      }
      return shown;
    }
    case HELP_QUIT:
      CurrentDevice().QuitHelp(window, helpFile);
      return true;
    default:
      return false;
  }
}
