// The program's eighteen icons: QUORVALE_ICON, JUP_BOTTOM and SPOT01..SPOT16.
// They are kept as XPM text under resources/icons/ (drawn by
// scripts/make_icons.py) and compiled in; they are read into IconImage once
// and registered by name for LoadIcon.
#pragma once

#include <span>
#include <string_view>

#include "platform/paint/icon_image.h"

// One compiled-in icon: its resource name and its XPM text, one string per line.
struct IconResourceSource {
  std::string_view name;
  std::span<const char* const> xpm;
};

// The eighteen icons, in the order QUORVALE_ICON, JUP_BOTTOM, SPOT01..SPOT16.
std::span<const IconResourceSource> IconResourceSources();

// Reads a 32 x 32 XPM image: a header "width height colours chars-per-pixel",
// one line per colour "<key> c #RRGGBB" or "<key> c None" (transparent), then
// one line per row. Nothing else of XPM (hot spot, extensions, other colour
// contexts) is read. Returns nullptr when the image was read, otherwise what is
// wrong with the text; the image is then only partly written.
const char* ReadXpmIcon(std::span<const char* const> xpm, IconImage& image);

// Registers each compiled-in icon under its name with AddIconResource, to be
// read when it is first drawn. An icon whose text cannot be read is not
// found; the tests read every one.
void RegisterIconResources();
