// The icon (or the restored status page) as a PNG picture.
#pragma once

#include <string>

// What became of the picture: nothing to say when it was written; else a
// one-line message, and whether the target was refused (a link, a folder, a
// device, a FIFO, another user's file, the settings file itself: bad input)
// rather than failed (no such folder, a full disk).
struct PictureOutcome {
  std::string message;
  bool refused = false;
};

// Paints the main window as the program would after the last refresh, the
// icon or (restored) the status page, and writes it to path with every pixel
// enlarged to scale x scale: to a new temporary file beside it, renamed over
// it only when path is absent or a regular file of ours. The settings file in
// use (SettingsPath, under whatever name) is never overwritten.
PictureOutcome WriteIconPicture(const std::string& path, bool restored, int scale);
