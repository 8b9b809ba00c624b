// An angle modulo a turn with the sign of the angle, as std::fmod(x, 360)
// gives it, to the last bit (a zero keeps fmod's sign too). Nearly every angle
// met lies within two turns either way, where the remainder is the angle
// itself or one turn away from it, and the subtraction is exact (the operands
// lie within a factor of two of each other); fmod is slow.
#pragma once

#include <cmath>

inline double WithinTurn(double degrees) {
  if (degrees > -360 && degrees < 360) return degrees;
  if (degrees >= 360 && degrees < 720) return degrees - 360;
  if (degrees < -360 && degrees > -720) return degrees + 360;
  return std::fmod(degrees, 360.0);
}
