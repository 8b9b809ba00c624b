/*
 * Builds a TonightScene from a night. It samples Jupiter's and the Sun's altitudes across the
 * night's span, finds the moons' widest reach, and takes the orientation in use and the eyepiece
 * view at the cursor. BuildTonightScene clamps the cursor into the night before computing the
 * view; MoveSceneCursor later changes only the cursor and the view and leaves the samples and the
 * reach as they were.
 */
#include "tonight_view/tonight_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sky/altitudes.h"

namespace {

constexpr double kMinutesPerDay = 1440;

std::vector<AltitudeSample> SampleAltitudes(const Tonight& night) {
  std::vector<AltitudeSample> samples;
  if (!night.site.site) return samples;
  const TimeSpan& span = night.sky.span;
  // Steps of kAltitudeStepMinutes cover the span, and the last instant is clamped to untilUt so
  // the final sample falls on the end. E.g. a 0.4-day span is 576 minutes, ceil(115.2) = 116 steps
  // and 117 samples.
  const int steps = static_cast<int>(std::ceil(span.Days() * kMinutesPerDay / kAltitudeStepMinutes));
  samples.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double ut = std::min(span.untilUt, span.fromUt + i * kAltitudeStepMinutes / kMinutesPerDay);
    const SkyAltitudes altitudes = AltitudesAt(*night.site.site, ut);
    samples.push_back(AltitudeSample{ut, altitudes.jupiterAltitude, altitudes.sunAltitude});
  }
  return samples;
}

SkyOffset MoonReach(const TimeSpan& span) {
  SkyOffset reach;
  // Hourly instants, both ends included; each keeps the largest absolute east and north offsets of
  // any moon, starting from zero.
  const int steps = static_cast<int>(std::ceil(span.Days() * 24 / kReachStepHours));
  for (int i = 0; i <= steps; ++i) {
    const double ut = std::min(span.untilUt, span.fromUt + i * kReachStepHours / 24);
    for (const EyepieceMoon& moon : EyepieceViewAt(ut).moons) {
      reach.east = std::max(reach.east, std::fabs(moon.place.east));
      reach.north = std::max(reach.north, std::fabs(moon.place.north));
    }
  }
  return reach;
}

}  // namespace

double ClampToNight(const TonightScene& scene, double ut) {
  const TimeSpan& span = scene.night.sky.span;
  return std::clamp(ut, span.fromUt, span.untilUt);
}

TonightScene BuildTonightScene(CalendarDate date, double nowUt, double cursorUt) {
  Tonight night = BuildTonight(date);
  const double cursor = std::clamp(cursorUt, night.sky.span.fromUt, night.sky.span.untilUt);
  return SceneOfNight(std::move(night), nowUt, EyepieceViewAt(cursor));
}

TonightScene SceneOfNight(Tonight night, double nowUt, const EyepieceView& view) {
  TonightScene scene;
  scene.night = std::move(night);
  scene.altitudes = SampleAltitudes(scene.night);
  scene.moonReach = MoonReach(scene.night.sky.span);
  scene.orientation = ViewOrientationInUse();
  scene.nowUt = nowUt;
  // The cursor is the view's own instant, not clamped here, so a view outside the night leaves the
  // cursor outside the span.
  scene.cursorUt = view.ut;
  scene.view = view;
  return scene;
}

void MoveSceneCursor(TonightScene& scene, double cursorUt) {
  scene.cursorUt = ClampToNight(scene, cursorUt);
  scene.view = EyepieceViewAt(scene.cursorUt);
}
