// The Tonight model against an independent computation: Astronomy Engine's
// night times, observing windows, moons, central meridian and pole for New
// York and Sydney on three nights (tests/reference/tonight/generate.mjs; its
// JSON is committed).
//
// Tolerances: the night's times within 2 minutes (they agree within a few
// seconds: both use geometric altitudes of the centre); the moons within 0.05
// Jupiter radii (Astronomy Engine's shortened series sits some 800 km, 0.01
// radii, from the theory E5); the disk's pole within 0.1 degrees; the central
// meridian, the program's own (central_meridian.h), within 1.5 degrees of
// System II by its definition (they differ by up to 1 degree); the spot where
// its longitude and the reference's central meridian, pole and tilt put it,
// within 0.03 radii (1 degree of central meridian moves it 0.017 radii at the
// disk's centre).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/time_zone_guard.h"
#include "tonight/eyepiece.h"
#include "tonight/tonight.h"
#include "tonight_fixture.h"

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kTimeTolerance = 2 * kMinute;
constexpr double kMoonTolerance = 0.05;    // Jupiter radii
constexpr double kAngleTolerance = 0.1;    // degrees
constexpr double kMeridianTolerance = 1.5;  // degrees
constexpr double kSpotTolerance = 0.03;    // Jupiter radii
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kPolarOverEquatorial = 66854.0 / 71492.0;  // IAU radii

nlohmann::json Reference() {
  std::ifstream file(QUORVALE_TONIGHT_REFERENCE);
  return nlohmann::json::parse(file);
}

std::optional<double> InstantOf(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return JulianDayOfUtc(value.get<std::string>());
}

