// The moons' events as the refresh keeps them: the phenomena in progress
// agree with the moons' geometry at every moment, the next observable event
// is the first one after now, and a refresh between events computes nothing.
#include "observing/moon_events_night.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/allocation_counter.h"
#include "ephemeris/refresh.h"
#include "moons/moon_events.h"
#include "observing/observing_night.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

namespace {

class MoonEventsNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
    MainWindow = kNoWindow;
    Settings.TimeZoneSelection = kComputerZoneSelection;
    Settings.GRSLongitude = 91;
    Settings.IconTitle.Assign("~E");
    ApplyIconTitle();
    Settings.SiteLatitude.Assign("40.71");
    Settings.SiteLongitude.Assign("-74.01");
    Settings.MinJupiterAltitude = 15;
    Settings.MaxSunAltitude = -6;
    UpdateZoneOffset();
  }
  void TearDown() override {
    ResetSettingsRecord();
    ResetTransitTable();
    ResetRefreshState();
  }
  static void RefreshAt(std::int64_t seconds) {
    SetVirtualCalendarTime(seconds);
    Refresh();
  }

  TimeZoneGuard zone_{"UTC"};
  VirtualClockGuard clock_{LocalMoment(2026, 12, 12, 0, 0, 0)};
};

constexpr double kUnixEpochJulianDay = 2440587.5;

const char* const kPhenomena[] = {"transit", "shadow transit", "occultation", "eclipse"};

