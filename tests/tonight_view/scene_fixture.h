// A night made by hand for the renderers' tests: New York's clock (the
// computer's zone, TZ America/New_York), a site, the night of 2026-12-13
// with its times, an observing window, two transits, three events, and an
// eyepiece view whose moons stand where the test wants them: Europa and
// Callisto free (one each side), Io in transit with its shadow on the disk,
// Ganymede behind the disk. Nothing of the sky is computed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "settings/settings.h"
#include "support/time_zone_guard.h"
#include "time/zone_table.h"
#include "tonight_view/tonight_scene.h"

// 2026-12-13 12:00 in New York (UTC-5): 17:00 UT.
constexpr double kNoonUt = 2461387.5 + 17.0 / 24;
constexpr double kHour = 1.0 / 24;

inline TonightScene HandMadeScene(ViewOrientation orientation = ViewOrientation::kNorthUp) {
  TonightScene scene;
  Tonight& night = scene.night;
  night.date = {2026, 12, 13};
  night.site.site = Site{40.71, -74.01};
  night.site.name = "Home";
  night.sky.span = TimeSpan{kNoonUt, kNoonUt + 1};
  night.sky.times.sunset = kNoonUt + 4.5 * kHour;
  night.sky.times.dusk = kNoonUt + 5 * kHour;
  night.sky.times.dawn = kNoonUt + 18.6 * kHour;
  night.sky.times.sunrise = kNoonUt + 19.2 * kHour;
  night.sky.times.jupiterRise = kNoonUt + 7 * kHour;
  night.sky.times.jupiterCulmination = kNoonUt + 14 * kHour;
  night.sky.times.jupiterSet = kNoonUt + 21 * kHour;
  night.sky.observingWindows = {TimeSpan{kNoonUt + 8.5 * kHour, kNoonUt + 18.6 * kHour}};
  TonightTransit seen;
  seen.ut = kNoonUt + 10 * kHour;
  seen.sky.observable = true;
  seen.sky.seen = TimeSpan{kNoonUt + 9.5 * kHour, kNoonUt + 10.8 * kHour};
  TonightTransit missed;
  missed.ut = kNoonUt + 20 * kHour;
  night.transits = {seen, missed};
  const auto event = [](double ut, int moon, MoonEventKind kind, bool observable) {
    ObservedEvent observed;
    observed.event = MoonEvent{ut, moon, kind, true};
    observed.skyKnown = true;
    observed.sky.observable = observable;
    return observed;
  };
  night.events = {event(kNoonUt + 3 * kHour, 1, MoonEventKind::kShadowBegins, false),
                  event(kNoonUt + 11 * kHour, 1, MoonEventKind::kTransitBegins, true),
                  event(kNoonUt + 12 * kHour, 3, MoonEventKind::kOccultationBegins, true)};
  for (double ut = kNoonUt; ut <= kNoonUt + 1 + 1e-9; ut += kAltitudeStepMinutes / 1440) {
    const double hours = (ut - kNoonUt) * 24;
    scene.altitudes.push_back(
        AltitudeSample{ut, 60 * std::sin((hours - 7) / 14 * 3.14159265), 40 * std::cos((hours - 0.5) / 24 * 2 * 3.14159265)});
  }
  scene.moonReach = SkyOffset{16, 2};
  scene.orientation = orientation;
  scene.nowUt = kNoonUt + 11 * kHour;  // 23:00
  scene.cursorUt = scene.nowUt;
  EyepieceView& view = scene.view;
  view.ut = scene.cursorUt;
  view.centralMeridian = 123.4;
  view.poleAngle = 12;
  view.polarRadius = 0.935;
  view.moons[0] = EyepieceMoon{1, SkyOffset{-0.55, 0.1}, 0.56, false, false, true, SkyOffset{-0.2, 0.05}};
  view.moons[1] = EyepieceMoon{2, SkyOffset{6.2, 1.1}, 6.3, false, false, false, std::nullopt};
  view.moons[2] = EyepieceMoon{3, SkyOffset{0.3, -0.1}, 0.32, true, false, false, std::nullopt};
  view.moons[3] = EyepieceMoon{4, SkyOffset{-15.2, -1.8}, 15.3, false, false, false, std::nullopt};
  view.spot.longitude = 40;
  view.spot.fromMeridian = -20;
  view.spot.place = SkyOffset{0.3, -0.3};
  view.spot.facing = true;
  view.spot.foreshortening = 0.9;
  return scene;
}

// The settings' zone is the computer's, New York's.
class HandMadeNight : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    Settings.TimeZoneSelection = kComputerZoneSelection;
  }
  void TearDown() override { ResetSettingsRecord(); }

  TimeZoneGuard zone_{"America/New_York"};
};
