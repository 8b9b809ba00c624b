// Help: the program names its help file (Windows-style, such as "QUORVALE.HLP");
// the device shows the project's HTML help document that stands for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_QUIT = 2;      // the window no longer needs the file
constexpr unsigned HELP_CONTENTS = 3;  // show the contents

// Asks the help system to act on `helpFile` for `window`. HELP_CONTENTS shows
// the document's contents: false when no document can be found. HELP_QUIT
// releases it (true, even when it was never shown). Other commands: false.
bool WinHelp(WindowHandle window, std::string_view helpFile, unsigned command, std::uint32_t data);

// The name of the help document that stands for a help file: the file's stem
// in lower case with ".html" ("QUORVALE.HLP" -> "quorvale.html").
std::string HelpDocumentName(std::string_view helpFile);

// Where that document is, looked for in this order: beside the program, in
// the installed share folder (<prefix>/share/quorvale/ next to <prefix>/bin/),
// and in docs/ of the source tree (a folder above the program's, for runs
// from a build folder). Empty when it is found nowhere.
std::string FindHelpDocument(std::string_view helpFile);
