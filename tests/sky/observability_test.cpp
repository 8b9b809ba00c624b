// The observer's rule at its edges: Jupiter at least as high as its limit and
// the Sun at most as high as its own.
#include "sky/observability.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

// The two NaN rows stand for an altitude that could not be had, and each expects the rule to say
// not observable rather than let the NaN through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each row sets both altitudes and both limits itself, so one case tests one edge alone; name is
// what PrintTo shows and what the test is called.
struct RuleCase {
  const char* name;
  double jupiterAltitude, sunAltitude, minJupiterAltitude, maxSunAltitude;
  bool observable;
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class ObservabilityRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ObservabilityRule, Decides) {
  const RuleCase& k = GetParam();
  EXPECT_EQ(IsObservable(k.jupiterAltitude, k.sunAltitude, k.minJupiterAltitude, k.maxSunAltitude),
            k.observable);
}

// Both limits are inclusive: 15 and -6 exactly pass, while 14.999999 and -5.999999 fail, and
// raising or lowering a limit (-18, 0) moves the edge with it.
INSTANTIATE_TEST_SUITE_P(
    Edges, ObservabilityRule,
    ::testing::Values(RuleCase{"BothExactlyOnTheirLimits", 15, -6, 15, -6, true},
                      RuleCase{"HighAndDark", 60, -40, 15, -6, true},
                      RuleCase{"JupiterJustTooLow", 14.999999, -30, 15, -6, false},
                      RuleCase{"SunJustTooHigh", 45, -5.999999, 15, -6, false},
                      RuleCase{"JupiterBelowHorizonAtNight", -10, -30, 15, -6, false},
                      RuleCase{"Daylight", 45, 20, 15, -6, false},
                      RuleCase{"BothWrong", 5, 0, 15, -6, false},
                      RuleCase{"AstronomicalDarknessAsked", 30, -17, 15, -18, false},
                      RuleCase{"AstronomicalDarknessMet", 30, -18, 15, -18, true},
                      RuleCase{"HorizonLimitMet", 0, -7, 0, -6, true},
                      RuleCase{"NoJupiterAltitude", kNaN, -30, 15, -6, false},
                      RuleCase{"NoSunAltitude", 45, kNaN, 15, -6, false}),
    [](const auto& row) { return std::string(row.param.name); });

// These defaults are what ObservingLimits{} gives the other tests; the 50 minutes set the
// half-width of a transit's viewing window, 04:10 to 05:50 around a 05:00 transit.
TEST(ObservingLimits, DefaultToFifteenDegreesCivilTwilightAndFiftyMinutes) {
  const ObservingLimits limits;
  EXPECT_EQ(limits.MinJupiterAltitude, 15);
  EXPECT_EQ(limits.MaxSunAltitude, -6);
  EXPECT_EQ(limits.SpotWindowMinutes, 50);
}

}  // namespace
