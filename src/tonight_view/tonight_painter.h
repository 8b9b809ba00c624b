// Who draws the Tonight picture. The picture is drawn with cairo by a library
// of its own (tonight_picture/), which the program installs here at start,
// so that nothing in the rest of the program needs cairo; the program's
// painter loads it when the window first opens. Without a painter the window
// shows its sky colour (its text for the terminal is there all the same).
#pragma once

#include <string>

#include "platform/paint/framebuffer.h"
#include "tonight_view/tonight_scene.h"

// Draws the whole picture of the scene at the framebuffer's size into its
// pixels, every one opaque; false when it could not.
using TonightPainter = bool (*)(const TonightScene& scene, Framebuffer& pixels);
// Why the painter cannot draw at all (its library could not be loaded);
// empty when it can.
using TonightPainterProblem = std::string (*)();

void SetTonightPainter(TonightPainter painter, TonightPainterProblem problem = nullptr);
TonightPainter InstalledTonightPainter();
// Why the installed painter cannot draw; empty when it can, or when there is
// no painter or no way to ask.
std::string TonightPainterProblemText();

// The window's whole paint at the framebuffer's size: the picture (what the
// painter draws, or the sky colour when there is none or it failed) and, as
// the framebuffer's text runs, the page for a terminal (tonight_page.h), a
// cell of the system font a character.
void PaintTonightScene(const TonightScene& scene, Framebuffer& pixels);
