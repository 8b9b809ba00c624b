// The icon (or the restored status page) as a PNG picture.
#pragma once

#include <string>

#include "cli/cli_output_file.h"

using PictureOutcome = OutputOutcome;

// Paints the main window as the program would after the last refresh, the
// icon or (restored) the status page, and writes it to path with every pixel
// enlarged to scale x scale, as WriteCliOutputFile writes: never over a link,
// a folder, another user's file or the settings file in use (SettingsPath,
// under whatever name).
PictureOutcome WriteIconPicture(const std::string& path, bool restored, int scale);
