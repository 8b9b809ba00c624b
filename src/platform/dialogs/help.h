// Help: the program names its help file (Windows-style, such as "QUORVALE.HLP");
// the device shows the project's HTML help document that stands for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/types.h"

constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_QUIT = 2;      // the window no longer needs the file
constexpr unsigned HELP_CONTENTS = 3;  // show the contents

// Asks the help system to act on `helpFile` for `window`. HELP_CONTENTS shows
// the document's contents: when no document can be found, a message box says
// so and names where it was looked for, and the result is false. HELP_QUIT
// releases it (true, even when it was never shown). Other commands: false.
bool WinHelp(WindowHandle window, std::string_view helpFile, unsigned command, std::uint32_t data);

// The name of the help document that stands for a help file: the file's stem
// in lower case with ".html" ("QUORVALE.HLP" -> "quorvale.html").
std::string HelpDocumentName(std::string_view helpFile);

// Where that document is for the running program, looked for in two places
// only: beside the program (the build puts it there), then in the installed
// share folder (<prefix>/share/quorvale/ next to <prefix>/bin/). Never in
// other folders above the program's, which others may be able to write.
// Empty when it is found in neither.
std::string FindHelpDocument(std::string_view helpFile);
// The same for a program in `programFolder`.
std::string FindHelpDocumentBeside(const std::filesystem::path& programFolder, std::string_view helpFile);

// The message shown when the document is not found (Windows-1252): it names
// the document and the first two places looked in.
std::string HelpNotFoundText(std::string_view helpFile);
