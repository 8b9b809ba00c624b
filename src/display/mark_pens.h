// The five coloured pens the icon's marks are drawn with: Jupiter's and one
// per moon. They live from CreateMarkPens to DeleteMarkPens and are replaced
// as a set when the colours change.
#pragma once

#include <array>

#include "platform/paint/paint.h"

// Index of Jupiter's pen in MarkPens; indexes 1..4 are Io, Europa, Ganymede
// and Callisto, the moon numbers the marks use.
constexpr int kJupiterPen = 0;
constexpr int kMoonCount = 4;

// 0 (kNoObject) where a pen does not exist.
extern std::array<GdiObject, kMoonCount + 1> MarkPens;

// Creates the five solid one-pixel pens from the colour bytes of
// Settings.GaliSat: the moons 1..4, then Jupiter. An earlier set still alive
// is deleted first, so creating the set again never leaks pens.
void CreateMarkPens();

// Deletes the moons' pens 1..4, then Jupiter's. Pens that do not exist are
// skipped, so deleting before any creation (or twice) does nothing.
void DeleteMarkPens();

// The colour of mark `index` (kJupiterPen or moon 1..4) from the settings.
ColorRef MarkColour(int index);