TEST_F(MoonEventsNightTest, WhatIsInProgressAgreesWithTheMoonsGeometry) {
  int checked = 0, inProgress = 0;
  for (std::int64_t seconds = LocalMoment(2026, 12, 12); seconds < LocalMoment(2026, 12, 15); seconds += 37 * 60) {
    const double ut = kUnixEpochJulianDay + static_cast<double>(seconds) / 86400;
    // Not within a minute of an event, where the two ways may round apart.
    bool nearEvent = false;
    for (const MoonEvent& e : FindMoonEvents(ut - 1.0 / 1440, ut + 1.0 / 1440)) nearEvent |= e.moon > 0;
    if (nearEvent) continue;
    RefreshAt(seconds);
    const std::array<MoonPhenomena, 4> now = MoonPhenomenaAt(ut);
    const std::string line = EventsNowLine.String();
    for (int moon = 1; moon <= 4; ++moon) {
      const MoonPhenomena& p = now[static_cast<std::size_t>(moon - 1)];
      const bool flags[] = {p.inTransit, p.shadowOnDisk, p.occulted, p.eclipsed};
      for (int kind = 0; kind < 4; ++kind) {
        const std::string named = std::string(MoonName(moon)) + " " + kPhenomena[kind];
        const bool listed = line.find(named + ",") != std::string::npos ||
                            (line.size() >= named.size() && line.compare(line.size() - named.size(), named.size(), named) == 0);
        EXPECT_EQ(listed, flags[kind]) << named << " at " << seconds << ": " << line;
        inProgress += flags[kind] ? 1 : 0;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 90);
  EXPECT_GT(inProgress, 20);
}

TEST_F(MoonEventsNightTest, TheNextLineAndTheTitleNameTheFirstObservableEventAfterNow) {
  RefreshAt(LocalMoment(2026, 12, 13, 3, 0, 0));
  const double now = RefreshMomentUt;
  const ObservedEvent* next = NextObservableEvent(now);
  ASSERT_NE(next, nullptr);
  // Nothing observable and visible lies between now and it.
  for (const ObservedEvent& e : MoonEventsNight.events) {
    if (e.event.jdUT > now && e.event.jdUT < next->event.jdUT) {
      EXPECT_FALSE(e.event.visible && e.sky.observable) << MoonName(e.event.moon) << " " << MoonEventKey(e.event.kind);
    }
  }
  EXPECT_TRUE(next->sky.observable && next->event.visible);
  EXPECT_GE(next->sky.jupiterAltitude, 15);
  EXPECT_LE(next->sky.sunAltitude, -6);
  const std::string expected = std::string("Next: ") + MoonName(next->event.moon) + " " + MoonEventPhrase(next->event.kind);
  EXPECT_EQ(NextEventLine.String().rfind(expected, 0), 0u) << NextEventLine.String();
  const std::string title = WindowTitle.String();
  EXPECT_EQ(title.rfind(std::string(MoonName(next->event.moon)) + " " + MoonEventShortName(next->event.kind), 0), 0u)
      << title;
  const auto minutes = std::lround((next->event.jdUT - now) * 1440);
  if (minutes > 0 && minutes < 60) {
    EXPECT_NE(title.find(" in " + std::to_string(minutes) + " min"), std::string::npos) << title;
  }
}

// An event that Jupiter hides (an occultation of a moon already in the
// shadow, an eclipse behind the disk) can stand in an observable sky, yet the
// next event to watch is the first one after it that can be seen.
TEST_F(MoonEventsNightTest, EventsHiddenByJupiterAreNotTheNextOne) {
  const Site newYork{40.71, -74.01};
  const ObservingLimits limits{15, -6};
  const double from = kUnixEpochJulianDay + static_cast<double>(LocalMoment(2026, 12, 12)) / 86400;
  const std::vector<ObservedEvent> events = ObserveMoonEvents(from, from + 14, newYork, limits);
  // The first hidden event in a dark sky with Jupiter up, at least two minutes after the event before it.
  std::size_t hidden = 1;
  while (hidden < events.size() && (events[hidden].event.visible || !events[hidden].sky.observable ||
                                    events[hidden].event.jdUT - events[hidden - 1].event.jdUT < 2.0 / 1440)) {
    ++hidden;
  }
  ASSERT_LT(hidden, events.size());
  const MoonEvent& shadowed = events[hidden].event;
  const std::int64_t now = std::llround((shadowed.jdUT - kUnixEpochJulianDay) * 86400) - 60;
  const ObservedEvent* expected = nullptr;
  for (std::size_t i = hidden + 1; i < events.size() && !expected; ++i) {
    if (events[i].event.visible && events[i].sky.observable) expected = &events[i];
  }
  ASSERT_NE(expected, nullptr);

  RefreshAt(now);
  const ObservedEvent* next = NextObservableEvent(RefreshMomentUt);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->event.moon, expected->event.moon);
  EXPECT_EQ(next->event.kind, expected->event.kind);
  EXPECT_NEAR(next->event.jdUT, expected->event.jdUT, 1.0 / 86400);
  const std::string named = std::string(MoonName(expected->event.moon)) + " ";
  EXPECT_EQ(NextEventLine.String().rfind("Next: " + named + MoonEventPhrase(expected->event.kind), 0), 0u)
      << NextEventLine.String();
  EXPECT_EQ(WindowTitle.String().rfind(named + MoonEventShortName(expected->event.kind), 0), 0u)
      << WindowTitle.String();
}

TEST_F(MoonEventsNightTest, ARefreshBetweenEventsComputesAndAllocatesNothing) {
  RefreshAt(LocalMoment(2026, 12, 12, 12, 0, 0));
  const std::size_t events = MoonEventsNight.events.size();
  ASSERT_GT(events, 20u);
  // The next tick, a minute later and before any event.
  const double after = MoonEventsNight.events[MoonEventsNight.nextIndex].event.jdUT;
  const std::int64_t tick = LocalMoment(2026, 12, 12, 12, 1, 0);
  ASSERT_LT(kUnixEpochJulianDay + static_cast<double>(tick) / 86400, after);
  SetVirtualCalendarTime(tick);
  const std::size_t before = AllocationCount();
  Refresh();
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(MoonEventsNight.events.size(), events);
}

// Every clock reading in a day's first two minutes empties the transit table;
// the refresh builds it again, but searches the night and the moons' week
// only once for the new date, unless a setting changed meanwhile.
TEST_F(MoonEventsNightTest, TheFirstTwoMinutesOfADaySearchTheWeekOnce) {
  RefreshAt(LocalMoment(2026, 12, 12, 23, 59, 59));
  const double yesterdays = MoonEventsNight.fromUt;
  RefreshAt(LocalMoment(2026, 12, 13, 0, 0, 0));
  const double todays = MoonEventsNight.fromUt;
  EXPECT_GT(todays, yesterdays);
  const auto table = TransitTable;
  const std::string list = TransitLine.String();
  for (const int second : {1, 30, 61, 119}) {
    RefreshAt(LocalMoment(2026, 12, 13, 0, second / 60, second % 60));
    EXPECT_EQ(TransitTable, table);
    EXPECT_EQ(TransitLine.String(), list);
    EXPECT_EQ(MoonEventsNight.fromUt, todays) << "searched again at second " << second;
  }
  // A new site in the same minutes: the settings empty the table, and the
  // week is searched again for it.
  Settings.SiteLatitude.Assign("-33.87");
  Settings.SiteLongitude.Assign("151.21");
  TransitTable[0] = -1;
  const std::string site = SiteLine.String();
  RefreshAt(LocalMoment(2026, 12, 13, 0, 1, 30));
  EXPECT_NE(SiteLine.String(), site);
  EXPECT_GT(MoonEventsNight.fromUt, todays);
}

// The start refreshes twice within moments, the transit table emptied
// between: the week is searched once. Later the same day it is searched
// again when the site's rule changes, and when the clock goes back before
// the search.
TEST_F(MoonEventsNightTest, ARefreshOnTheSameDayForTheSameSiteKeepsTheWeek) {
  RefreshAt(LocalMoment(2026, 12, 12, 21, 0, 0));
  const double searched = MoonEventsNight.fromUt;
  const std::string next = NextEventLine.String();
  ResetTransitTable();
  RefreshAt(LocalMoment(2026, 12, 12, 21, 0, 1));
  EXPECT_EQ(MoonEventsNight.fromUt, searched);
  EXPECT_EQ(NextEventLine.String(), next);

  Settings.MinJupiterAltitude = 30;
  ResetTransitTable();
  RefreshAt(LocalMoment(2026, 12, 12, 21, 0, 2));
  EXPECT_GT(MoonEventsNight.fromUt, searched);
  EXPECT_EQ(MoonEventsNight.minJupiterAltitude, 30);

  const double again = MoonEventsNight.fromUt;
  ResetTransitTable();
  RefreshAt(LocalMoment(2026, 12, 12, 20, 0, 0));
  EXPECT_LT(MoonEventsNight.fromUt, again);
}

TEST_F(MoonEventsNightTest, WithoutASiteTheNextVisibleEventCounts) {
  Settings.SiteLatitude.Clear();
  Settings.SiteLongitude.Clear();  // and the zone is UTC, which names no place
  RefreshAt(LocalMoment(2026, 12, 12, 12, 0, 0));
  const ObservedEvent* next = NextObservableEvent(RefreshMomentUt);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->skyKnown);
  EXPECT_TRUE(next->event.visible);
  EXPECT_EQ(SkyLine.String(), "");
}

}  // namespace
