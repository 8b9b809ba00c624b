#include "moons/moon_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "moons/moon_test_time.h"

namespace {

// One published event: date and time UT to the minute, moon 1..4, kind.
struct PublishedEvent {
  const char* name;
  int year, month, day, hour, minute;
  int moon;
  MoonEventKind kind;
};

using K = MoonEventKind;

// Published predictions of the moons' phenomena:
//  - Sky & Telescope, "Phenomena of Jupiter's Moons, January 2016" (times
//    mid-event, UT, "courtesy IMCCE / Paris Observatory");
//  - Sky & Telescope, "Phenomena of Jupiter's Moons, January 2019";
//  - Society for Popular Astronomy, "Jupiter's satellites in multiple events
//    this week" (2024 January 31, GMT);
//  - Sky & Telescope's note for 2026 January 13 EST (Io behind the western
//    limb at 8:00 p.m., out of eclipse at 10:22 p.m., 5 hours behind UT).
const PublishedEvent kPublished[] = {
    {"Ganymede_eclipse_begins_2016_01_01", 2016, 1, 1, 14, 12, 3, K::kEclipseBegins},
    {"Io_eclipse_begins_2016_01_01", 2016, 1, 1, 15, 39, 1, K::kEclipseBegins},
    {"Ganymede_eclipse_ends_2016_01_01", 2016, 1, 1, 17, 39, 3, K::kEclipseEnds},
    {"Ganymede_occultation_begins_2016_01_01", 2016, 1, 1, 19, 6, 3, K::kOccultationBegins},
    {"Io_occultation_ends_2016_01_01", 2016, 1, 1, 19, 6, 1, K::kOccultationEnds},
    {"Ganymede_occultation_ends_2016_01_01", 2016, 1, 1, 22, 19, 3, K::kOccultationEnds},
    {"Callisto_eclipse_begins_2016_01_02", 2016, 1, 2, 11, 32, 4, K::kEclipseBegins},
    {"Io_shadow_begins_2016_01_02", 2016, 1, 2, 13, 1, 1, K::kShadowBegins},
    {"Io_transit_begins_2016_01_02", 2016, 1, 2, 14, 10, 1, K::kTransitBegins},
    {"Callisto_eclipse_ends_2016_01_02", 2016, 1, 2, 15, 10, 4, K::kEclipseEnds},
    {"Io_shadow_ends_2016_01_02", 2016, 1, 2, 15, 16, 1, K::kShadowEnds},
    {"Io_transit_ends_2016_01_02", 2016, 1, 2, 16, 24, 1, K::kTransitEnds},
    {"Callisto_occultation_begins_2016_01_02", 2016, 1, 2, 23, 24, 4, K::kOccultationBegins},
    {"Callisto_occultation_ends_2016_01_03", 2016, 1, 3, 1, 42, 4, K::kOccultationEnds},
    {"Europa_shadow_begins_2016_01_03", 2016, 1, 3, 23, 48, 2, K::kShadowBegins},
    {"Europa_transit_ends_2016_01_04", 2016, 1, 4, 4, 54, 2, K::kTransitEnds},
    {"Ganymede_shadow_begins_2016_01_05", 2016, 1, 5, 4, 13, 3, K::kShadowBegins},
    {"Ganymede_transit_ends_2016_01_05", 2016, 1, 5, 12, 6, 3, K::kTransitEnds},
    {"Europa_eclipse_begins_2016_01_05", 2016, 1, 5, 18, 52, 2, K::kEclipseBegins},
    {"Europa_occultation_ends_2016_01_05", 2016, 1, 5, 23, 54, 2, K::kOccultationEnds},
    {"Ganymede_eclipse_ends_2019_01_02", 2019, 1, 2, 0, 36, 3, K::kEclipseEnds},
    {"Ganymede_occultation_ends_2019_01_02", 2019, 1, 2, 3, 9, 3, K::kOccultationEnds},
    {"Europa_shadow_begins_2019_01_02", 2019, 1, 2, 14, 43, 2, K::kShadowBegins},
    {"Europa_transit_ends_2019_01_02", 2019, 1, 2, 18, 18, 2, K::kTransitEnds},
    {"Io_occultation_begins_2024_01_31", 2024, 1, 31, 17, 26, 1, K::kOccultationBegins},
    {"Europa_transit_begins_2024_01_31", 2024, 1, 31, 19, 2, 2, K::kTransitBegins},
    {"Io_eclipse_ends_2024_01_31", 2024, 1, 31, 20, 57, 1, K::kEclipseEnds},
    {"Io_occultation_begins_2026_01_14", 2026, 1, 14, 1, 0, 1, K::kOccultationBegins},
    {"Io_eclipse_ends_2026_01_14", 2026, 1, 14, 3, 22, 1, K::kEclipseEnds},
};

void PrintTo(const PublishedEvent& event, std::ostream* os) { *os << event.name; }

class PublishedEventTest : public ::testing::TestWithParam<PublishedEvent> {};

// Each published event is found, visible, within 1.1 minutes: the tables are
// rounded to the minute, and the largest difference is 1.03 minutes (the
// README and the help say "within a minute").
TEST_P(PublishedEventTest, FoundWithinAMinute) {
  const PublishedEvent& p = GetParam();
  const double published = JulianDayUT(p.year, p.month, p.day, p.hour, p.minute);
  const std::vector<MoonEvent> events = FindMoonEvents(published - 0.25, published + 0.25);
  const MoonEvent* nearest = nullptr;
  for (const MoonEvent& e : events) {
    if (e.moon != p.moon || e.kind != p.kind) continue;
    if (!nearest || std::abs(e.jdUT - published) < std::abs(nearest->jdUT - published)) nearest = &e;
  }
  ASSERT_NE(nearest, nullptr);
  EXPECT_NEAR(nearest->jdUT, published, 1.1 * kMinute)
      << "off by " << (nearest->jdUT - published) / kMinute << " min";
  EXPECT_TRUE(nearest->visible);
}

INSTANTIATE_TEST_SUITE_P(Published, PublishedEventTest, ::testing::ValuesIn(kPublished),
                         [](const ::testing::TestParamInfo<PublishedEvent>& param) {
                           return std::string(param.param.name);
                         });

// The tables above leave out what cannot be seen: on 2016 January 1 Io went
// into eclipse at 15:39 and came out from behind the disk at 19:06, so its
// occultation began in the shadow and its eclipse ended behind the disk.
TEST(MoonEventsTest, EventsNobodyCanSeeAreKeptAndFlagged) {
  const std::vector<MoonEvent> events =
      FindMoonEvents(JulianDayUT(2016, 1, 1, 15), JulianDayUT(2016, 1, 1, 20));
  int hidden = 0;
  for (const MoonEvent& e : events) {
    if (e.moon != 1) continue;
    const bool shouldShow = e.kind == K::kEclipseBegins || e.kind == K::kOccultationEnds;
    EXPECT_EQ(e.visible, shouldShow) << MoonEventKey(e.kind);
    if (!e.visible) ++hidden;
  }
  EXPECT_EQ(hidden, 2);
}

// Over two months: events in time order, inside the span, and each flag as
// the in-progress query sees it at that moment (an occultation edge is hidden
// exactly when the moon is eclipsed, an eclipse edge when it is occulted).
TEST(MoonEventsTest, OrderSpanAndFlagsAgreeWithThePhenomena) {
  const double from = JulianDayUT(2021, 8, 1), to = JulianDayUT(2021, 10, 1);
  const std::vector<MoonEvent> events = FindMoonEvents(from, to);
  ASSERT_GT(events.size(), 400u);
  int hidden = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const MoonEvent& e = events[i];
    EXPECT_GE(e.jdUT, from);
    EXPECT_LT(e.jdUT, to);
    if (i > 0) {
      EXPECT_LE(events[i - 1].jdUT, e.jdUT);
    }
    const MoonPhenomena now = MoonPhenomenaAt(e.jdUT)[e.moon - 1];
    if (e.kind == K::kOccultationBegins || e.kind == K::kOccultationEnds) {
      EXPECT_EQ(e.visible, !now.eclipsed) << i;
    } else if (e.kind == K::kEclipseBegins || e.kind == K::kEclipseEnds) {
      EXPECT_EQ(e.visible, !now.occulted) << i;
    } else {
      EXPECT_TRUE(e.visible) << i;
    }
    if (!e.visible) ++hidden;
  }
  EXPECT_GT(hidden, 50);  // Io alone hides two edges every 42 hours
}

