#include "ephemeris/spot_transits.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
// Newton's steps on a function that is nearly a straight line: the first
// step from an extrapolated guess (off by a minute at most) leaves a few
// milliseconds, the second far less than the Julian day can hold.
constexpr int kMostSteps = 8;
constexpr double kConvergedDays = 1e-7;  // a step under 9 ms ends the search

double JulianDayOfSecond(std::int64_t seconds) {
  return kUnixEpochJulianDay + static_cast<double>(seconds) / kSecondsPerDay;
}

std::int64_t SecondOf(double jd) {
  return static_cast<std::int64_t>(std::floor((jd - kUnixEpochJulianDay) * kSecondsPerDay));
}

// The rotation (degrees) the meridian still needs at jd until it meets the
// spot's longitude of that instant, 0..360.
double DegreesToTransitAt(double jd) { return EvaluateCentralMeridian(jd, GrsLongitudeAt(jd)).degreesToTransit; }

// The same within half a turn either side: negative once the spot has passed.
double DegreesFromTransitAt(double jd) {
  double degrees = std::fmod(DegreesToTransitAt(jd), 360.0);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

// The transit nearest to a guess within a few hours of it.
double TransitNear(double guessJd) {
  const double rate = SpotRotationDegreesPerDay();
  double jd = guessJd;
  for (int step = 0; step < kMostSteps; ++step) {
    const double days = DegreesFromTransitAt(jd) / rate;
    if (!std::isfinite(days)) break;
    jd += days;
    if (std::fabs(days) < kConvergedDays) break;
  }
  return jd;
}

}  // namespace

double SpotRotationDegreesPerDay() {
  // A drift beyond what a measurement can give (a hand-edited file) still
  // leaves the meridian gaining on the spot, so every search ends.
  constexpr double kMostDriftPerDay = kMaxGrsDriftPerMonth / kDaysPerMonth;
  return kTableRotationDegreesPerDay - std::clamp(GrsDriftDegreesPerDay(), -kMostDriftPerDay, kMostDriftPerDay);
}

std::int64_t FirstSpotTransitFrom(std::int64_t fromSeconds) {
  const double from = JulianDayOfSecond(fromSeconds);
  const double rate = SpotRotationDegreesPerDay();
  std::int64_t transit = SecondOf(TransitNear(from + DegreesToTransitAt(from) / rate));
  // A crossing within the rounding of the first second may come out just
  // before it; the next one is the first from then.
  if (transit < fromSeconds) transit = SpotTransitAfter(transit);
  return transit;
}

std::int64_t SpotTransitAfter(std::int64_t transitSeconds) {
  const double turnDays = 360 / SpotRotationDegreesPerDay();
  const std::int64_t next = SecondOf(TransitNear(JulianDayOfSecond(transitSeconds) + turnDays));
  // Never the same transit again, whatever the numbers did.
  const auto leastStep = static_cast<std::int64_t>(turnDays * kSecondsPerDay / 2);
  return next > transitSeconds + leastStep ? next : transitSeconds + static_cast<std::int64_t>(turnDays * kSecondsPerDay);
}
