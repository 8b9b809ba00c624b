/*
 * Tests the moon-position computation, which reads the global LocalClock and Settings.GaliSat and
 * writes the global MoonPositions array and MoonText buffer. Because all of this state is shared,
 * the fixture resets it before each test, and ComputeAt sets the clock and the two display
 * settings before each computation. The tests check the two-part Julian day, including the switch
 * between the Julian and Gregorian calendars. They also check a worked example of angles, columns,
 * row offsets and text, and the row offsets for each incline. The remaining tests cover column
 * clamping, an 800-year sweep that must stay inside the field, and a computation that makes no
 * allocations.
 */
#include "moons/moon_positions.h"

#include <gtest/gtest.h>

#include "support/civil_date.h"

#include <cmath>
#include <string>

#include "ephemeris/allocation_counter.h"
#include "settings/settings.h"
#include "time/local_clock.h"

namespace {

struct ClockReading {
  double year, month, day, hour, minute, second, zone;
};

// Starts from a value-initialised record so no field from an earlier test leaks in; day and
// dayOfMonth are both set because the record keeps both.
void SetLocalClock(const ClockReading& r) {
  LocalClock = LocalClockRecord{};
  LocalClock.year = r.year;
  LocalClock.month = r.month;
  LocalClock.day = r.day;
  LocalClock.dayOfMonth = r.day;
  LocalClock.hour = r.hour;
  LocalClock.minute = r.minute;
  LocalClock.second = r.second;
  LocalClock.zoneOffsetHours = r.zone;
}

// For kDecember1992 this is 2448973 - 2415020 - 0.5 = 33952.5, the value the worked example
// expects exactly.
double DaysSince1900(const MoonJulianDate& date) {
  return date.wholeDay - 2415020 + date.fraction;
}

class MoonPositionsTest : public ::testing::Test {
 protected:
  // Every test starts from default settings, a fresh scale and empty outputs, so results do not
  // depend on test order.
  void SetUp() override {
    ResetSettingsRecord();
    SetMoonScale();
    MoonPositions = {};
    MoonText.Clear();
  }
  void ComputeAt(const ClockReading& r, std::int16_t incline, bool moonSize1) {
    SetLocalClock(r);
    Settings.GaliSat.InclineAngle = incline;
    Settings.GaliSat.MoonSize1 = moonSize1 ? 1 : 0;
    ComputeMoonPositions();
  }
};

constexpr ClockReading kDecember1992{1992, 12, 16, 0, 0, 0, 0};
const char* const kMoonNames[4] = {"Io", "Europa", "Ganymede", "Callisto"};

TEST_F(MoonPositionsTest, TheScaleIsCallistosOrbitOverTheFieldWidth) {
  EXPECT_EQ(OrbitScale, 1880000.0);
  EXPECT_NEAR(KmPerPixel, 52222.2, 0.05);
  EXPECT_EQ(KmPerPixel, 1880000.0 / 36);
}

// The whole day is the day number of the local civil date, and the fraction carries the hour plus
// the zone offset, measured from noon. For example, 23:00 in zone 4 gives (23 + 4) / 24 - 0.5 =
// 0.625. The fraction can therefore leave the range -0.5 to 0.5, and only the sum is a plain
// Julian day.
TEST_F(MoonPositionsTest, JulianDayInTwoParts) {
  struct Case {
    const char* name;
    ClockReading reading;
    double wholeDay, fraction;
  };
  const Case cases[] = {
      {"2000-01-01 12:00 UT", {2000, 1, 1, 12, 0, 0, 0}, 2451545, 0},
      {"1992-12-16 0:00 UT", {1992, 12, 16, 0, 0, 0, 0}, 2448973, -0.5},
      {"1992-12-15 19:00 zone 5", {1992, 12, 15, 19, 0, 0, 5}, 2448972, 0.5},
      {"1957-10-04 19:26:24 UT", {1957, 10, 4, 19, 26, 24, 0}, 2436116, 0.31},
      {"1600-01-01 0:00 UT", {1600, 1, 1, 0, 0, 0, 0}, 2305448, -0.5},
      {"1582-10-04 Julian", {1582, 10, 4, 0, 0, 0, 0}, 2299160, -0.5},
      {"1582-10-15 Julian", {1582, 10, 15, 0, 0, 0, 0}, 2299171, -0.5},
      {"zone reaching past midnight", {1994, 7, 16, 23, 0, 0, 4}, 2449550, 0.625},
      {"zone reaching back a day", {1994, 7, 16, 1, 0, 0, -12}, 2449550, -0.958333333333},
  };
  for (const Case& k : cases) {
    SetLocalClock(k.reading);
    const MoonJulianDate date = MoonJulianDay();
    EXPECT_EQ(date.wholeDay, k.wholeDay) << k.name;
    EXPECT_NEAR(date.fraction, k.fraction, 1e-9) << k.name;
  }
}

// The 11-day gap across 1582 October 4 to 15 shows these dates are still counted in the Julian
// calendar. At 1586 the count switches, so New Year's Day lands 9 days before the previous
// December 31.
TEST_F(MoonPositionsTest, DatesUpTo1585AreJulianCalendarDates) {
  auto wholeDay = [](double year, double month, double day) {
    SetLocalClock({year, month, day, 12, 0, 0, 0});
    return MoonJulianDay().wholeDay;
  };
  EXPECT_EQ(wholeDay(1582, 10, 15) - wholeDay(1582, 10, 4), 11);
  EXPECT_EQ(wholeDay(1585, 12, 31) - wholeDay(1585, 12, 30), 1);
  // From 1586 on the Gregorian calendar counts, ten days ahead of the Julian.
  EXPECT_EQ(wholeDay(1586, 1, 1) - wholeDay(1585, 12, 31), 1 - 10);
  EXPECT_EQ(wholeDay(1586, 1, 2) - wholeDay(1586, 1, 1), 1);
}

// Same moment as the first Julian-day case: 0h UT, incline 3 and large marks, which gives every
// moon a row offset of 1.
TEST_F(MoonPositionsTest, WorkedExampleOfDecember1992) {
  SetLocalClock(kDecember1992);
  EXPECT_EQ(DaysSince1900(MoonJulianDay()), 33952.5);

  ComputeAt(kDecember1992, 3, true);
  const double angles[4] = {323.97, 50.70, 4.07, 14.56};
  const int columns[4] = {20, 13, 17, 13};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(MoonPositions[k].OrbitAngle, angles[k], 0.005) << kMoonNames[k];
    EXPECT_EQ(MoonPositions[k].Column, columns[k]) << kMoonNames[k];
    EXPECT_EQ(MoonPositions[k].RowOffset, 1) << kMoonNames[k];
  }
  EXPECT_EQ(MoonText.String(),
            "Io: 323.97\xB0  Europa: 50.70\xB0  Ganymede: 4.07\xB0  Callisto: 14.56\xB0\r\n");
}

