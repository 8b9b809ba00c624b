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
// the document's contents: when no document can be found, a message box says
// so and names where it was looked for, and the result is false. HELP_QUIT
// releases it (true, even when it was never shown). Other commands: false.
bool WinHelp(WindowHandle window, std::string_view helpFile, unsigned command, std::uint32_t data);

// The name of the help document that stands for a help file: the file's stem
// in lower case with ".html" ("QUORVALE.HLP" -> "quorvale.html").
std::string HelpDocumentName(std::string_view helpFile);

// Where that document is, looked for in this order: beside the program (the
// build puts it there), in the installed share folder (<prefix>/share/quorvale/
// next to <prefix>/bin/), then from the program's folder upwards in each
// folder and its docs/ (a test program in a subfolder of the build folder, a
// run from the source tree). Empty when it is found nowhere.
std::string FindHelpDocument(std::string_view helpFile);

// The message shown when the document is not found (Windows-1252): it names
// the document and the first two places looked in.
std::string HelpNotFoundText(std::string_view helpFile);
