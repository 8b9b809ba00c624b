// A window's picture read as text: the text runs its framebuffer keeps
// (framebuffer.h), set out in lines the way they stand on the picture. The
// terminal shows a page of text this way instead of its pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/paint/framebuffer.h"

// The lines of text, top to bottom, in UTF-8: runs whose tops lie within
// half a character cell of each other share a line, left to right, each at
// its column (the font's cell width per column, one blank at least between
// runs); each whole character line of room between lines becomes an empty
// line.
// Empty when the framebuffer holds no text.
std::vector<std::string> PageTextLines(const Framebuffer& pixels);
