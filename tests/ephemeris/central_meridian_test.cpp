/*
 * Tests the central-meridian computation against reference step values at two moments, then its
 * calendar handling, angle conversions, final reduction, zero-denominator limits and range over
 * four centuries. SetLocalClock fills the shared LocalClock record and JulianDayOfLocalClock forms
 * the Julian day from it, adding the zone to the local hour; JulianDayOf runs both for a Moment.
 * EvaluateCentralMeridian returns every intermediate quantity, while ComputeCentralMeridian writes
 * only the three results to CentralMeridian, DegreesToTransit and SpotAngle, which SetUp zeroes
 * after resetting the settings. The last test uses the allocation counter to show that neither
 * step touches the heap.
 */
#include "ephemeris/central_meridian.h"

#include <gtest/gtest.h>

#include "support/civil_date.h"

#include <cmath>

#include "allocation_counter.h"
#include "settings/settings.h"
#include "time/local_clock.h"

namespace {

// The conversion factor in five digits, as the code under test uses it: 180/pi is 57.2957795...,
// so atan(1) times this factor gives 45.00000038 rather than 45.
constexpr double kDegreesPerRadian = 57.29578;

// The Julian day of the clock reading in LocalClock, as the refresh forms it.
double JulianDayOfLocalClock() {
  const LocalClockRecord& c = LocalClock;
  // The hour argument adds the zone to the local time: 16:00 with zone 4 is 20 h, so 16 July 1994
  // gives 2449549.5 + 20/24 = 2449550.333333.
  return JulianDay(c.year, c.month, c.dayOfMonth,
                   c.minute / 60 + c.hour + c.second / 3600 + c.zoneOffsetHours);
}

void SetLocalClock(double year, double month, double day, double hour, double minute,
                   double second, double zoneOffsetHours) {
  // Starting from a fresh record keeps any field a test does not set from carrying over; day and
  // dayOfMonth get the same value, and JulianDayOfLocalClock reads only dayOfMonth.
  LocalClock = LocalClockRecord{};
  LocalClock.year = year;
  LocalClock.month = month;
  LocalClock.day = day;
  LocalClock.dayOfMonth = day;
  LocalClock.hour = hour;
  LocalClock.minute = minute;
  LocalClock.second = second;
  LocalClock.zoneOffsetHours = zoneOffsetHours;
}

class CentralMeridianTest : public ::testing::Test {
 protected:
  // GRSLongitude 35 matches the L = 35 of the reference values, which ComputeCentralMeridian's
  // stored results are checked against; zeroing the three results means any value seen afterwards
  // was written by the test.
  void SetUp() override {
    ResetSettingsRecord();
    Settings.GRSLongitude = 35;
    CentralMeridian = SpotAngle = DegreesToTransit = 0;
  }
};

// Two reference moments, L = 35.
struct Moment {
  const char* name;
  double year, month, day, hour, minute, second, zone;
};
constexpr Moment kMillennium{"2000-01-01 07:00 Z=5", 2000, 1, 1, 7, 0, 0, 5};
constexpr Moment kJuly1994{"1994-07-16 16:00 Z=4", 1994, 7, 16, 16, 0, 0, 4};

double JulianDayOf(const Moment& m) {
  SetLocalClock(m.year, m.month, m.day, m.hour, m.minute, m.second, m.zone);
  return JulianDayOfLocalClock();
}

// One quantity of the step-by-step evaluation, checked to the precision of the
// reference value.
struct StepCheck {
  const char* quantity;
  double (*get)(const CentralMeridianSteps&);
  double millennium, july1994;
  // Half a unit in the reference value's last printed digit, e.g. 0.5e-4 for a value printed to
  // four decimals.
  double tolerance;
};

const StepCheck kStepChecks[] = {
    {"l'", [](const CentralMeridianSteps& s) { return s.lPrime; }, 36.2750, 225.5850, 0.5e-4},
    // The table prints 5.41622 for 5.4162253: one unit in the last place.
    {"r", [](const CentralMeridianSteps& s) { return s.r; }, 4.96754, 5.41622, 1e-5},
    {"lE", [](const CentralMeridianSteps& s) { return s.lE; }, 460.3814, 294.1185, 0.5e-4},
    {"R", [](const CentralMeridianSteps& s) { return s.R; }, 0.983306, 1.016384, 0.5e-6},
    {"lambda", [](const CentralMeridianSteps& s) { return s.lambda; }, 25.2425, 214.9625, 0.5e-4},
    {"beta", [](const CentralMeridianSteps& s) { return s.beta; }, -1.2635, 1.1279, 0.5e-4},
    {"alpha", [](const CentralMeridianSteps& s) { return s.alpha; }, 23.8582, 213.0677, 0.5e-4},
    {"delta", [](const CentralMeridianSteps& s) { return s.delta; }, 8.5898, -12.1129, 0.5e-4},
    {"Delta", [](const CentralMeridianSteps& s) { return s.Delta; }, 4.62363, 5.13231, 0.5e-5},
    {"W", [](const CentralMeridianSteps& s) { return s.W; }, 43.3000, 64.7400, 0.5e-4},
    {"DE",
     [](const CentralMeridianSteps& s) {
       // The steps keep DE as a sine and a cosine; the angle is recovered from their quotient with
       // the same five-digit factor.
       return std::atan(s.sinDE / s.cosDE) * kDegreesPerRadian;
     },
     2.9000, -2.9948, 0.5e-4},
    {"xi", [](const CentralMeridianSteps& s) { return s.xi; }, 26.9630, 36.6938, 0.5e-4},
    {"CentralMeridian", [](const CentralMeridianSteps& s) { return s.centralMeridian; }, 173.0975,
     2.2500, 0.5e-4},
    {"DegreesToTransit", [](const CentralMeridianSteps& s) { return s.degreesToTransit; },
     221.9025, 32.7500, 0.5e-4},
    {"SpotAngle", [](const CentralMeridianSteps& s) { return s.spotAngle; }, 138.0975, 327.2500,
     0.5e-4},
};

TEST_F(CentralMeridianTest, JulianDaysOfTheReferenceMoments) {
  // The two moments are 12:00 and 20:00 universal time; 2451545.0 is exact in a double while 20/24
  // of a day is not, hence EXPECT_EQ for one and a tolerance for the other.
  EXPECT_EQ(JulianDayOf(kMillennium), 2451545.0);
  EXPECT_NEAR(JulianDayOf(kJuly1994), 2449550.333333, 0.5e-6);
}

TEST_F(CentralMeridianTest, EveryStepMatchesTheReferenceValues) {
  const CentralMeridianSteps millennium = EvaluateCentralMeridian(JulianDayOf(kMillennium), 35);
  const CentralMeridianSteps july = EvaluateCentralMeridian(JulianDayOf(kJuly1994), 35);
  for (const StepCheck& check : kStepChecks) {
    EXPECT_NEAR(check.get(millennium), check.millennium, check.tolerance)
        << check.quantity << " at " << kMillennium.name;
    EXPECT_NEAR(check.get(july), check.july1994, check.tolerance)
        << check.quantity << " at " << kJuly1994.name;
  }
}

TEST_F(CentralMeridianTest, ComputeStoresTheThreeResults) {
  struct Case {
    const Moment& moment;
    double centralMeridian, degreesToTransit, spotAngle;
  };
  const Case cases[] = {{kMillennium, 173.0975, 221.9025, 138.0975},
                        {kJuly1994, 2.2500, 32.7500, 327.2500},
                        {{"1994-02-10 00:00 Z=5", 1994, 2, 10, 0, 0, 0, 5}, 126.6357, 268.3643,
                         91.6357}};
  for (const Case& k : cases) {
    ComputeCentralMeridian(JulianDayOf(k.moment));
    EXPECT_NEAR(CentralMeridian, k.centralMeridian, 0.5e-4) << k.moment.name;
    EXPECT_NEAR(DegreesToTransit, k.degreesToTransit, 0.5e-4) << k.moment.name;
    EXPECT_NEAR(SpotAngle, k.spotAngle, 0.5e-4) << k.moment.name;
  }
}

TEST_F(CentralMeridianTest, JanuaryAndFebruaryCountAsMonthsOfTheYearBefore) {
  const double jd = JulianDayOf({"1994-02-10 00:00 Z=5", 1994, 2, 10, 0, 0, 0, 5});
  // Local midnight at zone 5 is 05:00 universal: 2449393.5 + 5/24 = 2449393.708333.
  EXPECT_NEAR(jd, 2449393.708333, 0.5e-6);
  // The same date taken as month 14 of 1993 gives the same day.
  EXPECT_EQ(JulianDay(1993, 14, 10, 5), jd);
  EXPECT_NEAR(EvaluateCentralMeridian(jd, 35).centralMeridian, 126.6357, 0.5e-4);
}

TEST_F(CentralMeridianTest, AtTheEpochTheTimeArgumentsAreZeroAndWIsExact) {
  // At JD 2451545 both d and T are zero, so W is just its constant 43.3 with no rate term added.
  const CentralMeridianSteps s = EvaluateCentralMeridian(2451545, 35);
  EXPECT_EQ(s.d, 0.0);
  EXPECT_EQ(s.T, 0.0);
  EXPECT_EQ(s.W, 43.3);
}

TEST_F(CentralMeridianTest, ElementsAndPoleOneCenturyAfterTheEpoch) {
  // 36525 days make T exactly 1, so each element is its constant plus one century's change;
  // EXPECT_EQ demands the very double of these sums, and the two mean longitudes use a daily rate
  // times 36525.
  const CentralMeridianSteps s = EvaluateCentralMeridian(2451545 + 36525, 35);
  ASSERT_EQ(s.T, 1.0);
  struct Check {
    const char* name;
    double value, expected;
  };
  const Check checks[] = {
      {"i", s.i, 1.3053 - 0.001152777777777778},
      {"e", s.e, 0.04839266 - 0.0001288},
      {"a", s.a, 5.20336301 + 0.00060737},
      {"node", s.node, 100.55615 + 0.3381027777777778},
      {"perihelion", s.perihelion, 14.75385 + 0.23331388888888888},
      {"mean longitude", s.meanLongitude, 34.40438 + 0.083086762 * 36525},
      {"eE", s.eE, 0.01671022 - 0.00003804},
      {"aE", s.aE, 1.00000011 - 0.00000005},
      {"perihelionE", s.perihelionE, 102.94719 + 0.33285555555555557},
      {"LE", s.LE, 100.46435 + 0.9856091 * 36525},
      {"alpha0", s.alpha0, 268.05 - 0.008999999},
      {"delta0", s.delta0, 64.49 + 0.003},
  };
  for (const Check& k : checks) EXPECT_EQ(k.value, k.expected) << k.name;
}

TEST_F(CentralMeridianTest, AnglesConvertWithTheFiveDigitFactorBothWays) {
  // Into the sine: the true anomaly at the epoch.
  const CentralMeridianSteps s = EvaluateCentralMeridian(2451545, 35);
  const double M = 34.40438 - 14.75385;
  EXPECT_NEAR(s.M, M, 1e-12);
  // The equation of centre's first term, 2e sin M in degrees: the factor into the sine is
  // 57.29578, while 114.59... is twice 180/pi.
  const double nu = M + 114.5915590261571 * 0.04839266 * std::sin(M / 57.29578);
  const double nuExactFactor =
      M + 114.5915590261571 * 0.04839266 * std::sin(M * 3.141592653589793 / 180);
  // The two conversions into the sine must differ measurably, so that the 1e-12 check on nu tells
  // which one the code uses.
  ASSERT_GT(std::fabs(nu - nuExactFactor), 1e-9);
  EXPECT_NEAR(s.nu, nu, 1e-12);
  // Out of the arctangent.
  EXPECT_EQ(RightAscensionOf(1, 1), std::atan(1.0) * 57.29578);
  EXPECT_GT(RightAscensionOf(1, 1) - 45, 3e-7);
}

TEST_F(CentralMeridianTest, TheSameUniversalInstantFromDifferentLocalDatesAndZones) {
  struct Pair {
    const char* name;
    Moment a, b;
  };
  // Each pair names one universal instant twice: 19:00 on 31 December 1993 at zone 5 is midnight
  // at zone 0, and 11:00 at zone -12 is 23:00 on the day before at zone 0.
  const Pair pairs[] = {
      {"new year", {"", 1993, 12, 31, 19, 0, 0, 5}, {"", 1994, 1, 1, 0, 0, 0, 0}},
      {"end of February", {"", 1994, 3, 1, 2, 30, 0, -3}, {"", 1994, 2, 28, 23, 30, 0, 0}},
      {"leap day", {"", 2000, 2, 29, 20, 15, 30, 5}, {"", 2000, 3, 1, 1, 15, 30, 0}},
      {"across a year east", {"", 2001, 1, 1, 11, 0, 0, -12}, {"", 2000, 12, 31, 23, 0, 0, 0}},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(JulianDayOf(p.a), JulianDayOf(p.b), 1e-8) << p.name;
  }
}

TEST_F(CentralMeridianTest, TheSpotOnTheMeridianGivesZeroThenJustPast) {
  const double jd = JulianDayOf(kJuly1994);
  const double meridian = EvaluateCentralMeridian(jd, 35).centralMeridian;
  // Taking the computed meridian as L puts the spot on it, so both results are 0, not 360; ten
  // seconds later the meridian has moved less than a degree, leaving the spot angle just above 0
  // and the degrees to transit just below 360.
  const CentralMeridianSteps onIt = EvaluateCentralMeridian(jd, meridian);
  EXPECT_EQ(onIt.spotAngle, 0.0);
  EXPECT_EQ(onIt.degreesToTransit, 0.0);
  const CentralMeridianSteps later = EvaluateCentralMeridian(jd + 10.0 / 86400, meridian);
  EXPECT_GT(later.spotAngle, 0.0);
  EXPECT_LT(later.spotAngle, 1.0);
  EXPECT_LT(later.degreesToTransit, 360.0);
  EXPECT_GT(later.degreesToTransit, 359.0);
}

TEST_F(CentralMeridianTest, TheFinalReductionCorrectsOnceEachWay) {
  struct Case {
    double omega, reduced;
  };
  // 360 stays 360 rather than becoming 0, and one correction either way takes 540 to 180 and -120
  // to 240.
  const Case cases[] = {{360.0, 360.0}, {360.25, 0.25}, {0.0, 0.0},     {-0.25, 359.75},
                        {180.0, 180.0}, {540.0, 180.0}, {-120.0, 240.0}};
  for (const Case& k : cases) {
    EXPECT_EQ(ReduceCentralMeridian(k.omega), k.reduced) << "omega " << k.omega;
  }
}

TEST_F(CentralMeridianTest, ZeroDenominatorsTakeTheirLimits) {
  // A zero denominator gives atan2's limit of plus or minus pi/2, 0/0 gives 0, and a nonzero
  // denominator gives the plain arctangent of the quotient, atan(-1/4) here.
  EXPECT_EQ(AtanOfQuotient(2, 0), std::atan2(2.0, 0.0));
  EXPECT_EQ(AtanOfQuotient(-2, 0), std::atan2(-2.0, 0.0));
  EXPECT_EQ(AtanOfQuotient(0, 0), 0.0);
  EXPECT_EQ(AtanOfQuotient(1, -0.0), std::atan2(1.0, 0.0));
  EXPECT_EQ(AtanOfQuotient(-1, 4), std::atan(-0.25));
}

TEST_F(CentralMeridianTest, RightAscensionQuadrantsAgreeWithTheTwoArgumentArctangent) {
  struct Case {
    const char* name;
    double y, x;
  };
  const Case cases[] = {{"first", 0.3, 0.8},   {"second", 0.3, -0.8}, {"third", -0.3, -0.8},
                        {"fourth", -0.3, 0.8}, {"x=0 north", 0.5, 0}, {"x=0 south", -0.5, 0},
                        {"x=-0 south", -0.5, -0.0}, {"y=0 west", 0, -1},  {"origin", 0, 0}};
  for (const Case& k : cases) {
    double expected = std::atan2(k.y, k.x) * 180 / 3.141592653589793;
    if (expected < 0) expected += 360;
    // The five-digit factor moves the quadrant's value by at most 2e-6 degrees.
    EXPECT_NEAR(RightAscensionOf(k.y, k.x), expected, 3e-6) << k.name;
  }
  // At x = 0 the value is the limit from both sides.
  for (const double y : {0.5, -0.5}) {
    // At x = 0 the result equals the one from the positive side exactly, about 90 degrees for y
    // 0.5 and about 270 for -0.5.
    EXPECT_EQ(RightAscensionOf(y, 0), RightAscensionOf(y, 1e-300)) << "y " << y;
    EXPECT_NEAR(RightAscensionOf(y, 0), RightAscensionOf(y, -1e-300), 3e-6) << "y " << y;
  }
}

TEST_F(CentralMeridianTest, LatitudeInConjunctionOrOppositionIsTheLimitOfItsNeighbours) {
  const double rPrime = 5.2, psi = 0.02, R = 1.0;
  for (const double lE : {100.0, 280.0}) {  // opposition, then conjunction with l' = 100
    const double lPrime = 100.0;
    auto lambdaAt = [&](double l) {
      return l + std::atan(R * std::sin((l - lE) / kDegreesPerRadian) /
                           (rPrime - R * std::cos((l - lE) / kDegreesPerRadian))) *
                     kDegreesPerRadian;
    };
    // With l' = lE (opposition) and l' = lE + 180 (conjunction) sin(l' - lE) is zero; the latitude
    // there must be finite and within 1e-6 of its value 1e-6 degrees away.
    const double exact = GeocentricLatitude(rPrime, psi, lambdaAt(lPrime), lPrime, R, lE);
    const double near = GeocentricLatitude(rPrime, psi, lambdaAt(lPrime + 1e-6), lPrime + 1e-6,
                                           R, lE);
    ASSERT_TRUE(std::isfinite(exact)) << "lE " << lE;
    EXPECT_NEAR(exact, near, 1e-6) << "lE " << lE;
  }
}


TEST_F(CentralMeridianTest, ResultsStayInRangeOverFourCenturies) {
  // Every 7.3 days from 1800 to 2200, at a changing hour and zone.
  int checked = 0;
  // 146097 days from -62091 in steps of 7.3 give 20014 samples; each step moves the hour by 7.2,
  // and checked % 25 cycles the zone from -12 to 12.
  for (double days = -62091; days < 84006; days += 7.3) {
    int year = 0, month = 0, day = 0;
    CivilFromDays(static_cast<long>(std::floor(days)), year, month, day);
    const double hour = (days - std::floor(days)) * 24;
    const double zone = static_cast<double>(checked % 25) - 12;
    const double jd = JulianDay(year, month, day, hour + zone);
    const CentralMeridianSteps s = EvaluateCentralMeridian(jd, 35);
    ASSERT_GE(s.centralMeridian, 0.0) << year << "-" << month << "-" << day;
    ASSERT_LE(s.centralMeridian, 360.0) << year << "-" << month << "-" << day;
    ASSERT_GE(s.spotAngle, 0.0) << year << "-" << month << "-" << day;
    ASSERT_LE(s.spotAngle, 360.0) << year << "-" << month << "-" << day;
    ASSERT_GE(s.degreesToTransit, 0.0) << year << "-" << month << "-" << day;
    ASSERT_LE(s.degreesToTransit, 360.0) << year << "-" << month << "-" << day;
    ASSERT_GE(s.alpha, 0.0);
    ASSERT_LE(s.alpha, 360.0);
    ++checked;
  }
  EXPECT_GT(checked, 20000);
}

TEST_F(CentralMeridianTest, SpotLongitudesOutsideOneTurnGiveFiniteResults) {
  const double jd = JulianDayOf(kMillennium);
  // The central meridian does not depend on L, so it keeps the millennium value even for L =
  // 2147483647.
  for (const double L : {-400.0, -1.0, 360.0, 720.0, 2147483647.0}) {
    const CentralMeridianSteps s = EvaluateCentralMeridian(jd, L);
    EXPECT_NEAR(s.centralMeridian, 173.0975, 0.5e-4) << "L " << L;
    EXPECT_TRUE(std::isfinite(s.spotAngle)) << "L " << L;
    EXPECT_TRUE(std::isfinite(s.degreesToTransit)) << "L " << L;
  }
  // Within 0..359 the results keep to one turn.
  for (int L = 0; L < 360; ++L) {
    const CentralMeridianSteps s = EvaluateCentralMeridian(jd, L);
    EXPECT_GE(s.degreesToTransit, 0.0) << "L " << L;
    EXPECT_LE(s.degreesToTransit, 360.0) << "L " << L;
    // For L in 0..359 the spot angle and the degrees to transit add up to a whole number of turns;
    // fmod gives 0 for both 360 and 720.
    EXPECT_NEAR(std::fmod(s.spotAngle + s.degreesToTransit, 360.0), 0.0, 1e-9) << "L " << L;
  }
}

TEST_F(CentralMeridianTest, NeitherStepAllocates) {
  const std::size_t before = AllocationCount();
  double sum = 0;
  // The running mean keeps each call's Julian day different; CentralMeridian above 0 afterwards
  // shows that the calls stored a result after SetUp zeroed it.
  for (int k = 0; k < 100; ++k) {
    sum += JulianDay(1994, 7, 16, 20 + k / 60.0);
    ComputeCentralMeridian(sum / (k + 1));
  }
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_GT(CentralMeridian, 0.0);
}

}  // namespace
