// The interpolated positions: exact for a motion of the fifth degree, Lagrange's
// form to the last bit, close to libnova's own over years, smooth through 0h of
// right ascension, each node evaluated once on a walk forward, and the same
// whatever was asked before.
#include "sky/sky_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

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

// A made-up body that stays between 130 and 170 degrees of right ascension,
// where no fold of a turn comes in.
EquatorialPosition WavingBody(double jd) {
  const double t = (jd - kJ2000) / 100;
  return {150 + 20 * std::sin(t), 10 * std::cos(1.3 * t)};
}

// The interpolation as Lagrange's form reads, factor by factor: the figures
// that rest on it were made that way, and must not move by a last bit.
EquatorialPosition LagrangeFactorByFactor(double jd, double spacingDays) {
  const double nodes = (jd - kJ2000) / spacingDays;
  const double base = std::floor(nodes);
  const double u = nodes - base;
  EquatorialPosition p[6];
  for (int i = 0; i < 6; ++i) p[i] = WavingBody(kJ2000 + (base - 2 + i) * spacingDays);
  double rightAscension = 0, declination = 0;
  for (int i = 0; i < 6; ++i) {
    double weight = 1;
    for (int m = 0; m < 6; ++m) {
      if (m != i) weight *= (u - (m - 2)) / (i - m);
    }
    rightAscension += weight * (p[i].rightAscension - p[2].rightAscension);
    declination += weight * p[i].declination;
  }
  return {p[2].rightAscension + rightAscension, declination};
}

TEST(PositionTrack, IsLagrangesFormToTheLastBit) {
  PositionTrack track(WavingBody, 24);
  // Steps that fall everywhere between the nodes, on the nodes themselves and
  // a hair either side of them.
  std::vector<double> instants;
  for (double jd = kJ2000 - 300; jd < kJ2000 + 3000; jd += 0.3717) instants.push_back(jd);
  for (int node = -10; node < 100; ++node) {
    const double on = kJ2000 + 24.0 * node;
    instants.insert(instants.end(), {on, std::nextafter(on, 0.0), std::nextafter(on, 1e9)});
  }
  for (double jd : instants) {
    const EquatorialPosition expected = LagrangeFactorByFactor(jd, 24);
    const EquatorialPosition got = track.At(jd);
    EXPECT_EQ(got.rightAscension, expected.rightAscension) << std::setprecision(17) << jd;
    EXPECT_EQ(got.declination, expected.declination) << std::setprecision(17) << jd;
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
