// The refresh step: the day's transit table, the status lines, the spot
// phase and when the table is built.
#include "ephemeris/refresh.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "allocation_counter.h"
#include "ephemeris/central_meridian.h"
#include "moons/moon_positions.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

using Table = std::array<std::int32_t, 4>;

// The local clock runs on UTC; the program's own zone offset is set directly,
// as Refresh takes it as it finds it.
class RefreshTest : public ::testing::Test {
 protected:
  // Tests run Refresh at chosen local moments and read back the globals it fills: central meridian
  // and degrees to transit, the day's transit table and its text, the clock, meridian, transit and
  // GRS lines, the spot phase and icon name, the icon title and RepaintPending. SetUp and TearDown
  // reset the settings, transit table and refresh state, then set a GRS longitude of 35, Radio1,
  // RBNormal and the template ~N. The table is built once per local date and kept until the date
  // changes or its first entry is -1. BuildTransitTable, RealTimeSpotPhase and AnimatedSpotPhase
  // are also tested on their own.
  void SetUp() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    MainWindow = kNoWindow;
    RepaintPending = false;
    Settings.GRSLongitude = 35;
    Settings.Radio1 = 1;
    Settings.RBNormal = 1;
    Settings.IconTitle.Assign("~N");
    ApplyIconTitle();
  }
  void TearDown() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    RepaintPending = false;
  }

  // One refresh at a local moment with the given zone offset.
  static void RefreshAt(std::int64_t moment, double zoneOffsetHours) {
    // Each call is one refresh; what earlier calls in the same test left, such as the day's table,
    // carries over.
    SetVirtualCalendarTime(moment);
    LocalClock.zoneOffsetHours = zoneOffsetHours;
    Refresh();
  }

  TimeZoneGuard zone_{"UTC0"};
  VirtualClockGuard clock_{LocalMoment(1994, 7, 16, 12, 0, 0)};
};

TEST_F(RefreshTest, July1994AtMidnightPredictsTwoTransits) {
  // At 00:00:00 the moment's evaluation is the midnight evaluation itself.
  RefreshAt(LocalMoment(1994, 7, 16, 0, 0, 0), 4);
  EXPECT_NEAR(CentralMeridian, 142.1493, 5e-5);
  // DegreesToTransit is 35 - 142.1493 brought into 0..360.
  EXPECT_NEAR(DegreesToTransit, 252.8507, 5e-5);
  // 252.8507 degrees comes 418 minutes after midnight, 06:58; the next transit follows 596 minutes
  // later at 16:54.
  EXPECT_EQ(TransitTable, (Table{418, 1014, -1, -1}));
  EXPECT_EQ(TransitListText, "06:58, 16:54");
}

TEST_F(RefreshTest, July1994AtFourInTheAfternoon) {
  RefreshAt(LocalMoment(1994, 7, 16, 16, 0, 0), 4);
  EXPECT_EQ(TransitTable, (Table{418, 1014, -1, -1}));
  EXPECT_NEAR(SpotAngle, 327.2500, 5e-5);
  EXPECT_EQ(ClockLine, "Sat Jul 16 16:00:00 1994\n");
  EXPECT_EQ(TransitLine, "Local Transit times: 06:58, 16:54");
  // At 16:00 the 16:54 transit is 54 minutes off, so the ~N title counts towards it.
  EXPECT_EQ(WindowTitle, "Next Transit in 54 minutes");
  // With Radio1 the phase follows the spot angle: 327.25 gives phase 16, as RealTimeSpotPhase
  // shows below.
  EXPECT_EQ(SpotPhase, 16);
  EXPECT_EQ(SpotIconName, "SPOT16");
  EXPECT_TRUE(RepaintPending);

  // "Current Meridian....: " and the spot angle with six decimals.
  const std::string line = MeridianLine.String();
  const std::string prefix = "Current Meridian....: ";
  ASSERT_EQ(line.substr(0, prefix.size()), prefix);
  ASSERT_GE(line.size(), prefix.size() + 3);
  EXPECT_EQ(line.substr(line.size() - 3), "\xB0\r\n");
  const std::string number = line.substr(prefix.size(), line.size() - prefix.size() - 3);
  // Three digits before the point and six after make ten characters for an angle of 100 or more.
  ASSERT_EQ(number.find('.'), 3u) << number;
  EXPECT_EQ(number.size(), 10u) << number;
  EXPECT_NEAR(std::strtod(number.c_str(), nullptr), SpotAngle, 5e-7);

  // The clock record keeps the working values of the Julian day.
  EXPECT_EQ(LocalClock.year, 1994);
  EXPECT_EQ(LocalClock.month, 7);
  // The working day includes the time in UT: 16:00 local plus the offset of 4 is 20 hours, so day
  // 16 + 20/24.
  EXPECT_EQ(LocalClock.day, 16 + 20.0 / 24);
  EXPECT_EQ(LocalClock.dayOfMonth, 16);
}

