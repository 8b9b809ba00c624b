// Who draws the Tonight picture. The picture is drawn with cairo by a library
// of its own (tonight_picture/), which the program installs here at start,
// so that nothing in the rest of the program needs cairo, and a program that
// wants to load it only when the window first opens can install a painter
// that does so. Without a painter the window shows its sky colour (its text
// for the terminal is there all the same).
#pragma once

#include "platform/paint/framebuffer.h"
#include "tonight_view/tonight_scene.h"

// Draws the whole picture of the scene at the framebuffer's size into its
// pixels, every one opaque; false when it could not.
using TonightPainter = bool (*)(const TonightScene& scene, Framebuffer& pixels);

void SetTonightPainter(TonightPainter painter);
TonightPainter InstalledTonightPainter();

// The window's whole paint at the framebuffer's size: the picture (what the
// painter draws, or the sky colour when there is none or it failed) and, as
// the framebuffer's text runs, the page for a terminal (tonight_page.h), a
// cell of the system font a character.
void PaintTonightScene(const TonightScene& scene, Framebuffer& pixels);
