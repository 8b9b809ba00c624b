// An angle within a turn is std::fmod's remainder to the last bit, signed
// zeros included, on both sides of each turn's edge and far beyond.
#include "numeric/within_turn.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>

namespace {

void ExpectFmodsBits(double degrees) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(WithinTurn(degrees)), std::bit_cast<std::uint64_t>(std::fmod(degrees, 360.0)))
      << std::setprecision(17) << degrees;
}

TEST(WithinTurn, IsFmodsRemainderAtEachEdge) {
  for (double edge : {0.0, 360.0, 720.0, 1080.0}) {
    for (double sign : {1.0, -1.0}) {
      double below = sign * edge, above = sign * edge;
      for (int step = 0; step < 1000; ++step) {
        ExpectFmodsBits(below);
        ExpectFmodsBits(above);
        below = std::nextafter(below, -1e9);
        above = std::nextafter(above, 1e9);
      }
    }
  }
}

TEST(WithinTurn, IsFmodsRemainderEverywhere) {
  // Steps of an irrational-looking size fall everywhere within each turn.
  for (double degrees = -2000; degrees < 2000; degrees += 0.0137731) ExpectFmodsBits(degrees);
  for (double degrees : {1e9, -1e9, 1e-300, -1e-300, 359.99999999999994, -359.99999999999994}) {
    ExpectFmodsBits(degrees);
  }
  EXPECT_TRUE(std::isnan(WithinTurn(std::nan(""))));
  EXPECT_TRUE(std::isnan(WithinTurn(INFINITY)));
}

}  // namespace
