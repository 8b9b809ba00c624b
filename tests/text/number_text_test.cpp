// Numbers in fixed notation as printf's "%.<n>f" writes them, whatever the
// locale: named cases, and a sweep of values against the standard library's
// own correctly rounded to_chars.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct FixedCase {
  const char* name;
  double value;
  int decimals;
  const char* text;
};

const FixedCase kFixedCases[] = {
    {"SpotAngle", 327.25, 6, "327.250000"},
    {"MoonAngle", 320.1749999, 2, "320.17"},
    {"TieRoundsToEven", 0.125, 2, "0.12"},
    {"TieRoundsUpToEven", 0.375, 2, "0.38"},
    {"BinaryBelowTheTie", 2.675, 2, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
    {"HalfToEvenZero", 0.5, 0, "0"},
    {"HalfToEvenTwo", 1.5, 0, "2"},
    {"NoDecimals", 359.9, 0, "360"},
    {"NegativeZero", -0.0, 2, "-0.00"},
    {"SmallNegativeRoundsToZero", -0.001, 2, "-0.00"},
    {"Tiny", 1e-300, 6, "0.000000"},
    {"NineDecimals", 0.1, 9, "0.100000000"},
    {"BelowTwoToThe52", 4503599627370495.5, 1, "4503599627370495.5"},
    {"Largest53Bit", 9007199254740991.0, 1, "9007199254740991.0"},
    {"SmallestSubnormal", -4.9406564584124654e-324, 9, "-0.000000000"},
    {"Infinity", std::numeric_limits<double>::infinity(), 2, "inf"},
    {"CarryIntoANewDigit", 999.9999999, 6, "1000.000000"},
    {"Beyond53Bits", 9007199254740992.0, 1, "9007199254740992.0"},
    {"MoreThanNineDecimals", 1.0 / 3, 12, "0.333333333333"},
    {"NotANumberIsZero", std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesPrintfsText) {
  EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FormatFixedTest, testing::ValuesIn(kFixedCases),
                         [](const testing::TestParamInfo<FixedCase>& row) { return row.param.name; });

std::string Reference(double value, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// A fixed sequence of doubles over many magnitudes (and their neighbours,
// where ties and carries hide), each at every precision up to ten.
TEST(FormatFixed, AgreesWithToCharsOverManyValues) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const double magnitude = std::ldexp(unit, static_cast<int>((state >> 3) % 90) - 36);
    const double value = (state & 1) != 0 ? -magnitude : magnitude;
    for (const double v : {value, std::nextafter(value, 0.0), std::round(value * 1000) / 1000}) {
      for (int decimals = 0; decimals <= 10; ++decimals) {
        ASSERT_EQ(FormatFixed(v, decimals), Reference(v, decimals)) << v << " at " << decimals;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 20000 * 3 * 11);
}

// Values with few binary fraction digits: k / 2^j lands exactly halfway
// between two texts at many precisions, where the rounding to even shows.
TEST(FormatFixed, AgreesWithToCharsOnExactTies) {
  int compared = 0;
  for (int j = 1; j <= 12; ++j) {
    for (int k = -3000; k <= 3000; k += 7) {
      const double v = std::ldexp(static_cast<double>(k), -j);
      for (int decimals = 0; decimals <= 10; ++decimals) {
        ASSERT_EQ(FormatFixed(v, decimals), Reference(v, decimals)) << v << " at " << decimals;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 12 * 858 * 11);
}

TEST(FormatFixed, IntoABufferTooSmallWritesNothing) {
  char buffer[6];
  EXPECT_EQ(FormatFixedInto(buffer, sizeof buffer, 327.25, 2), 6u);  // "327.25"
  EXPECT_EQ(FormatFixedInto(buffer, sizeof buffer, 327.25, 3), 0u);
  EXPECT_EQ(FormatFixedInto(buffer, sizeof buffer, -327.25, 2), 0u);
}

}  // namespace
