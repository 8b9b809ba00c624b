// The instants at which the Great Red Spot crosses Jupiter's central meridian.
//
// A transit is where the central meridian of an instant (ComputeCentralMeridian's
// formulas) meets the spot's longitude at that same instant (GrsLongitudeAt):
// a property of the instant alone. Whichever day or span asks, a transit is
// the same instant, so it falls on exactly one local date in any zone. An
// instant is given as the whole second (seconds since 1970, UT) in which the
// crossing happens, the clock second a listing truncates to minutes.
#pragma once

#include <cstdint>

// Jupiter's System II rotation as seen from the Earth, on average, in degrees
// per day: the rate at which a day's table extrapolates from local midnight.
constexpr double kTableRotationDegreesPerDay = 870.26101;

// How fast the central meridian gains on the spot, degrees per day: the
// table's rotation less the spot's own drift (GrsDriftDegreesPerDay).
double SpotRotationDegreesPerDay();

// The first transit at or after calendar second fromSeconds.
std::int64_t FirstSpotTransitFrom(std::int64_t fromSeconds);

// The transit after the one at transitSeconds (a value from either function).
std::int64_t SpotTransitAfter(std::int64_t transitSeconds);

// The transits one after the other from a first one, each the very second
// SpotTransitAfter gives, most of them for one evaluation of the meridian
// instead of a search's two or three: the next crossing is guessed from the
// last two and taken after one step when it cannot lie in another second.
class SpotTransitWalk {
 public:
  explicit SpotTransitWalk(std::int64_t firstSeconds);
  std::int64_t Current() const { return current_; }
  void Next();

 private:
  std::int64_t current_;
  double earlierJd_ = 0, lastJd_ = 0;  // the last two crossings, Julian days
  int known_ = 0;                      // how many of them are known
};