// A span cut in two gives the same events as the whole.
TEST(MoonEventsTest, SplittingTheSpanChangesNothing) {
  const double from = JulianDayUT(2030, 3, 1), cut = JulianDayUT(2030, 3, 9, 7, 13),
               to = JulianDayUT(2030, 3, 20);
  const std::vector<MoonEvent> whole = FindMoonEvents(from, to);
  std::vector<MoonEvent> parts = FindMoonEvents(from, cut);
  const std::vector<MoonEvent> second = FindMoonEvents(cut, to);
  parts.insert(parts.end(), second.begin(), second.end());
  ASSERT_EQ(parts.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(parts[i].moon, whole[i].moon) << i;
    EXPECT_EQ(parts[i].kind, whole[i].kind) << i;
    EXPECT_NEAR(parts[i].jdUT, whole[i].jdUT, 1.0 / 86400) << i;
  }
}

TEST(MoonEventsTest, AnEmptyOrReversedSpanHasNoEvents) {
  const double t = JulianDayUT(2027, 5, 5);
  EXPECT_TRUE(FindMoonEvents(t, t).empty());
  EXPECT_TRUE(FindMoonEvents(t + 1, t).empty());
}

// Every phenomenon is in progress between its two edges and not just outside
// them: the begin/end pairs and the in-progress query tell the same story.
TEST(MoonEventsTest, PhenomenaInProgressMatchTheirEdges) {
  const double from = JulianDayUT(2027, 1, 1), to = JulianDayUT(2027, 1, 15);
  const std::vector<MoonEvent> events = FindMoonEvents(from, to);
  auto inProgress = [](const MoonPhenomena& p, MoonEventKind kind) {
    switch (kind) {
      case K::kTransitBegins: case K::kTransitEnds: return p.inTransit;
      case K::kShadowBegins: case K::kShadowEnds: return p.shadowOnDisk;
      case K::kOccultationBegins: case K::kOccultationEnds: return p.occulted;
      default: return p.eclipsed;
    }
  };
  int pairs = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const MoonEvent& begin = events[i];
    if (!IsBeginning(begin.kind)) continue;
    const MoonEventKind endKind = static_cast<MoonEventKind>(static_cast<int>(begin.kind) + 1);
    for (std::size_t j = i + 1; j < events.size(); ++j) {
      if (events[j].moon != begin.moon || events[j].kind != endKind) continue;
      const double end = events[j].jdUT;
      SCOPED_TRACE(std::string(MoonName(begin.moon)) + " " + MoonEventShortName(begin.kind));
      EXPECT_FALSE(inProgress(MoonPhenomenaAt(begin.jdUT - kMinute)[begin.moon - 1], begin.kind));
      EXPECT_TRUE(inProgress(MoonPhenomenaAt(begin.jdUT + kMinute)[begin.moon - 1], begin.kind));
      EXPECT_TRUE(inProgress(MoonPhenomenaAt((begin.jdUT + end) / 2)[begin.moon - 1], begin.kind));
      EXPECT_TRUE(inProgress(MoonPhenomenaAt(end - kMinute)[begin.moon - 1], begin.kind));
      EXPECT_FALSE(inProgress(MoonPhenomenaAt(end + kMinute)[begin.moon - 1], begin.kind));
      ++pairs;
      break;
    }
  }
  EXPECT_GT(pairs, 50);  // two weeks: Io alone brings 4 phenomena every 1.77 days
}

