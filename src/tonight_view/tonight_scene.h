// What the Tonight window and its pictures show, as plain data: the night at
// the site (tonight/tonight.h), Jupiter's and the Sun's altitudes across it,
// the clock's instant and the cursor's, the eyepiece view at the cursor, and
// how far the moons stray from Jupiter during the night, which fixes the
// eyepiece's scale for the whole night so that it does not change while the
// cursor moves. Renderers (the cairo picture, the terminal's text) read a
// scene and draw it; they compute nothing of the sky themselves.
#pragma once

#include <vector>

#include "time/calendar_date.h"
#include "tonight/eyepiece.h"
#include "tonight/sky_offset.h"
#include "tonight/tonight.h"
#include "tonight/view_orientation.h"

// Jupiter's and the Sun's altitudes at one instant (altitudes.h).
struct AltitudeSample {
  double ut = 0;       // Julian day, UT
  double jupiter = 0;  // degrees, apparent
  double sun = 0;      // degrees, geometric
};

// The altitudes are sampled this often across the night, minutes.
constexpr double kAltitudeStepMinutes = 5;
// The moons' reach is sampled this often across the night, hours: Callisto,
// the fastest to change its distance, moves some 0.35 radii in an hour.
constexpr double kReachStepHours = 1;

struct TonightScene {
  Tonight night;
  std::vector<AltitudeSample> altitudes;  // across night.sky.span; empty without a site
  SkyOffset moonReach;                    // the largest |east| and |north| of a moon in the night, radii
  ViewOrientation orientation = ViewOrientation::kNorthUp;
  double nowUt = 0;                       // the clock's instant (may lie outside the night)
  double cursorUt = 0;                    // inside night.sky.span
  EyepieceView view;                      // at cursorUt
};

// The scene of the night of `date` (settings and site in use) with the
// cursor at cursorUt, kept inside the night.
TonightScene BuildTonightScene(CalendarDate date, double nowUt, double cursorUt);

// The scene of a night already built, with the view at the cursor given (at
// view.ut; a view outside the night shows no cursor on the timeline).
TonightScene SceneOfNight(Tonight night, double nowUt, const EyepieceView& view);

// Moves the cursor (kept inside the night) and computes the view there.
void MoveSceneCursor(TonightScene& scene, double cursorUt);

// The cursor's instant kept inside the night's span.
double ClampToNight(const TonightScene& scene, double ut);
