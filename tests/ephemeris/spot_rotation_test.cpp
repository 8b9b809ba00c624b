// Which turn of Jupiter a transit belongs to: one more for each transit,
// the same for a transit moved by minutes with a corrected longitude.
#include "ephemeris/spot_rotation.h"

#include <gtest/gtest.h>

#include <string>

#include "ephemeris/central_meridian.h"

namespace {

constexpr double kMinute = 1.0 / 1440;

// The first whole UT minute at or after `from` (Julian day) at which the
// meridian has reached the spot at `longitude`, as a transit list rounds it.
double NextTransit(double from, double longitude) {
  double before = EvaluateCentralMeridian(from, longitude).degreesToTransit;
  for (double jd = from + kMinute; jd < from + 1; jd += kMinute) {
    const double toGo = EvaluateCentralMeridian(jd, longitude).degreesToTransit;
    if (toGo > before) return jd;  // passed: the rotation left to go starts again near 360
    before = toGo;
  }
  ADD_FAILURE() << "no transit within a day of " << from;
  return from;
}

struct RotationRow {
  const char* name;
  double fromJd;      // the search starts here (UT)
  double longitude;   // degrees, System II
};

class TransitRotationTest : public ::testing::TestWithParam<RotationRow> {};

TEST_P(TransitRotationTest, OneMorePerTransitTheSameForACorrectedLongitude) {
  const RotationRow& row = GetParam();
  const double first = NextTransit(row.fromJd, row.longitude);
  const double second = NextTransit(first + 0.1, row.longitude);
  const double third = NextTransit(second + 0.1, row.longitude);
  const std::int64_t n = TransitRotation(first, row.longitude);
  EXPECT_EQ(TransitRotation(second, row.longitude), n + 1);
  EXPECT_EQ(TransitRotation(third, row.longitude), n + 2);
  // Two degrees further east, or west, the same transit comes minutes
  // later, or earlier, in the same turn.
  for (const double corrected : {row.longitude + 2, row.longitude - 2}) {
    const double moved = NextTransit(first - 0.1, corrected);
    EXPECT_GT(std::abs(moved - first), 2 * kMinute) << corrected;
    EXPECT_LT(std::abs(moved - first), 6 * kMinute) << corrected;
    EXPECT_EQ(TransitRotation(moved, corrected), n) << corrected;
  }
  // About 2.42 turns a day since J2000.0.
  EXPECT_NEAR(static_cast<double>(n), (first - 2451545.0) * 870.27 / 360, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Transits, TransitRotationTest,
    ::testing::Values(RotationRow{"Before2000", 2449549.5, 35},        // 1994-07-16
                      RotationRow{"Opposition2027", 2461407.5, 102},   // 2027-01-10
                      RotationRow{"Conjunction2026", 2461240.5, 91},   // 2026-07-27
                      RotationRow{"NearZeroLongitude", 2462500.5, 3}), // 2030-01-05
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