// The sign of the offset follows the sign of the incline, and large marks add one row to each
// offset in the from-above case.
TEST_F(MoonPositionsTest, RowOffsetsByInclineAndMarkSize) {
  struct Case {
    const char* name;
    std::int16_t incline;
    bool moonSize1;
    int rows[4];
  };
  const Case cases[] = {
      {"from Earth, large marks", 3, true, {1, 1, 1, 1}},
      {"from Earth, small marks", 3, false, {0, 0, 0, 0}},
      {"from above", 90, false, {3, 3, 9, 16}},
      {"from above, large marks", 90, true, {4, 4, 10, 17}},
      // sin(-30 degrees) in double precision is -0.49999999999999994.
      {"from below at 30 degrees", -30, true, {0, 0, -3, -6}},
      {"edge on", 0, false, {0, 0, 0, 0}},
      {"from straight below", -90, false, {-3, -3, -9, -16}},
  };
  for (const Case& k : cases) {
    ComputeAt(kDecember1992, k.incline, k.moonSize1);
    for (std::size_t m = 0; m < 4; ++m) {
      EXPECT_EQ(MoonPositions[m].RowOffset, k.rows[m]) << k.name << ", " << kMoonNames[m];
    }
  }
}

// 19:00 in zone 5 is the same instant as 0h UT the next day; its whole day and fraction differ
// (2448972 + 0.5), so exact equality shows only their sum matters.
TEST_F(MoonPositionsTest, TheSameMomentInAnotherZoneGivesTheSameResults) {
  ComputeAt(kDecember1992, 3, true);
  const auto positions = MoonPositions;
  const std::string text = MoonText.String();
  ComputeAt({1992, 12, 15, 19, 0, 0, 5}, 3, true);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(MoonPositions[k].OrbitAngle, positions[k].OrbitAngle) << kMoonNames[k];
    EXPECT_EQ(MoonPositions[k].Column, positions[k].Column) << kMoonNames[k];
    EXPECT_EQ(MoonPositions[k].RowOffset, positions[k].RowOffset) << kMoonNames[k];
  }
  EXPECT_EQ(MoonText.String(), text);
}

// 59 seconds at 203.405863 degrees a day is about 0.1389 degrees, which the second check also
// holds to the rounded 0.14.
TEST_F(MoonPositionsTest, SecondsCountAsFractionsOfADay) {
  ComputeAt({1994, 7, 16, 16, 5, 0, 4}, 3, true);
  const double before = MoonPositions[0].OrbitAngle;
  ComputeAt({1994, 7, 16, 16, 5, 59, 4}, 3, true);
  EXPECT_NEAR(MoonPositions[0].OrbitAngle - before, 203.405863 * 59 / 86400, 1e-4);
  EXPECT_NEAR(MoonPositions[0].OrbitAngle - before, 0.14, 0.005);
}

