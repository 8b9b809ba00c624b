#include "ephemeris/spot_transits.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "numeric/within_turn.h"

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
  double degrees = WithinTurn(DegreesToTransitAt(jd));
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

// The transit after the one at transitSeconds, and the Julian day the search
// ended on (the crossing itself, within far less than a millisecond).
std::int64_t SearchTransitAfter(std::int64_t transitSeconds, double& crossingJd) {
  const double turnDays = 360 / SpotRotationDegreesPerDay();
  crossingJd = TransitNear(JulianDayOfSecond(transitSeconds) + turnDays);
  const std::int64_t next = SecondOf(crossingJd);
  // Never the same transit again, whatever the numbers did.
  const auto leastStep = static_cast<std::int64_t>(turnDays * kSecondsPerDay / 2);
  if (next > transitSeconds + leastStep) return next;
  crossingJd = std::nan("");
  return transitSeconds + static_cast<std::int64_t>(turnDays * kSecondsPerDay);
}

// A walk's one step from a guess within a fraction of a second of the
// crossing: the step leaves at most this share of its own length (the
// meridian's rate departs from the mean by under 0.1 degree a day in 870;
// ten times that is allowed), and the search's own crossing and this one
// differ by far less than kSecondEdgeDays. When the crossing lies farther
// than both from a whole second, both fall in the same second.
constexpr double kStepShareLeft = 1e-3;
constexpr double kSecondEdgeDays = 2e-8;   // 1.7 ms
constexpr double kLongestQuickStep = 1e-5;  // days, 0.9 s: a worse guess searches

}  // namespace

SpotTransitWalk::SpotTransitWalk(std::int64_t firstSeconds) : current_(firstSeconds) {}

void SpotTransitWalk::Next() {
  if (known_ == 2) {
    const double guess = lastJd_ + (lastJd_ - earlierJd_);
    const double rate = SpotRotationDegreesPerDay();
    const double step = DegreesFromTransitAt(guess) / rate;
    const double jd = guess + step;
    const double seconds = (jd - kUnixEpochJulianDay) * kSecondsPerDay;
    const double whole = std::floor(seconds);
    const double edge = std::min(seconds - whole, whole + 1 - seconds) / kSecondsPerDay;
    const double turnSeconds = 360 / rate * kSecondsPerDay;
    if (std::fabs(step) < kLongestQuickStep && edge > kStepShareLeft * std::fabs(step) + kSecondEdgeDays &&
        whole > static_cast<double>(current_) + turnSeconds / 2 && whole < static_cast<double>(current_) + turnSeconds * 2) {
      current_ = static_cast<std::int64_t>(whole);
      earlierJd_ = lastJd_;
      lastJd_ = jd;
      return;
    }
  }
  double crossing = 0;
  current_ = SearchTransitAfter(current_, crossing);
  earlierJd_ = lastJd_;
  lastJd_ = crossing;
  known_ = std::isfinite(crossing) ? std::min(known_ + 1, 2) : 0;
}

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
  double crossing = 0;
  return SearchTransitAfter(transitSeconds, crossing);
}
