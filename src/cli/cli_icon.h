// The icon (or the restored status page) as a PNG picture.
#pragma once

#include <string>

#include "cli/cli_picture_file.h"

// Paints the main window as the program would after the last refresh, the
// icon or (restored) the status page, and writes it to path with every pixel
// enlarged to scale x scale: to a new temporary file beside it, renamed over
// it only when path is absent or a regular file of ours. The settings file in
// use (SettingsPath, under whatever name) is never overwritten.
PictureOutcome WriteIconPicture(const std::string& path, bool restored, int scale);
