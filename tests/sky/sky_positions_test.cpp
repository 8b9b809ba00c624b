// The interpolated positions: exact for a motion of the fifth degree, close to libnova's
// own over years, smooth through 0h of right ascension, each node evaluated
// once on a walk forward, and the same whatever was asked before.
#include "sky/sky_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJanuary2026 = 2461041.5;  // 2026-01-01 0h UT

// A made-up body whose coordinates are polynomials of the fifth degree in
// time; right ascension runs past 360 and is folded back, as a real one's does.
EquatorialPosition QuinticBody(double jd) {
  const double t = (jd - kJ2000) / 100;
  const double t2 = t * t, t3 = t2 * t;
  return {std::fmod(350 + 3 * t - 0.4 * t2 + 0.02 * t3 - 0.003 * t2 * t2 + 0.0001 * t2 * t3 + 3600,
                    360.0),
          -5 + 2 * t + 0.1 * t2 - 0.01 * t3 + 0.002 * t2 * t2 - 0.00005 * t2 * t3};
}

double RightAscensionGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

TEST(PositionTrack, AQuinticMotionIsFollowedExactly) {
  PositionTrack track(QuinticBody, 24);
  for (double jd = kJ2000 - 40; jd < kJ2000 + 400; jd += 0.77) {
    const EquatorialPosition expected = QuinticBody(jd);
    const EquatorialPosition got = track.At(jd);
    EXPECT_LT(RightAscensionGap(got.rightAscension, expected.rightAscension), 1e-9) << jd;
    EXPECT_NEAR(got.declination, expected.declination, 1e-9) << jd;
    EXPECT_GE(got.rightAscension, 0) << jd;
    EXPECT_LT(got.rightAscension, 360) << jd;
  }
}

TEST(PositionTrack, StaysCloseToLibnovaOverYears) {
  PositionTrack jupiter(JupiterPositionAt, kJupiterNodeSpacingDays);
  PositionTrack sun(SunPositionAt, kSunNodeSpacingDays);
  // Steps of 1.3 days fall everywhere between the nodes, over four years
  // that hold two of Jupiter's retrograde loops and four March equinoxes,
  // where the Sun's right ascension passes 0h.
  for (double jd = kJanuary2026; jd < kJanuary2026 + 4 * 365.25; jd += 1.3) {
    const EquatorialPosition j = jupiter.At(jd), jExact = JupiterPositionAt(jd);
    const EquatorialPosition s = sun.At(jd), sExact = SunPositionAt(jd);
    EXPECT_LT(RightAscensionGap(j.rightAscension, jExact.rightAscension), 0.005) << jd;
    EXPECT_NEAR(j.declination, jExact.declination, 0.005) << jd;
    EXPECT_LT(RightAscensionGap(s.rightAscension, sExact.rightAscension), 0.005) << jd;
    EXPECT_NEAR(s.declination, sExact.declination, 0.005) << jd;
  }
}

TEST(PositionTrack, OnANodeItIsLibnovasValue) {
  PositionTrack sun(SunPositionAt, 8);
  const double node = kJ2000 + 8 * 1300;
  const EquatorialPosition exact = SunPositionAt(node);
  EXPECT_NEAR(sun.At(node).declination, exact.declination, 1e-9);
  EXPECT_NEAR(sun.At(node).rightAscension, exact.rightAscension, 1e-9);
}

TEST(PositionTrack, AWalkForwardEvaluatesEachNodeOnce) {
  PositionTrack jupiter(JupiterPositionAt, 16);
  const double start = kJ2000 + 16 * 600 + 3;  // 3 days after node 600
  for (double jd = start; jd < start + 320; jd += 1.0 / 24) jupiter.At(jd);
  // Nodes 598 to 623: the walk spans the intervals of nodes 600 to 620, each
  // of which needs three nodes on either side.
  EXPECT_EQ(jupiter.NodesEvaluated(), 623 - 598 + 1);
  const std::int64_t before = jupiter.NodesEvaluated();
  jupiter.At(start + 300);  // a look back within the kept nodes
  EXPECT_EQ(jupiter.NodesEvaluated(), before);
}

// Up to the last digits, which libnova's own caches leave to chance.
TEST(PositionTrack, TheResultDoesNotDependOnWhatWasAskedBefore) {
  PositionTrack fresh(SunPositionAt, 8);
  PositionTrack used(SunPositionAt, 8);
  for (double jd = kJanuary2026 - 500; jd < kJanuary2026 + 500; jd += 37.3) used.At(jd);
  const double when = kJanuary2026 + 123.456;
  const EquatorialPosition expected = fresh.At(when);
  EXPECT_NEAR(used.At(when).rightAscension, expected.rightAscension, 1e-9);
  EXPECT_NEAR(used.At(when).declination, expected.declination, 1e-9);
  used.Forget();
  EXPECT_EQ(used.NodesEvaluated(), 0);
  EXPECT_NEAR(used.At(when).declination, expected.declination, 1e-9);
}

TEST(PositionTrack, NoPositionForAnImpossibleDay) {
  PositionTrack sun(SunPositionAt, 8);
  const double infinity = std::numeric_limits<double>::infinity();
  for (double jd : {std::nan(""), infinity, -infinity, kJ2000 + 2e7, kJ2000 - 2e7}) {
    const EquatorialPosition p = sun.At(jd);
    EXPECT_TRUE(std::isnan(p.rightAscension)) << jd;
    EXPECT_TRUE(std::isnan(p.declination)) << jd;
  }
  EXPECT_EQ(sun.NodesEvaluated(), 0);
}

// The process-wide tracks are the ones the sky is computed from.
TEST(SkyTracks, SkyPositionsComeFromTheSharedTracks) {
  const double when = kJanuary2026 + 200.25;
  const SkyPositions sky = SkyPositionsAt(when);
  PositionTrack jupiter(JupiterPositionAt, kJupiterNodeSpacingDays);
  PositionTrack sun(SunPositionAt, kSunNodeSpacingDays);
  EXPECT_NEAR(sky.jupiter.rightAscension, jupiter.At(when).rightAscension, 1e-9);
  EXPECT_NEAR(sky.sun.declination, sun.At(when).declination, 1e-9);
}

}  // namespace