TEST_F(MoonPositionsTest, DailyMotionOfEachMoon) {
  const double perDay[4] = {203.43, 101.32, 50.27, 21.52};
  ComputeAt({1994, 7, 16, 12, 0, 0, 0}, 3, true);
  const auto first = MoonPositions;
  ComputeAt({1994, 7, 17, 12, 0, 0, 0}, 3, true);
  for (std::size_t k = 0; k < 4; ++k) {
    // Adding 720 keeps the argument of fmod positive when a moon wraps past 360 degrees between
    // the two days.
    const double advance = std::fmod(MoonPositions[k].OrbitAngle - first[k].OrbitAngle + 720, 360);
    EXPECT_NEAR(advance, std::fmod(perDay[k], 360), 0.02) << kMoonNames[k];
  }
}

// A negative day count must still give angles reduced into 0 to 360.
TEST_F(MoonPositionsTest, DatesBefore1900) {
  SetLocalClock({1750, 6, 1, 12, 0, 0, 0});
  EXPECT_LT(DaysSince1900(MoonJulianDay()), -54000);
  ComputeAt({1750, 6, 1, 12, 0, 0, 0}, 3, false);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_GE(MoonPositions[k].OrbitAngle, 0.0) << kMoonNames[k];
    EXPECT_LT(MoonPositions[k].OrbitAngle, 360.0) << kMoonNames[k];
  }
}

// The traced cases fit a column of 18 plus 18 times distance over OrbitScale times the sine of the
// angle, held to 0..35. At OrbitScale and pi/2 this gives 36, which is held to 35; at pi it gives
// 18.
TEST_F(MoonPositionsTest, ColumnsAreClampedToTheField) {
  // Beyond the drawn orbit scale the column is held inside the field.
  const double pi = 3.141592653589793;
  EXPECT_EQ(MoonColumn(2 * OrbitScale, pi / 2), 35);
  EXPECT_EQ(MoonColumn(2 * OrbitScale, 3 * pi / 2), 0);
  EXPECT_EQ(MoonColumn(OrbitScale, pi / 2), 35);  // 36 becomes 35
  EXPECT_EQ(MoonColumn(OrbitScale, 3 * pi / 2), 0);
  EXPECT_EQ(MoonColumn(OrbitScale, pi), 18);  // the field's centre column
}


TEST_F(MoonPositionsTest, EveryDateFrom1600To2400StaysInTheField) {
  // Every 7.3 days, with the hour and the zone changing too.
  int checked = 0, widest = 18, narrowest = 18;
  // Stepping 7.3 days moves the hour through the day. Zone cycles from -12 to 12 with checked %
  // 25, and about 40,000 samples fall in the span.
  for (double days = -135140; days < 157054; days += 7.3) {
    int year = 0, month = 0, day = 0;
    CivilFromDays(static_cast<long>(std::floor(days)), year, month, day);
    const double hour = std::floor((days - std::floor(days)) * 24);
    const double zone = static_cast<double>(checked % 25) - 12;
    ComputeAt({static_cast<double>(year), static_cast<double>(month), static_cast<double>(day),
               hour, 17, 42, zone},
              90, true);
    for (std::size_t k = 0; k < 4; ++k) {
      const MoonPosition& p = MoonPositions[k];
      ASSERT_GE(p.OrbitAngle, 0.0) << year << "-" << month << "-" << day << " " << kMoonNames[k];
      ASSERT_LT(p.OrbitAngle, 360.0) << year << "-" << month << "-" << day << " " << kMoonNames[k];
      ASSERT_GE(p.Column, 0) << year << "-" << month << "-" << day << " " << kMoonNames[k];
      ASSERT_LE(p.Column, 35) << year << "-" << month << "-" << day << " " << kMoonNames[k];
      // Row offsets lie within 17 either way, widened by the one extra row large marks can add.
      ASSERT_GE(p.RowOffset, -17 + 1) << year << "-" << month << "-" << day;
      ASSERT_LE(p.RowOffset, 17 + 1) << year << "-" << month << "-" << day;
      // Both extremes start at the centre column 18, so they record only how far the moons
      // actually reach.
      widest = std::max<int>(widest, p.Column);
      narrowest = std::min<int>(narrowest, p.Column);
    }
    ASSERT_LE(MoonText.Length(), 68u);
    ++checked;
  }
  EXPECT_GT(checked, 40000);
  // Callisto reaches both edges of the field.
  EXPECT_EQ(widest, 35);
  EXPECT_EQ(narrowest, 0);
}

// Sixty recomputations must leave the allocation count unchanged; the length check confirms the
// text was really written each time.
TEST_F(MoonPositionsTest, TheComputationDoesNotAllocate) {
  const std::size_t before = AllocationCount();
  for (int minute = 0; minute < 60; ++minute) {
    ComputeAt({1994, 7, 16, 16, static_cast<double>(minute), 0, 4}, 3, true);
  }
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_GT(MoonText.Length(), 60u);
}

}  // namespace
