// An angle modulo a turn with the sign of the angle, as std::fmod(x, 360)
// gives it, to the last bit. Nearly every angle met lies within a turn
// already, where fmod is the angle itself, and fmod is slow.
#pragma once

#include <cmath>

inline double WithinTurn(double degrees) {
  return degrees > -360 && degrees < 360 ? degrees : std::fmod(degrees, 360.0);
}
