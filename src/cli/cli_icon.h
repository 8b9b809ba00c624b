// The icon (or the restored status page) as a PNG picture.
#pragma once

#include <string>

// Paints the main window as the program would after the last refresh, the
// icon or (restored) the status page, and writes it to path with every pixel
// enlarged to scale x scale. A one-line message when the file cannot be
// written.
std::string WriteIconPicture(const std::string& path, bool restored, int scale);
