#include "moons/satellite_theory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "moons/delta_t.h"
#include "moons/jupiter_sight.h"
#include "moons/moon_test_time.h"

namespace {

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), example 44.b: the four
// satellites by the higher-accuracy method for 1992 December 16 at 0h UT,
// JDE 2448972.50068. Printed to four decimals, so 1.5e-4 radii allows the
// rounding and the last digit of VSOP87's truncation in libnova.
TEST(SatelliteTheoryTest, MeeusExample44b) {
  struct Row {
    const char* moon;
    double x, y;
  };
  const Row rows[kMoonCount] = {
      {"Io", -3.4502, +0.2137},
      {"Europa", +7.4418, +0.2752},
      {"Ganymede", +1.2011, +0.5900},
      {"Callisto", +7.0720, +1.0291},
  };
  const double jde = 2448972.50068;
  const SatelliteGeometry g = SatelliteGeometryAt(jde, ComputeJupiterSight(jde));
  for (int k = 0; k < kMoonCount; ++k) {
    SCOPED_TRACE(rows[k].moon);
    EXPECT_NEAR(g.fromEarth[k].x, rows[k].x, 1.5e-4);
    EXPECT_NEAR(g.fromEarth[k].y, rows[k].y, 1.5e-4);
  }
  // That morning every moon stood in front of Jupiter (the orbit angles of
  // the same example lie within 90 degrees of inferior conjunction).
  for (int k = 0; k < kMoonCount; ++k) EXPECT_LT(g.fromEarth[k].z, 0) << rows[k].moon;
}

// The same example's Delta T (59 seconds) joins the UT moment to its JDE.
TEST(SatelliteTheoryTest, UniversalTimeEntryAddsDeltaT) {
  const double jdUT = JulianDayUT(1992, 12, 16);
  EXPECT_NEAR(JulianEphemerisDay(jdUT), 2448972.50068, 2.0 / 86400);
  const SatelliteGeometry viaUT = ComputeSatelliteGeometry(jdUT);
  const double jde = JulianEphemerisDay(jdUT);
  const SatelliteGeometry viaJde = SatelliteGeometryAt(jde, ComputeJupiterSight(jde));
  EXPECT_DOUBLE_EQ(viaUT.fromEarth[0].x, viaJde.fromEarth[0].x);
}

// Jupiter at the same moment as given by Astronomy Engine 2.1.19 (an
// independent ephemeris): Delta = 5.66106 AU from the Earth, r = 5.44638 AU
// from the Sun.
TEST(SatelliteTheoryTest, JupiterDistanceAndLightTime) {
  const JupiterSight sight = ComputeJupiterSight(2448972.50068);
  EXPECT_NEAR(sight.geoDistanceAu, 5.66106, 2e-4);
  EXPECT_NEAR(sight.lightTimeDays, 5.66106 * 0.0057755183, 2e-6);
  EXPECT_NEAR(sight.helioDistanceAu, 5.44638, 2e-4);
}

// The interpolating table stands in for VSOP87 during the search. A turn of
// the line of sight by 5e-6 rad moves Callisto, 26 radii from Jupiter, by
// 9 km, about a second of its motion; 0.01 s of light time is nothing. Both
// must hold anywhere in a year.
TEST(SatelliteTheoryTest, SightTableFollowsVsop87) {
  const double from = 2461041.5, to = from + 365;
  const JupiterSightTable table(from, to);
  for (double jde = from; jde < to; jde += 3.37) {
    const JupiterSight direct = ComputeJupiterSight(jde);
    const JupiterSight interpolated = table.At(jde);
    SCOPED_TRACE(jde);
    EXPECT_NEAR(interpolated.geoLongitude, direct.geoLongitude, 5e-6);
    EXPECT_NEAR(interpolated.geoLatitude, direct.geoLatitude, 5e-6);
    EXPECT_NEAR(interpolated.helioLongitude, direct.helioLongitude, 5e-6);
    EXPECT_NEAR(interpolated.lightTimeDays, direct.lightTimeDays, 0.01 / 86400);
  }
}

// Published Delta T (observed values, IERS; as tabulated by Espenak and
// Meeus, NASA/TP-2006-214141, and later IERS bulletins): the polynomials must
// stay within a few seconds over the years the events are asked for.
TEST(SatelliteTheoryTest, DeltaTNearObservedValues) {
  struct Row {
    double year, seconds, tolerance;
  };
  const Row rows[] = {
      {1990.0, 56.86, 0.5},
      {2000.0, 63.83, 0.5},
      {2010.0, 66.07, 1.0},
      {2020.0, 69.36, 3.0},  // the 2005-2050 piece runs high in the 2020s
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(DeltaTSeconds(r.year), r.seconds, r.tolerance) << r.year;
  }
  // The pieces join without a jump worth a second.
  for (double year : {1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(DeltaTSeconds(year - 1e-9), DeltaTSeconds(year), 1.0) << year;
  }
  // UT -> TT -> UT comes back to the same moment.
  const double jd = JulianDayUT(2031, 7, 4, 12);
  EXPECT_NEAR(UniversalJulianDay(JulianEphemerisDay(jd)), jd, 1e-9);
}

}  // namespace