TEST_F(RefreshTest, ReverseRotationPhase) {
  Settings.RBNormal = 0;
  RefreshAt(LocalMoment(1994, 7, 16, 16, 0, 0), 4);
  // 327.25 lies in sector 15, centred on 337.5, which gives 16 normally and 17 - 15 = 2 reversed.
  EXPECT_EQ(SpotPhase, 2);
  EXPECT_EQ(SpotIconName, "SPOT02");
}

TEST_F(RefreshTest, NewYear2000PredictsThreeTransits) {
  RefreshAt(LocalMoment(2000, 1, 1, 0, 0, 0), 5);
  // 115.6967 degrees at midnight puts the first transit at 191 minutes, 03:11, leaving room for a
  // third at 23:02.
  EXPECT_NEAR(DegreesToTransit, 115.6967, 5e-5);
  EXPECT_EQ(TransitTable, (Table{191, 787, 1382, -1}));
  EXPECT_EQ(TransitListText, "03:11, 13:07, 23:02");

  // January is month 13 of the year before for the Julian day.
  RefreshAt(LocalMoment(2000, 1, 1, 7, 0, 0), 5);
  // 07:00 local plus the offset of 5 is 12:00 UT, hence day 1.5.
  EXPECT_NEAR(CentralMeridian, 173.0975, 5e-5);
  EXPECT_EQ(LocalClock.year, 1999);
  EXPECT_EQ(LocalClock.month, 13);
  EXPECT_EQ(LocalClock.day, 1.5);
  EXPECT_EQ(LocalClock.dayOfMonth, 1);
  EXPECT_EQ(ClockLine, "Sat Jan 01 07:00:00 2000\n");
}

TEST_F(RefreshTest, ClockLineBytes) {
  struct Row {
    std::int64_t moment;
    const char* line;
  };
  // Day and time fields are zero-padded to two digits, and the line ends in a newline.
  const Row rows[] = {
      {LocalMoment(2003, 3, 5, 9, 4, 7), "Wed Mar 05 09:04:07 2003\n"},
      {LocalMoment(1999, 12, 31, 23, 59, 59), "Fri Dec 31 23:59:59 1999\n"},
      {LocalMoment(2041, 2, 14, 0, 2, 0), "Thu Feb 14 00:02:00 2041\n"},
  };
  for (const Row& r : rows) {
    RefreshAt(r.moment, 0);
    EXPECT_EQ(ClockLine, r.line);
  }
}