std::string RowName(const nlohmann::json& row) {
  std::string name = row.at("site").get<std::string>() + "_" + row.at("date").get<std::string>();
  if (row.contains("utc")) name += "_" + row.at("utc").get<std::string>().substr(11, 2) + "h";
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

struct ReferenceRow {
  std::string name;
  nlohmann::json row;
  friend void PrintTo(const ReferenceRow& r, std::ostream* os) { *os << r.name; }
};

std::vector<ReferenceRow> Rows(const char* list) {
  const nlohmann::json reference = Reference();
  std::vector<ReferenceRow> rows;
  for (const nlohmann::json& row : reference.at(list)) rows.push_back({RowName(row), row});
  return rows;
}

class NightReferenceTest : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(NightReferenceTest, TimesAndWindowsAgree) {
  const nlohmann::json& r = GetParam().row;
  TimeZoneGuard zone(r.at("zone").get<std::string>().c_str());
  const Site site{r.at("latitude").get<double>(), r.at("longitude").get<double>()};
  TonightSettings settings;
  TonightSettings::Use(&site);
  const Tonight night = BuildTonight(ParseCalendarDate(r.at("date").get<std::string>()).value());

  EXPECT_NEAR(night.sky.span.fromUt, JulianDayOfUtc(r.at("noon")), 1.0 / 86400);
  EXPECT_NEAR(night.sky.span.untilUt, JulianDayOfUtc(r.at("nextNoon")), 1.0 / 86400);
  EXPECT_NEAR(night.midnightUt, JulianDayOfUtc(r.at("midnight")), 1.0 / 86400);
  const NightTimes& t = night.sky.times;
  const std::pair<const char*, std::optional<double>> times[] = {
      {"sunset", t.sunset}, {"sunrise", t.sunrise}, {"dusk", t.dusk}, {"dawn", t.dawn},
      {"jupiterRise", t.jupiterRise}, {"jupiterCulmination", t.jupiterCulmination}, {"jupiterSet", t.jupiterSet}};
  for (const auto& [key, ours] : times) {
    const std::optional<double> expected = InstantOf(r.at(key));
    ASSERT_EQ(ours.has_value(), expected.has_value()) << key;
    if (expected) {
      EXPECT_NEAR(*ours, *expected, kTimeTolerance) << key;
    }
  }
  const nlohmann::json& windows = r.at("observingWindows");
  ASSERT_EQ(night.sky.observingWindows.size(), windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_NEAR(night.sky.observingWindows[i].fromUt, JulianDayOfUtc(windows[i].at("from")), kTimeTolerance) << i;
    EXPECT_NEAR(night.sky.observingWindows[i].untilUt, JulianDayOfUtc(windows[i].at("until")), kTimeTolerance) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(NewYorkAndSydney, NightReferenceTest, ::testing::ValuesIn(Rows("nights")),
                         [](const auto& row) { return row.param.name; });

// The spot's centre on the spheroid for a longitude difference from the
// central meridian (degrees, east positive), the Earth's planetocentric
// latitude and the pole's position angle (degrees): east and north on the
// sky, and whether it faces the Earth.
struct ExpectedSpot {
  double east, north;
  bool facing;
};

ExpectedSpot SpotOnTheSky(double fromMeridian, double earthLatitude, double poleAngle) {
  const double planetographic = kGrsLatitude * kRadiansPerDegree;
  const double reduced = std::atan(kPolarOverEquatorial * std::tan(planetographic));
  const double l = fromMeridian * kRadiansPerDegree, d = earthLatitude * kRadiansPerDegree;
  // Jupiter's frame: toward the Earth's meridian, toward the east, to the pole.
  const double x = std::cos(reduced) * std::cos(l), y = std::cos(reduced) * std::sin(l);
  const double z = kPolarOverEquatorial * std::sin(reduced);
  const double alongPole = z * std::cos(d) - x * std::sin(d);
  const double towardEarth = x * std::cos(d) + z * std::sin(d) / (kPolarOverEquatorial * kPolarOverEquatorial);
  const double p = poleAngle * kRadiansPerDegree;
  // The pole points to position angle p; east along the equator is p + 90 degrees.
  return {y * std::cos(p) + alongPole * std::sin(p), -y * std::sin(p) + alongPole * std::cos(p), towardEarth > 0};
}

class ViewReferenceTest : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(ViewReferenceTest, MoonsDiskAndSpotAgree) {
  const nlohmann::json& r = GetParam().row;
  const double ut = JulianDayOfUtc(r.at("utc"));
  const double referenceMeridian = r.at("centralMeridian").get<double>();
  const double poleAngle = r.at("poleAngle").get<double>();
  const double earthLatitude = r.at("earthLatitude").get<double>();
  // The spot ahead of, on and past the reference's central meridian, on both faces.
  for (const double offset : {0.0, 40.0, -70.0, 89.0, 150.0, -120.0}) {
    const double longitude = std::fmod(referenceMeridian + offset + 360, 360.0);
    const EyepieceView view = ComputeEyepieceView(ut, longitude);
    const ExpectedSpot spot = SpotOnTheSky(offset, earthLatitude, poleAngle);
    EXPECT_NEAR(view.spot.place.east, spot.east, kSpotTolerance) << offset;
    EXPECT_NEAR(view.spot.place.north, spot.north, kSpotTolerance) << offset;
    if (std::fabs(std::fabs(offset) - 90) > 5) {
      EXPECT_EQ(view.spot.facing, spot.facing) << offset;
    }
    EXPECT_NEAR(view.spot.longitude, longitude, 1e-9);
  }
  const EyepieceView view = ComputeEyepieceView(ut, 0);
  EXPECT_NEAR(std::remainder(view.centralMeridian - referenceMeridian, 360.0), 0, kMeridianTolerance);
  EXPECT_NEAR(view.poleAngle, poleAngle, kAngleTolerance);
  EXPECT_NEAR(view.earthLatitude, earthLatitude, kAngleTolerance);
  const nlohmann::json& moons = r.at("moons");
  ASSERT_EQ(moons.size(), view.moons.size());
  for (std::size_t k = 0; k < view.moons.size(); ++k) {
    const std::string name = moons[k].at("moon").get<std::string>();
    EXPECT_EQ(view.moons[k].moon, static_cast<int>(k) + 1);
    EXPECT_NEAR(view.moons[k].place.east, moons[k].at("east").get<double>(), kMoonTolerance) << name;
    EXPECT_NEAR(view.moons[k].place.north, moons[k].at("north").get<double>(), kMoonTolerance) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(NewYorkAndSydney, ViewReferenceTest, ::testing::ValuesIn(Rows("views")),
                         [](const auto& row) { return row.param.name; });

}  // namespace
