// The Tonight view's words: the local hours of a night (also across a change
// of the clock and before 1970), the events' labels, the spot and the moons.
#include "tonight_view/tonight_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "text/cp1252.h"

namespace {

using TonightTexts = HandMadeNight;

// One night of the parameterised hour test: the span to search, its length, and the clock hours
// expected in order.
struct HoursCase {
  const char* name;
  double noonUt;  // local noon that begins the night, Julian day UT
  // Length of the span in days, so 23.0 / 24 is a 23-hour night.
  double days;
  std::vector<int> hours;
  friend void PrintTo(const HoursCase& c, std::ostream* os) { *os << c.name; }
};

class LocalHours : public HandMadeNight, public ::testing::WithParamInterface<HoursCase> {};

TEST_P(LocalHours, EveryWholeHourOfTheClockOnce) {
  const HoursCase& c = GetParam();
  // Hours are asked for over [noonUt, noonUt + days]; the AnHourAndAHalf case runs from 12:15 to
  // 13:45, so only 13 falls inside.
  const std::vector<HourMark> marks = LocalHoursIn(TimeSpan{c.noonUt, c.noonUt + c.days});
  std::vector<int> hours;
  for (const HourMark& mark : marks) hours.push_back(mark.hour);
  EXPECT_EQ(hours, c.hours);
  // The marks must also be strictly increasing in UT, so a repeated hour is caught even where the
  // clock falls back.
  for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_GT(marks[i].ut, marks[i - 1].ut);
}

std::vector<int> Hours(std::initializer_list<int> list) { return list; }
// Builds 12 through 36 mod 24, i.e. 25 hours with noon at both ends, so a one-day span is expected
// to include both noons.
std::vector<int> NoonToNoon() {
  std::vector<int> hours;
  for (int h = 12; h <= 36; ++h) hours.push_back(h % 24);
  return hours;
}
std::vector<int> NoonToNoonWithout(int skipped) {
  std::vector<int> hours = NoonToNoon();
  // Removes every occurrence of the skipped hour; noon to noon holds each hour other than 12 once,
  // so a 23-hour night keeps 24 marks.
  std::erase(hours, skipped);
  return hours;
}

INSTANTIATE_TEST_SUITE_P(
    Nights, LocalHours,
    ::testing::Values(HoursCase{"December", kNoonUt, 1, NoonToNoon()},
                      // 2027-03-13 12:00 EST: the clock springs from 02:00 to 03:00.
                      HoursCase{"SpringForward", 2461477.5 + 17.0 / 24, 23.0 / 24, NoonToNoonWithout(2)},
                      // 1965-07-01 12:00 EDT (UTC-4), before 1970.
                      HoursCase{"Before1970", 2438942.5 + 16.0 / 24, 1, NoonToNoon()},
                      HoursCase{"AnHourAndAHalf", kNoonUt + 0.25 * kHour, 1.5 * kHour, Hours({13})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TonightTexts, EventsAreNamedByMoonKindAndEnd) {
  struct Case {
    MoonEvent event;
    const char* label;
  };
  // The second field picks the moon, which the expected labels name 1 Io to 4 Callisto.
  for (const Case& c : {Case{{0, 1, MoonEventKind::kShadowBegins, true}, "Io shadow begins"},
                        Case{{0, 2, MoonEventKind::kTransitEnds, true}, "Europa transit ends"},
                        Case{{0, 3, MoonEventKind::kOccultationBegins, true}, "Ganymede occultation begins"},
                        Case{{0, 4, MoonEventKind::kEclipseEnds, true}, "Callisto eclipse ends"}}) {
    EXPECT_EQ(EventLabel(c.event), c.label);
  }
}

TEST_F(TonightTexts, AnEventIsSeeableWhenTheMoonIsInViewAndTheSkyAllowsIt) {
  ObservedEvent event;
  event.event.visible = true;
  EXPECT_TRUE(EventSeeable(event));  // no site: the sky is not asked
  // Once the sky is known, the event also needs sky.observable; visible alone is no longer enough.
  event.skyKnown = true;
  EXPECT_FALSE(EventSeeable(event));
  event.sky.observable = true;
  EXPECT_TRUE(EventSeeable(event));
  event.event.visible = false;
  EXPECT_FALSE(EventSeeable(event));
}

TEST_F(TonightTexts, TheSpotAndTheMoonsAsTheLinesSayThem) {
  EyepieceView view = HandMadeScene().view;
  // Strings with a degree sign come back in CP-1252 and are compared after conversion to UTF-8.
  EXPECT_EQ(Cp1252ToUtf8(SpotText(view)), "GRS 20° west of the CM");
  view.spot.fromMeridian = 0.4;
  EXPECT_EQ(SpotText(view), "GRS on the CM");
  // A positive offset reads as east and is rounded to whole degrees, 35.6 giving 36; 0.4 rounds to
  // being on the CM.
  view.spot.fromMeridian = 35.6;
  EXPECT_EQ(Cp1252ToUtf8(SpotText(view)), "GRS 36° east of the CM");
  // Facing false wins over any offset.
  view.spot.facing = false;
  EXPECT_EQ(SpotText(view), "GRS on the far side");
  EXPECT_EQ(MoonStateText(view.moons[0]), "Io in transit 0.6 W");
  EXPECT_EQ(MoonStateText(view.moons[1]), "Europa 6.3 E");
  EXPECT_EQ(MoonStateText(view.moons[2]), "Ganymede behind Jupiter");
  view.moons[3].inShadow = true;
  EXPECT_EQ(MoonStateText(view.moons[3]), "Callisto in Jupiter's shadow");
  EXPECT_EQ(Cp1252ToUtf8(CentralMeridianText(view)), "CM II 123.4°");
}

}  // namespace