TEST(MoonEventsTest, NamesKeysAndPhrases) {
  struct Row {
    MoonEventKind kind;
    const char* key;
    const char* phrase;
    const char* shortName;
    bool begins;
  };
  const Row rows[] = {
      {K::kTransitBegins, "transit-begins", "transit begins", "transit", true},
      {K::kTransitEnds, "transit-ends", "transit ends", "transit", false},
      {K::kShadowBegins, "shadow-begins", "shadow transit begins", "shadow", true},
      {K::kShadowEnds, "shadow-ends", "shadow transit ends", "shadow", false},
      {K::kOccultationBegins, "occultation-begins", "occultation begins", "occultation", true},
      {K::kOccultationEnds, "occultation-ends", "occultation ends", "occultation", false},
      {K::kEclipseBegins, "eclipse-begins", "eclipse begins", "eclipse", true},
      {K::kEclipseEnds, "eclipse-ends", "eclipse ends", "eclipse", false},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(MoonEventKey(r.kind), r.key);
    EXPECT_STREQ(MoonEventPhrase(r.kind), r.phrase);
    EXPECT_STREQ(MoonEventShortName(r.kind), r.shortName);
    EXPECT_EQ(IsBeginning(r.kind), r.begins) << r.key;
  }
  EXPECT_STREQ(MoonName(1), "Io");
  EXPECT_STREQ(MoonName(2), "Europa");
  EXPECT_STREQ(MoonName(3), "Ganymede");
  EXPECT_STREQ(MoonName(4), "Callisto");
  EXPECT_STREQ(MoonName(0), "");
  EXPECT_STREQ(MoonName(5), "");
}

}  // namespace
