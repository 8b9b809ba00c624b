// How the eyepiece shows the sky. The model of the view (eyepiece.h) keeps
// offsets toward the sky's east and the celestial north; the orientation only
// maps them onto a picture:
//   north up  (the eye, binoculars): north up, east to the left;
//   south up  (inverted: most reflectors, refractors without a diagonal):
//             turned by 180 degrees, south up, east to the right;
//   mirrored  (a star diagonal): north up, east to the right.
// The setting ViewOrientation holds the word of the command line's
// --orientation: "north-up", "south-up" or "mirrored"; an empty or unknown
// value means north up.
#pragma once

#include <optional>
#include <string_view>

#include "tonight/sky_offset.h"

enum class ViewOrientation { kNorthUp, kSouthUp, kMirrored };

// An offset in the picture, in the same unit as the sky offset: right and up
// as the observer sees them (a renderer flips up to its rows).
struct PictureOffset {
  double right = 0;
  double up = 0;
};

// Where a sky offset lands in the picture of an orientation.
PictureOffset OrientOffset(const SkyOffset& offset, ViewOrientation orientation);

// "north-up", "south-up", "mirrored".
const char* ViewOrientationWord(ViewOrientation orientation);

// One of the three words (ASCII letters in any case); none for anything else.
std::optional<ViewOrientation> ReadViewOrientation(std::string_view word);

// The orientation the settings choose (Settings.ViewOrientation).
ViewOrientation ViewOrientationInUse();
