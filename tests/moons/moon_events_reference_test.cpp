// The events of 2026 December and 2027 January against an independent
// computation: tests/reference/moon_events/generate.js, which takes the moons
// from Astronomy Engine's JupiterMoons() (a different theory from ours) and
// does the geometry its own way (see that script). Its list is committed; the
// two lists must match one to one, moon, kind and visibility alike.
//
// Tolerances: Io and Europa agree within half a minute. For Ganymede and
// Callisto Astronomy Engine's shortened series sits some 800 km along the
// orbit from the theory E5 (Ganymede about 1.3 minutes earlier, Callisto 1.4
// later at every event), and a Callisto passage near a pole stretches that
// to just over two minutes; published predictions (moon_events_test.cpp) side
// with ours within a minute. So 2.5 minutes for those two.
#include "moons/moon_events.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "moons/moon_test_time.h"

namespace {

struct ReferenceEvent {
  double jdUT;
  std::string moon, key;
  bool visible;
  bool matched = false;
};

// "2026-12-01T03:39:28.857Z" as a Julian day.
double JulianDayOfIso(const std::string& text) {
  const int year = std::atoi(text.substr(0, 4).c_str());
  const int month = std::atoi(text.substr(5, 2).c_str());
  const int day = std::atoi(text.substr(8, 2).c_str());
  const int hour = std::atoi(text.substr(11, 2).c_str());
  const int minute = std::atoi(text.substr(14, 2).c_str());
  const double second = std::strtod(text.substr(17, 6).c_str(), nullptr);
  return JulianDayUT(year, month, day, hour, minute, second);
}

std::vector<ReferenceEvent> LoadReference() {
  std::ifstream file(QUORVALE_REFERENCE_DIR "/moon_events/events_2026-12_2027-01.json");
  const nlohmann::json document = nlohmann::json::parse(file);
  std::vector<ReferenceEvent> events;
  for (const nlohmann::json& e : document.at("events")) {
    events.push_back({JulianDayOfIso(e.at("utc").get<std::string>()), e.at("moon").get<std::string>(),
                      e.at("event").get<std::string>(), e.at("visible").get<bool>()});
  }
  return events;
}

double ToleranceMinutes(int moon) { return moon <= 2 ? 0.5 : 2.5; }

TEST(MoonEventsReferenceTest, MatchesTheIndependentListOneToOne) {
  std::vector<ReferenceEvent> reference = LoadReference();
  ASSERT_GT(reference.size(), 400u);
  const std::vector<MoonEvent> ours =
      FindMoonEvents(JulianDayUT(2026, 12, 1), JulianDayUT(2027, 2, 1));
  EXPECT_EQ(ours.size(), reference.size());
  for (const MoonEvent& e : ours) {
    ReferenceEvent* nearest = nullptr;
    for (ReferenceEvent& r : reference) {
      if (r.matched || r.moon != MoonName(e.moon) || r.key != MoonEventKey(e.kind)) continue;
      if (!nearest || std::abs(r.jdUT - e.jdUT) < std::abs(nearest->jdUT - e.jdUT)) nearest = &r;
    }
    const std::string what = std::string(MoonName(e.moon)) + " " + MoonEventKey(e.kind) +
                             " at JD " + std::to_string(e.jdUT);
    ASSERT_NE(nearest, nullptr) << "extra: " << what;
    const double minutes = (e.jdUT - nearest->jdUT) / kMinute;
    EXPECT_LE(std::abs(minutes), ToleranceMinutes(e.moon)) << what << " off by " << minutes;
    EXPECT_EQ(e.visible, nearest->visible) << what;
    nearest->matched = true;
  }
  for (const ReferenceEvent& r : reference) {
    EXPECT_TRUE(r.matched) << "missing: " << r.moon << " " << r.key << " at JD "
                           << std::to_string(r.jdUT);
  }
}

// How long each eclipse lasts, from its beginning to its end, against the
// independent list, which draws the shadow as the cone from the Sun's centre
// past Jupiter's limb. The two theories' different places along the orbits
// move both ends alike and drop out of the length; what is left is the
// shadow's geometry. The cone widens behind Jupiter, so an eclipse lasts
// longer than a cylinder of Jupiter's own width would make it: Callisto's by
// some 40 seconds, Ganymede's by some 20. The lengths agree within 13 seconds
// (Europa's run 5 to 7 seconds long, Callisto's up to 12 short).
TEST(MoonEventsReferenceTest, EclipsesLastAsLongAsTheShadowConeMakesThem) {
  constexpr double kToleranceSeconds = 20;
  struct Eclipse {
    std::string moon;
    double begins, ends;
  };
  // Each beginning with the end that follows it, for one moon.
  const auto eclipsesOf = [](const auto& events, const auto& moonOf, const auto& keyOf, const auto& timeOf) {
    std::vector<Eclipse> found;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (keyOf(events[i]) != "eclipse-begins") continue;
      for (std::size_t j = i + 1; j < events.size(); ++j) {
        if (moonOf(events[j]) != moonOf(events[i]) || keyOf(events[j]) != "eclipse-ends") continue;
        found.push_back({moonOf(events[i]), timeOf(events[i]), timeOf(events[j])});
        break;
      }
    }
    return found;
  };
  const std::vector<MoonEvent> ours = FindMoonEvents(JulianDayUT(2026, 12, 1), JulianDayUT(2027, 2, 1));
  const std::vector<Eclipse> mine = eclipsesOf(
      ours, [](const MoonEvent& e) { return std::string(MoonName(e.moon)); },
      [](const MoonEvent& e) { return std::string(MoonEventKey(e.kind)); }, [](const MoonEvent& e) { return e.jdUT; });
  const std::vector<ReferenceEvent> reference = LoadReference();
  const std::vector<Eclipse> theirs = eclipsesOf(
      reference, [](const ReferenceEvent& e) { return e.moon; }, [](const ReferenceEvent& e) { return e.key; },
      [](const ReferenceEvent& e) { return e.jdUT; });
  std::map<std::string, int> compared;
  for (const Eclipse& m : mine) {
    for (const Eclipse& t : theirs) {
      if (t.moon != m.moon || std::abs(t.begins - m.begins) > 5 * kMinute) continue;
      const double seconds = ((m.ends - m.begins) - (t.ends - t.begins)) * 86400;
      EXPECT_LE(std::abs(seconds), kToleranceSeconds)
          << m.moon << " eclipse of JD " << std::to_string(m.begins) << ": " << seconds << " s longer than listed";
      ++compared[m.moon];
    }
  }
  for (const char* moon : {"Io", "Europa", "Ganymede", "Callisto"}) EXPECT_GE(compared[moon], 3) << moon;
}

}  // namespace
