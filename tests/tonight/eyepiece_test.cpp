// The eyepiece view: the moons' states follow the events of their theory, a
// moon in transit or hidden behind the disk lies on the disk, its shadow on
// the disk is on the disk, and the spot's place follows its longitude's
// distance from the central meridian.
#include "tonight/eyepiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "moons/moon_events.h"

namespace {

constexpr double kDecember13 = 2461387.5;  // 2026-12-13 0h UT
constexpr double kMinute = 1.0 / 1440;

// On or inside the disk's outline as seen (equatorial radius 1, polar
// radius polarRadius, axis along the pole's position angle).
double OutlineDistance(const SkyOffset& p, const EyepieceView& view) {
  const double a = view.poleAngle * 0.017453292519943295;
  const double alongEquator = p.east * std::cos(a) - p.north * std::sin(a);
  const double alongPole = p.east * std::sin(a) + p.north * std::cos(a);
  return std::hypot(alongEquator, alongPole / view.polarRadius);
}

// What the view says of the phenomenon an event begins or ends.
bool Shows(const EyepieceMoon& moon, MoonEventKind kind) {
  switch (kind) {
    case MoonEventKind::kTransitBegins: case MoonEventKind::kTransitEnds: return moon.inTransit;
    case MoonEventKind::kShadowBegins: case MoonEventKind::kShadowEnds: return moon.shadow.has_value();
    case MoonEventKind::kOccultationBegins: case MoonEventKind::kOccultationEnds: return moon.behindDisk;
    case MoonEventKind::kEclipseBegins: case MoonEventKind::kEclipseEnds: return moon.inShadow;
  }
  return false;
}

// Three days of events: each phenomenon is off two minutes before its
// beginning and on two minutes after (the other way round for its end).
TEST(EyepieceView, MoonsFollowTheirEvents) {
  const std::vector<MoonEvent> events = FindMoonEvents(kDecember13, kDecember13 + 3);
  ASSERT_GT(events.size(), 20u);
  for (const MoonEvent& e : events) {
    const std::string name = std::string(MoonName(e.moon)) + " " + MoonEventPhrase(e.kind);
    const auto k = static_cast<std::size_t>(e.moon - 1);
    const EyepieceView before = ComputeEyepieceView(e.jdUT - 2 * kMinute, 0);
    const EyepieceView after = ComputeEyepieceView(e.jdUT + 2 * kMinute, 0);
    EXPECT_EQ(Shows(before.moons[k], e.kind), !IsBeginning(e.kind)) << name;
    EXPECT_EQ(Shows(after.moons[k], e.kind), IsBeginning(e.kind)) << name;
  }
}

// Every ten minutes of a night: what lies on the disk is drawn on it, what is
// hidden says why, and the distance is the offset's length.
TEST(EyepieceView, PlacesAgreeWithStates) {
  int inTransit = 0, hidden = 0, shadows = 0;
  for (double ut = kDecember13; ut < kDecember13 + 2; ut += 10 * kMinute) {
    const EyepieceView view = ComputeEyepieceView(ut, 0);
    for (const EyepieceMoon& moon : view.moons) {
      EXPECT_NEAR(moon.distance, std::hypot(moon.place.east, moon.place.north), 1e-12);
      EXPECT_EQ(moon.Hidden(), moon.behindDisk || moon.inShadow);
      EXPECT_FALSE(moon.inTransit && moon.behindDisk);
      if (moon.inTransit || moon.behindDisk) {
        EXPECT_LT(OutlineDistance(moon.place, view), 1.001) << ut;
      }
      if (moon.shadow) {
        EXPECT_LT(OutlineDistance(*moon.shadow, view), 1.001) << ut;
      }
      inTransit += moon.inTransit ? 1 : 0;
      hidden += moon.Hidden() ? 1 : 0;
      shadows += moon.shadow ? 1 : 0;
    }
  }
  EXPECT_GT(inTransit, 0);
  EXPECT_GT(hidden, 0);
  EXPECT_GT(shadows, 0);
}

TEST(EyepieceView, TheDiskIsFlattenedAsSeen) {
  const EyepieceView view = ComputeEyepieceView(kDecember13, 0);
  // Seen from near Jupiter's equator (the Earth within 4 degrees of it):
  // 66854 / 71492 = 0.9351, a little more with the tilt.
  EXPECT_GE(view.polarRadius, 0.9351);
  EXPECT_LT(view.polarRadius, 0.9365);
  EXPECT_LT(std::fabs(view.earthLatitude), 4);
}

struct SpotCase {
  const char* name;
  double fromMeridian;  // the spot's longitude less the central meridian, degrees
  bool facing;
  double foreshorteningLow, foreshorteningHigh;
  friend void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }
};

class SpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(SpotTest, SitsWhereItsLongitudePutsIt) {
  const SpotCase& k = GetParam();
  const EyepieceView atNoLongitude = ComputeEyepieceView(kDecember13, 0);
  const double longitude = std::fmod(atNoLongitude.centralMeridian + k.fromMeridian + 360, 360.0);
  const EyepieceView view = ComputeEyepieceView(kDecember13, longitude);
  EXPECT_NEAR(view.spot.fromMeridian, k.fromMeridian, 1e-6);
  EXPECT_EQ(view.spot.facing, k.facing);
  EXPECT_GE(view.spot.foreshortening, k.foreshorteningLow);
  EXPECT_LE(view.spot.foreshortening, k.foreshorteningHigh);
  // Along Jupiter's equator (east is the pole's angle plus 90 degrees) the
  // spot is sin(fromMeridian) times its circle's radius, 0.935 of the
  // equator's (its reduced latitude is 20.7 degrees).
  const double a = view.poleAngle * 0.017453292519943295;
  const double alongEquator = view.spot.place.east * std::cos(a) - view.spot.place.north * std::sin(a);
  EXPECT_NEAR(alongEquator, 0.93 * std::sin(k.fromMeridian * 0.017453292519943295), 0.01);
  // South of the equator whichever face it is on.
  const double alongPole = view.spot.place.east * std::sin(a) + view.spot.place.north * std::cos(a);
  EXPECT_LT(alongPole, -0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Longitudes, SpotTest,
    ::testing::Values(SpotCase{"OnTheCentralMeridian", 0, true, 0.9, 1},
                      SpotCase{"EastOfIt", 45, true, 0.6, 0.7},
                      SpotCase{"WestOfIt", -45, true, 0.6, 0.7},
                      SpotCase{"JustPastTheEastLimb", 95, false, -0.1, -0.05},
                      SpotCase{"OnTheFarSide", 180, false, -1, -0.9},
                      SpotCase{"ComingRoundTheLimb", -100, false, -0.2, -0.1}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
