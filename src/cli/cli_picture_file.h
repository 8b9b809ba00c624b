// Writing a picture the user asked for (quorvale-cli icon --png, tonight
// --png and --svg) to the file named.
#pragma once

#include <string>
#include <string_view>

// What became of the picture: nothing to say when it was written; else a
// one-line message, and whether the target was refused (a link, a folder, a
// device, a FIFO, another user's file, the settings file itself: bad input)
// rather than failed (no such folder, a full disk).
struct PictureOutcome {
  std::string message;
  bool refused = false;
};

// Writes the bytes to path: to a new temporary file beside it, renamed over
// it only when path is absent or a regular file of ours. The settings file
// in use (SettingsPath, under whatever name) is never overwritten. Messages
// begin with the option and the path: --png "x.png": ...
PictureOutcome WritePictureFile(std::string_view option, const std::string& path, std::string_view bytes);
