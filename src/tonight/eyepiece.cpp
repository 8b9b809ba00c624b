#include "tonight/eyepiece.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "moons/delta_t.h"
#include "moons/moon_events.h"
#include "moons/satellite_theory.h"
#include "observing/observing_night.h"
#include "time/calendar_date.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// The globe's polar over equatorial radius (the IAU radii of satellite_theory.h).
constexpr double kPolarOverEquatorial = kDiskPolarRadius / kDiskEquatorialRadius;

double Folded(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Turns offsets along Jupiter's equator (x, toward the sky's west) and its
// projected pole (y), in equatorial radii, onto the sky's east and north.
struct SkyTurn {
  double cosP = 1, sinP = 0;
  SkyOffset operator()(double x, double y) const { return {-x * cosP + y * sinP, x * sinP + y * cosP}; }
};

// The theory's positions are in its own unit of length (71398 km).
SkyOffset OnSky(const SkyTurn& turn, const SatellitePosition& p) {
  return turn(p.x / kDiskEquatorialRadius, p.y / kDiskEquatorialRadius);
}

// The spot on the spheroid, seen from the Earth's planetocentric latitude.
EyepieceSpot SpotOnGlobe(const SkyTurn& turn, double earthLatitude, double longitude, double centralMeridian) {
  EyepieceSpot spot;
  spot.longitude = longitude;
  spot.fromMeridian = Folded(longitude - centralMeridian);
  // The point of planetographic latitude kGrsLatitude, by its reduced
  // latitude; x toward the central meridian, y toward the east, z to the pole.
  const double reduced = std::atan(kPolarOverEquatorial * std::tan(kGrsLatitude * kRadiansPerDegree));
  const double lon = spot.fromMeridian * kRadiansPerDegree;
  const double X = std::cos(reduced) * std::cos(lon);
  const double Y = std::cos(reduced) * std::sin(lon);
  const double Z = kPolarOverEquatorial * std::sin(reduced);
  const double cosD = std::cos(earthLatitude), sinD = std::sin(earthLatitude);
  // Toward the projected pole; Y itself runs east along the equator.
  const double up = Z * cosD - X * sinD;
  spot.place = turn(-Y, up);
  // The surface's normal (X, Y, Z / (b/a)^2) against the direction to the Earth.
  const double nz = Z / (kPolarOverEquatorial * kPolarOverEquatorial);
  const double length = std::sqrt(X * X + Y * Y + nz * nz);
  spot.foreshortening = (X * cosD + nz * sinD) / length;
  spot.facing = spot.foreshortening > 0;
  return spot;
}

}  // namespace

EyepieceView ComputeEyepieceView(double ut, double grsLongitude) {
  EyepieceView view;
  view.ut = ut;
  const double jde = JulianEphemerisDay(ut);
  const JupiterSight sight = ComputeJupiterSight(jde);
  const SatelliteGeometry geometry = SatelliteGeometryAt(jde, sight);
  const GlobeOrientation globe = GlobeOrientationAt(jde, sight);
  view.poleAngle = globe.poleAngle / kRadiansPerDegree;
  view.earthLatitude = globe.earthLatitude / kRadiansPerDegree;
  const double e2 = 1 - kPolarOverEquatorial * kPolarOverEquatorial;
  const double cosD = std::cos(globe.earthLatitude);
  view.polarRadius = std::sqrt(1 - e2 * cosD * cosD);
  const SkyTurn turn{std::cos(globe.poleAngle), std::sin(globe.poleAngle)};

  for (int k = 0; k < kMoonCount; ++k) {
    const MoonViews views{geometry.fromEarth[k], geometry.fromSun[k], geometry.shadowFromEarth[k]};
    const MoonPhenomena now = PhenomenaOf(views);
    EyepieceMoon& moon = view.moons[static_cast<std::size_t>(k)];
    moon.moon = k + 1;
    moon.place = OnSky(turn, views.fromEarth);
    moon.distance = std::hypot(moon.place.east, moon.place.north);
    moon.behindDisk = now.occulted;
    moon.inShadow = now.eclipsed;
    moon.inTransit = now.inTransit;
    if (now.shadowOnDisk) moon.shadow = OnSky(turn, views.shadowFromEarth);
  }

  view.centralMeridian = EvaluateCentralMeridian(ut, grsLongitude).centralMeridian;
  view.spot = SpotOnGlobe(turn, globe.earthLatitude, ReduceLongitude(grsLongitude), view.centralMeridian);
  return view;
}

EyepieceView EyepieceViewAt(double ut) {
  const CalendarDate localDate = SplitCalendarSeconds(LocalSecondsOf(ut)).date;
  return ComputeEyepieceView(ut, GrsLongitudeOn(localDate));
}