TEST_F(RefreshTest, TableFromTheMidnightRotation) {
  struct Row {
    const char* name;
    double G;
    Table table;
    const char* text;
  };
  // Checks that a value a hair below 150.26101 still keeps the third transit at minute 1439.
  const double below = std::nextafter(150.26101, 0.0);
  // G is the degrees to transit at midnight; G = 0 puts transits at 0, 595 and 1191 minutes. Other
  // values act modulo 360: -107.1493 + 360 = 252.8507 gives the July table, and 870.3 - 720 =
  // 150.3 pushes the third past 1439. NaN, infinity and -1e-20 act as 0; 1e300 meets only the
  // general checks.
  const Row rows[] = {
      {"transit at midnight", 0.0, {0, 595, 1191, -1}, "00:00, 09:55, 19:51"},
      {"third transit in the last minute", 150.261, {248, 844, 1439, -1},
       "04:08, 14:04, 23:59"},
      {"just below the third transit", below, {248, 844, 1439, -1}, "04:08, 14:04, 23:59"},
      {"two transits", 252.8507, {418, 1014, -1, -1}, "06:58, 16:54"},
      {"last degree", 359.999, {595, 1191, -1, -1}, "09:55, 19:51"},
      // Outside one turn (a spot longitude outside 0..359): the same meridian
      // modulo 360.
      {"one turn more", 360.0 + 252.8507, {418, 1014, -1, -1}, "06:58, 16:54"},
      {"no transit in the day", 870.3, {248, 844, -1, -1}, "04:08, 14:04"},
      {"negative", -107.1493, {418, 1014, -1, -1}, "06:58, 16:54"},
      {"tiny negative", -1e-20, {0, 595, 1191, -1}, "00:00, 09:55, 19:51"},
      {"huge", 1e300, {}, nullptr},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), {0, 595, 1191, -1},
       "00:00, 09:55, 19:51"},
      {"infinite", std::numeric_limits<double>::infinity(), {0, 595, 1191, -1},
       "00:00, 09:55, 19:51"},
  };
  for (const Row& r : rows) {
    // Every slot is set to 7 first, so a slot the build leaves unwritten shows in the checks.
    TransitTable = {7, 7, 7, 7};
    BuildTransitTable(r.G);
    if (r.text != nullptr) {
      EXPECT_EQ(TransitTable, r.table) << r.name;
      EXPECT_EQ(TransitListText, r.text) << r.name;
    }
    // Whatever G: two or three ascending times of the day, then -1.
    EXPECT_GE(TransitTable[0], 0) << r.name;
    EXPECT_EQ(TransitTable[3], -1) << r.name;
    for (std::size_t k = 0; k < 3 && TransitTable[k + 1] >= 0; ++k) {
      EXPECT_LT(TransitTable[k], TransitTable[k + 1]) << r.name;
      EXPECT_LE(TransitTable[k + 1], 1439) << r.name;
    }
  }
}

TEST_F(RefreshTest, SpotLongitudeOutsideATurn) {
  const std::int64_t moment = LocalMoment(1994, 7, 16, 16, 0, 0);
  Settings.GRSLongitude = 40;
  RefreshAt(moment, 4);
  const Table forty = TransitTable;
  const std::string fortyText = TransitListText.String();

  // 400, 360040, -320 and -3560 all equal 40 modulo 360, and each must give the table of 40.
  for (const std::int32_t L : {400, 40 + 360 * 1000, 40 - 360, 40 - 3600}) {
    // Without the reset the day's table would stand and the new longitude would never be used.
    ResetTransitTable();
    Settings.GRSLongitude = L;
    RefreshAt(moment, 4);
    EXPECT_EQ(TransitTable, forty) << L;
    EXPECT_EQ(TransitListText, fortyText) << L;
  }
}

TEST_F(RefreshTest, RealTimePhaseBySector) {
  struct Row {
    double A;
    int normal, reverse;
  };
  // Sectors are 22.5 degrees wide around multiples of 22.5; a boundary such as 11.25 belongs to
  // the lower sector and 11.26 to the next, and 348.76 and 360 wrap to phase 1.
  const Row rows[] = {
      {0.0, 1, 1},       {11.25, 1, 1},     {11.26, 2, 16},   {33.75, 2, 16},
      {33.76, 3, 15},    {90.0, 5, 13},     {168.75, 8, 10},  {168.76, 9, 9},
      {191.25, 9, 9},    {191.26, 10, 8},   {326.25, 15, 3},  {327.25, 16, 2},
      {348.75, 16, 2},   {348.76, 1, 1},    {360.0, 1, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RealTimeSpotPhase(r.A, true), r.normal) << r.A;
    EXPECT_EQ(RealTimeSpotPhase(r.A, false), r.reverse) << r.A;
  }
  // Every sector's centre, 22.5 degrees apart: phases rise with the angle
  // when normal and fall when reversed.
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(RealTimeSpotPhase(22.5 * n, true), n + 1) << n;
    // Reversed, sector n gives 17 - n, except that sector 0 stays phase 1.
    EXPECT_EQ(RealTimeSpotPhase(22.5 * n, false), n == 0 ? 1 : 17 - n) << n;
  }
}

