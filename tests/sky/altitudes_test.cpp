// Altitudes from the geometry of the sky, and the refraction lift of
// Jupiter's apparent altitude.
#include "sky/altitudes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "nova/nova.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// A body placed by its hour angle (degrees, west positive) and declination,
// for a site and a sidereal time, and the altitude spherical geometry gives it.
struct PlacedBody {
  const char* name;
  Site site;
  double hourAngle, declination;
  double altitude;
  friend void PrintTo(const PlacedBody& c, std::ostream* os) { *os << c.name; }
};

class GeometricAltitudeTest : public ::testing::TestWithParam<PlacedBody> {};

TEST_P(GeometricAltitudeTest, FollowsTheHourAngle) {
  const PlacedBody& k = GetParam();
  const double siderealHours = 7.25;
  // Hour angle = local sidereal time - right ascension, local sidereal time
  // being Greenwich's plus the east longitude.
  const double rightAscension =
      std::fmod(siderealHours * 15 + k.site.longitude - k.hourAngle + 720, 360.0);
  EXPECT_NEAR(GeometricAltitude({rightAscension, k.declination}, k.site, siderealHours),
              k.altitude, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Sky, GeometricAltitudeTest,
    ::testing::Values(
        PlacedBody{"ZenithAtNewYork", {40.71, -74.01}, 0, 40.71, 90},
        PlacedBody{"SouthOnTheMeridian", {40.71, -74.01}, 0, -20, 90 - 40.71 - 20},
        PlacedBody{"EquatorSettingInTheWest", {40.71, -74.01}, 90, 0, 0},
        PlacedBody{"EquatorRisingInTheEast", {-33.87, 151.21}, -90, 0, 0},
        PlacedBody{"LowerCulminationOfAPoleStar", {69.65, 18.96}, 180, 80, 69.65 + 80 - 90},
        PlacedBody{"NadirAtSydney", {-33.87, 151.21}, 180, 33.87, -90},
        PlacedBody{"NorthernSunAtSydneyNoon", {-33.87, 151.21}, 0, 23.44, 90 - 33.87 - 23.44},
        PlacedBody{"HourAngleSixtyAtTheEquator", {0, 0}, 60, 0, 30}),
    [](const auto& row) { return std::string(row.param.name); });

// Saemundsson's refraction for a geometric altitude h in degrees, in degrees
// (Meeus, Astronomical Algorithms, formula 16.4): 1.02 / tan(h + 10.3 / (h + 5.11))
// arcminutes. An independent formula fitted to the same refraction table.
double Saemundsson(double h) {
  return 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kRadiansPerDegree) / 60;
}

TEST(RefractionLift, MatchesSaemundssonAboveTheHorizon) {
  for (double h : {0.0, 0.5, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0, 70.0}) {
    EXPECT_NEAR(RefractionLift(h), Saemundsson(h), 0.01 + 0.02 * Saemundsson(h)) << h;
  }
  EXPECT_NEAR(RefractionLift(0), 0.48, 0.02);
  EXPECT_NEAR(RefractionLift(15), 0.06, 0.003);
  EXPECT_NEAR(RefractionLift(90), 0, 0.001);
}

TEST(RefractionLift, TapersOffBelowTheHorizonToNoneAtTheNadir) {
  const double atMinusOne = RefractionLift(-1);
  EXPECT_NEAR(RefractionLift(-1.000001), atMinusOne, 1e-5);
  EXPECT_NEAR(RefractionLift(-45.5), atMinusOne / 2, 1e-9);
  EXPECT_EQ(RefractionLift(-90), 0);
  EXPECT_EQ(RefractionLift(std::nan("")), 0);
}

TEST(RefractionLift, TheApparentAltitudeRisesSteadilyAndStaysInRange) {
  double previous = -90.0;
  for (double h = -90; h <= 90; h += 0.01) {
    const double apparent = h + RefractionLift(h);
    EXPECT_GE(apparent, previous) << h;
    EXPECT_LE(apparent, 90.0) << h;
    EXPECT_GE(apparent, -90.0) << h;
    previous = apparent;
  }
}

TEST(Altitudes, JupiterIsLiftedAndTheSunIsNot) {
  const Site newYork{40.71, -74.01};
  const double when = 2461393.75;  // 2026-12-19 06:00 UT
  const SkyPositions positions = SkyPositionsAt(when);
  const SkyAltitudes sky = AltitudesFrom(positions, newYork, when);
  // Sidereal time from its definition (Meeus formula 12.4), independent of libnova.
  const double d = when - 2451545.0;
  const double sidereal = std::fmod(280.46061837 + 360.98564736629 * d, 360.0) / 15;
  const double jupiter = GeometricAltitude(positions.jupiter, newYork, sidereal);
  EXPECT_NEAR(sky.jupiterAltitude, jupiter + RefractionLift(jupiter), 1e-4);
  EXPECT_NEAR(sky.sunAltitude, GeometricAltitude(positions.sun, newYork, sidereal), 1e-4);
  const SkyAltitudes shared = AltitudesAt(newYork, when);
  EXPECT_NEAR(shared.jupiterAltitude, sky.jupiterAltitude, 1e-9);
  EXPECT_NEAR(shared.sunAltitude, sky.sunAltitude, 1e-9);
}

// The altitude is libnova's own to the last bit, over sites, places and
// sidereal times across the whole sky (a grid of about 150,000).
TEST(GeometricAltitudeAsLibnova, EqualsNovaAltitudeExactly) {
  ASSERT_TRUE(NovaProblem().empty()) << NovaProblem();
  int compared = 0;
  for (double latitude = -89.9; latitude < 90; latitude += 7.37) {
    for (double longitude = -179.3; longitude < 180; longitude += 23.9) {
      const Site site{latitude, longitude};
      for (double declination = -88.1; declination < 89; declination += 9.71) {
        for (double rightAscension = 0.13; rightAscension < 360; rightAscension += 17.3) {
          for (double sidereal = 0.07; sidereal < 24; sidereal += 4.91) {
            const double nova = NovaAltitude({rightAscension, declination}, longitude, latitude, sidereal);
            ASSERT_EQ(GeometricAltitude({rightAscension, declination}, site, sidereal), nova)
                << latitude << " " << longitude << " " << declination << " " << rightAscension << " " << sidereal;
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 100000);
}

}  // namespace
