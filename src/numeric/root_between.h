// The root of a function between two points where it differs in sign, by
// regula falsi with the Illinois modification (superlinear on the nearly
// straight functions met here, and never leaving the bracket): the moons'
// contacts and the Sun's and Jupiter's altitude crossings.
//
// Header only: the searches that use it pass their own function objects.
#pragma once

#include <cmath>

// The root of f between a and b, where fa = f(a) and fb = f(b) differ in sign
// (one of them negative, the other not). It stops when the bracket is
// narrower than argumentTolerance or f is within valueTolerance of zero.
template <typename F>
double RootBetween(F f, double a, double fa, double b, double fb, double argumentTolerance,
                   double valueTolerance) {
  int side = 0;
  for (int i = 0; i < 60 && std::abs(b - a) > argumentTolerance; ++i) {
    const double c = (a * fb - b * fa) / (fb - fa);
    const double fc = f(c);
    if (std::abs(fc) <= valueTolerance) return c;
    if ((fc < 0) == (fb < 0)) {
      b = c;
      fb = fc;
      if (side == -1) fa /= 2;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb /= 2;
      side = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}