TEST_F(RefreshTest, AnimationCyclesThroughAllPhases) {
  // With Radio3 in place of Radio1 the phase moves one step at every refresh, whatever the moment.
  Settings.Radio1 = 0;
  Settings.Radio3 = 1;
  for (const bool normal : {true, false}) {
    Settings.RBNormal = normal ? 1 : 0;
    SpotPhase = 1;
    for (int step = 1; step <= 16; ++step) {
      RefreshAt(LocalMoment(1994, 7, 16, 16, 0, 0), 4);  // the same moment each time
      // Normal counts up through 2..16 and wraps to 1 at step 16; reversed counts down from 16 to
      // 1.
      const int expected = normal ? step % 16 + 1 : 17 - step;
      EXPECT_EQ(SpotPhase, expected) << "normal " << normal << " step " << step;
      const std::string name = std::string("SPOT") + (expected < 10 ? "0" : "") +
                               std::to_string(expected);
      EXPECT_EQ(SpotIconName, name);
    }
    EXPECT_EQ(SpotPhase, 1);
  }
  // The wraps at both ends: 0 going back is 16, and 16 going forward is 1.
  EXPECT_EQ(AnimatedSpotPhase(0, false), 16);
  EXPECT_EQ(AnimatedSpotPhase(16, true), 1);
}

TEST_F(RefreshTest, TableStandsForTheWholeDay) {
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 0), 4);
  ASSERT_EQ(TransitTable, (Table{418, 1014, -1, -1}));
  // Another spot longitude would give other times, but the day's table stands,
  // even after its last transit.
  Settings.GRSLongitude = 200;
  // At 23:59 the day's last transit has passed, yet the table built at 10:00 with L 35 still
  // stands.
  RefreshAt(LocalMoment(1994, 7, 16, 23, 59, 0), 4);
  EXPECT_EQ(TransitTable, (Table{418, 1014, -1, -1}));
  EXPECT_EQ(TransitListText, "06:58, 16:54");
  EXPECT_EQ(TransitLine, "Local Transit times: 06:58, 16:54");
}

TEST_F(RefreshTest, EmptiedTableIsRebuilt) {
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 0), 4);
  Settings.GRSLongitude = 200;
  TransitTable[0] = -1;  // as the settings dialog does
  RefreshAt(LocalMoment(1994, 7, 16, 10, 1, 0), 4);
  // A first entry of -1 marks the table empty, so the next refresh rebuilds it with L 200 on the
  // same day.
  EXPECT_NE(TransitTable, (Table{418, 1014, -1, -1}));
  EXPECT_NE(TransitListText, "06:58, 16:54");
}

TEST_F(RefreshTest, NewLocalDateRebuildsTheTable) {
  // What a clean start on 17 July predicts.
  RefreshAt(LocalMoment(1994, 7, 17, 12, 0, 0), 4);
  const Table july17 = TransitTable;
  const std::string july17Text = TransitListText.String();
  ASSERT_NE(july17, (Table{418, 1014, -1, -1}));

  // A computer that sleeps from noon to noon never reads the clock at midnight.
  ResetTransitTable();
  // The refresh state is reset too, so the run on the 16th starts as fresh as the one on the 17th.
  ResetRefreshState();
  RefreshAt(LocalMoment(1994, 7, 16, 12, 0, 0), 4);
  ASSERT_EQ(TransitTable, (Table{418, 1014, -1, -1}));
  // Noon to noon with no refresh between: the change of local date alone rebuilds the table.
  RefreshAt(LocalMoment(1994, 7, 17, 12, 0, 0), 4);
  EXPECT_EQ(TransitTable, july17);
  EXPECT_EQ(TransitListText, july17Text);
  EXPECT_EQ(TransitLine, "Local Transit times: " + july17Text);
}

