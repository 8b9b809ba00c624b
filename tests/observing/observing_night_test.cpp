// The observer's night with a zone picked from the program's own list (not
// the computer's zone): each of the day's transits is looked at in the sky of
// its own instant, the local time plus the row's hours west, and the next
// observable transit is shown at its local time. The instants are worked out
// here from the table's clock times and the row's offset.
#include "observing/observing_night.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ephemeris/refresh.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "sky/altitudes.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "text/number_text.h"
#include "time/calendar_date.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;

struct ZoneRowCase {
  const char* name;
  const char* tz;    // the computer's clock, in the row's own time
  int row;           // TimeZoneSelection
  double hoursWest;  // the row's offset: UT = local time + hoursWest
  Site site;
  CalendarDate date;
  friend void PrintTo(const ZoneRowCase& c, std::ostream* os) { *os << c.name; }
};

class ZoneRowNightTest : public ::testing::TestWithParam<ZoneRowCase> {
 protected:
  void SetUp() override {
    const ZoneRowCase& c = GetParam();
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    MainWindow = kNoWindow;
    Settings.TimeZoneSelection = c.row;
    Settings.DaylightSavingsTime = 0;
    Settings.GRSLongitude = 91;
    Settings.GRSMeasuredOn.Assign("2026-06-01");
    Settings.GRSDriftPerMonth = 1.75;
    Settings.SiteLatitude.Assign(FormatFixed(c.site.latitude, 2));
    Settings.SiteLongitude.Assign(FormatFixed(c.site.longitude, 2));
    Settings.MinJupiterAltitude = 15;
    Settings.MaxSunAltitude = -6;
    Settings.SpotWindowMinutes = 50;
    UseVirtualClock(LocalMoment(c.date.year, c.date.month, c.date.day, 12));
    UpdateZoneOffset();
    Refresh();
  }
  void TearDown() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    UseSystemClock();
  }

  TimeZoneGuard zone_{GetParam().tz};
};

// "HH:MM" of minutes after midnight.
std::string ClockText(long long minutes) { return FormatPadded(minutes / 60, 2) + ":" + FormatPadded(minutes % 60, 2); }

TEST_P(ZoneRowNightTest, EachTransitIsSeenInTheSkyOfItsOwnInstant) {
  const ZoneRowCase& c = GetParam();
  ASSERT_EQ(LocalClock.zoneOffsetHours, c.hoursWest);
  ASSERT_GE(ObservingNight.todaysCount, 2);
  const std::string line = SkyLine.String();
  bool daytime = false;
  for (int k = 0; k < ObservingNight.todaysCount; ++k) {
    const std::int32_t minutes = TransitTable[static_cast<std::size_t>(k)];
    const double ut = kUnixEpochJulianDay + static_cast<double>(DayNumber(c.date)) + (minutes + c.hoursWest * 60) / 1440;
    const SkyAltitudes sky = AltitudesAt(c.site, ut);
    const TransitSky& seen = ObservingNight.todaysSky[static_cast<std::size_t>(k)];
    SCOPED_TRACE(ClockText(minutes));
    EXPECT_NEAR(seen.jupiterAltitude, sky.jupiterAltitude, 0.01);
    EXPECT_NEAR(seen.sunAltitude, sky.sunAltitude, 0.01);
    // "06:17 (Jupiter 38°, dark)" or "16:13 (-12°, light)"
    const std::size_t at = line.find(ClockText(minutes) + " (");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string piece = line.substr(at, line.find(')', at) - at);
    const long degrees = std::lround(sky.jupiterAltitude);
    EXPECT_NE(piece.find(std::to_string(degrees == 0 ? 0 : degrees) + "\xB0, "), std::string::npos) << piece << " " << degrees;
    EXPECT_EQ(piece.substr(piece.rfind(", ") + 2), sky.sunAltitude <= -6 ? "dark" : "light") << piece;
    daytime |= sky.sunAltitude > 0;
  }
  EXPECT_TRUE(daytime) << "a day with a transit in daylight shows the fault of a wrong offset";
}

TEST_P(ZoneRowNightTest, TheNextObservableTransitIsShownAtItsLocalTime) {
  const ZoneRowCase& c = GetParam();
  ASSERT_TRUE(ObservingNight.next.has_value());
  const ObservedTransit& next = *ObservingNight.next;
  const SkyAltitudes sky = AltitudesAt(c.site, next.ut);
  EXPECT_NEAR(next.sky.jupiterAltitude, sky.jupiterAltitude, 0.01);
  // The part of its viewing window that can be seen is in a dark sky with
  // Jupiter high enough.
  ASSERT_TRUE(next.sky.seen.has_value());
  const SkyAltitudes middle = AltitudesAt(c.site, next.sky.seen->Middle());
  EXPECT_GE(middle.jupiterAltitude, 15);
  EXPECT_LE(middle.sunAltitude, -6);
  const long long localSeconds =
      std::llround((next.ut - kUnixEpochJulianDay) * 86400) - std::llround(c.hoursWest * 3600);
  const auto [date, second] = SplitCalendarSeconds(localSeconds);
  const long long fromSeconds =
      std::llround((next.sky.seen->fromUt - kUnixEpochJulianDay) * 86400) - std::llround(c.hoursWest * 3600);
  const std::string expected = std::string("Next observable transit: ") + WeekdayAbbrevs[WeekdayOf(date)] + " " +
                               MonthAbbrevs[date.month - 1] + " " + std::to_string(date.day) + " " +
                               ClockText(second / 60) + ", seen " +
                               ClockText(SplitCalendarSeconds(fromSeconds).second / 60);
  EXPECT_EQ(NextObservableLine.String().rfind(expected, 0), 0u) << NextObservableLine.String();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZoneRowNightTest,
    ::testing::Values(ZoneRowCase{"EasternStandardTime_NewYork", "EST5", 5, 5, {40.71, -74.01}, {2026, 12, 12}},
                      ZoneRowCase{"CentralEuropeanTime_Berlin", "CET-1", 13, -1, {52.52, 13.40}, {2027, 1, 20}},
                      ZoneRowCase{"AustralianEasternTime_Sydney", "AEST-10", 22, -10, {-33.87, 151.21}, {2027, 3, 5}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