// The spot longitude lines follow the settings and the date at the next
// refresh, whatever refreshes came before on the same day.
TEST_F(RefreshTest, SpotLongitudeLinesFollowTheSettingsAndTheDate) {
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 0), 4);
  EXPECT_EQ(GrsLine, "GRS longitude 35\xB0 (fixed)");
  // The GRS line is rewritten at every refresh, not only when the date or the table changes.
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 1), 4);
  EXPECT_EQ(GrsLine, "GRS longitude 35\xB0 (fixed)");
  Settings.GRSLongitude = 200;
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 2), 4);
  EXPECT_EQ(GrsLine, "GRS longitude 200\xB0 (fixed)");
  EXPECT_EQ(GrsAgeLine, "");
  Settings.GRSMeasuredOn.Assign("1994-07-15");
  Settings.GRSDriftPerMonth = 30.4375;  // a degree a day
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 3), 4);
  // One day after 1994-07-15 at a degree a day gives 201; the drift is shown to two decimals.
  EXPECT_EQ(GrsLine, "GRS longitude 201\xB0 (200\xB0 on 1994-07-15, +30.44\xB0/month)");
  RefreshAt(LocalMoment(1994, 7, 17, 10, 0, 0), 4);
  EXPECT_EQ(GrsLine, "GRS longitude 202\xB0 (200\xB0 on 1994-07-15, +30.44\xB0/month)");
  Settings.GRSMeasuredOn.Assign("1994-07-18");
  RefreshAt(LocalMoment(1994, 7, 17, 10, 0, 1), 4);
  EXPECT_EQ(GrsAgeLine, "before its measurement on 1994-07-18: extrapolated backwards");
  Settings.GRSMeasuredOn.Assign("1992-07-18");
  RefreshAt(LocalMoment(1994, 7, 17, 10, 0, 2), 4);
  // 1992-07-18 to 1994-07-17 is 729 days, 23.95 average months, and the line says 23: a part month
  // is not counted.
  EXPECT_EQ(GrsAgeLine, "measured 23 months ago: check a current value");
}

TEST_F(RefreshTest, RefreshWithATableAllocatesNothing) {
  RefreshAt(LocalMoment(1994, 7, 16, 10, 0, 0), 4);
  SetVirtualCalendarTime(LocalMoment(1994, 7, 16, 10, 0, 1));
  // The first refresh built the day's table; only the second, a second later, is counted.
  const std::size_t before = AllocationCount();
  Refresh();
  EXPECT_EQ(AllocationCount(), before);
}

}  // namespace

// Whatever the user's locale says, the texts keep their decimal points.
TEST_F(RefreshTest, ADecimalCommaLocaleChangesNoText) {
  Settings.IconTitle.Assign("~G ~s1");
  ApplyIconTitle();
  RefreshAt(LocalMoment(1994, 7, 16, 16, 0, 0), 4);
  const std::string meridian = MeridianLine.String();
  const std::string moons = MoonText.String();
  const std::string title = WindowTitle.String();

  const char* chosen = nullptr;
  // Keeps the first of these locales that is installed and reports a decimal comma.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",") {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    // C is put back before skipping, so later tests never run under a changed locale.
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh test makes one)";
  }
  // Emptying the table makes this refresh build the table and its text again under the comma
  // locale.
  ResetTransitTable();
  RefreshAt(LocalMoment(1994, 7, 16, 16, 0, 0), 4);
  // C is restored before comparing, so only the texts written under the comma locale differ if
  // anything does.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(MeridianLine.String(), meridian) << chosen;
  EXPECT_EQ(MoonText.String(), moons) << chosen;
  EXPECT_EQ(WindowTitle.String(), title) << chosen;
  // ~G gives 327.2 here, so the title must hold a point for the comparison to mean anything.
  EXPECT_NE(title.find('.'), std::string::npos) << title;
}
