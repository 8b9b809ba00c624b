// The Tonight view as text: its times, its chart, the classic line of the
// moons' initials for each orientation, the transits and the events, cut to
// the terminal's size.
#include "tonight_view/tonight_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "text/cp1252.h"

namespace {

using TonightPage = HandMadeNight;

// Each line is turned from code page 1252 to UTF-8 and closed with a newline. The whole page can
// then be searched, and the events' searches can demand a line's end with "\n".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Cp1252ToUtf8(line) + "\n";
  return text;
}

// The line that begins with `start`, or "".
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
  // rfind with position 0 only looks at the line's start, so this is a prefix test.
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

// The classic line: the one that ends in E or W at both ends.
std::string EyepieceLine(const std::vector<std::string>& lines) {
  // The length test and the disk's left mark keep other lines that start and end in E or W from
  // matching.
  for (const std::string& line : lines) {
    if (line.size() > 10 && (line.front() == 'E' || line.front() == 'W') && (line.back() == 'E' || line.back() == 'W') &&
        line.find(kLineDiskLeft) != std::string::npos) {
      return line;
    }
  }
  return {};
}

TEST_F(TonightPage, TheNightsTimesTheCursorAndTheTablesReadAsTheySay) {
  const std::vector<std::string> lines = TonightPageLines(HandMadeScene(), 80, 40);
  const std::string text = Joined(lines);
  EXPECT_EQ(Cp1252ToUtf8(lines[0]), "Tonight at Home (40.71°N 74.01°W), Sun 2026-12-13") << text;
  EXPECT_EQ(lines[1], "Sunset 16:30  dusk 17:00  dawn 06:36  sunrise 07:12") << text;
  EXPECT_EQ(Cp1252ToUtf8(lines[2]), "Jupiter rises 19:00, highest 02:00 (60°), sets 09:00") << text;
  EXPECT_EQ(Cp1252ToUtf8(lines[3]), "Observing 20:30–06:36") << text;
  EXPECT_NE(text.find("Cursor 23:00 local, 04:00 UT  CM II 123.4°  GRS 20° west of the CM  North up"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Io in transit 0.6 W  Europa 6.3 E  Ganymede behind Jupiter  Callisto 15.3 W"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Transits: 22:00 (seen 21:30–22:48)  08:00 (not seen)"), std::string::npos) << text;
  EXPECT_NE(text.find("  15:00  Io shadow begins  (not seen)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  23:00  Io transit begins\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  00:00  Ganymede occultation begins\n"), std::string::npos) << text;
  EXPECT_EQ(lines.back(), "Left/Right 10 min  Shift or PgUp/PgDn 1 hour  Home now  Esc close");
}

// leftEnd is the compass letter expected at the line's left end; the other end has the other
// letter.
struct LineCase {
  const char* name;
  ViewOrientation orientation;
  char leftEnd;
  bool europaRight;  // Europa (east of Jupiter) right of the disk
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class MoonLine : public HandMadeNight, public ::testing::WithParamInterface<LineCase> {};

// Europa (+6.2 east) and Callisto (-15.2) must fall on opposite sides of the disk. Searching for
// 'E' from index 1 skips a leading compass E. Ganymede is occulted, so it must not appear at all.
// Io, the spot and Io's shadow must lie between the disk's two marks.
TEST_P(MoonLine, TheInitialsStandEitherSideOfTheDiskAsTheOrientationShowsThem) {
  const LineCase& c = GetParam();
  const std::string line = EyepieceLine(TonightPageLines(HandMadeScene(c.orientation), 80, 40));
  ASSERT_EQ(line.size(), 80u) << line;
  EXPECT_EQ(line.front(), c.leftEnd) << line;
  EXPECT_EQ(line.back(), c.leftEnd == 'E' ? 'W' : 'E') << line;
  const std::size_t left = line.find(kLineDiskLeft);
  const std::size_t right = line.find(kLineDiskRight);
  ASSERT_LT(left, right) << line;
  const std::size_t europa = line.find('E', 1);
  const std::size_t callisto = line.find('C');
  ASSERT_NE(europa, std::string::npos) << line;
  ASSERT_NE(callisto, std::string::npos) << line;
  EXPECT_EQ(europa > right, c.europaRight) << line;
  EXPECT_EQ(callisto > right, !c.europaRight) << line;
  EXPECT_EQ(line.find('G'), std::string::npos) << line;  // behind the disk
  const std::string disk = line.substr(left, right - left + 1);
  EXPECT_NE(disk.find('I'), std::string::npos) << line;  // Io in transit, on the disk
  EXPECT_NE(disk.find(kLineSpot), std::string::npos) << line;
  EXPECT_NE(disk.find(kLineShadow), std::string::npos) << line;
}

// North-up shows east on the left, so Europa is left of the disk and Callisto right. South-up and
// mirrored both show east on the right.
INSTANTIATE_TEST_SUITE_P(Views, MoonLine,
                         ::testing::Values(LineCase{"NorthUp", ViewOrientation::kNorthUp, 'E', false},
                                           LineCase{"SouthUp", ViewOrientation::kSouthUp, 'W', true},
                                           LineCase{"Mirrored", ViewOrientation::kMirrored, 'W', true}),
                         [](const auto& row) { return std::string(row.param.name); });

// With the spot turned away and Io's shadow removed, neither mark may appear anywhere on the line.
TEST_F(TonightPage, TheSpotOnTheFarSideAndAShadowOffTheDiskAreNotOnTheLine) {
  TonightScene scene = HandMadeScene();
  scene.view.spot.facing = false;
  scene.view.moons[0].shadow.reset();
  const std::string line = EyepieceLine(TonightPageLines(scene, 80, 40));
  EXPECT_EQ(line.find(kLineSpot), std::string::npos) << line;
  EXPECT_EQ(line.find(kLineShadow), std::string::npos) << line;
}

// The column of the chart's cursor mark.
std::size_t CursorColumn(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("     |", 0) == 0 && line.find(kChartCursor) != std::string::npos) return line.find(kChartCursor);
  }
  return std::string::npos;
}

// The cursor moves three hours on while nowUt stays at 23:00. The now mark must then stay in the
// cursor's old column. The transit lane must show both transits with a seen mark, and the moons'
// lane must show Io and Ganymede events.
TEST_F(TonightPage, TheChartsCursorMarkMovesWithTheCursorAndTheNowMarkStays) {
  TonightScene scene = HandMadeScene();
  const std::vector<std::string> atNow = TonightPageLines(scene, 80, 40);
  const std::size_t now = CursorColumn(atNow);
  ASSERT_NE(now, std::string::npos) << Joined(atNow);
  scene.cursorUt += 3 * kHour;
  const std::vector<std::string> later = TonightPageLines(scene, 80, 40);
  // 74 columns for 24 hours: 23:00 in column 33, 02:00 in column 43.
  EXPECT_EQ(CursorColumn(later), now + 10) << Joined(later);
  EXPECT_EQ(LineStarting(later, "     |").find(kChartNow, 6), now) << Joined(later);  // past the label's own bar
  const std::string transits = LineStarting(later, "  GRS|");
  EXPECT_EQ(std::count(transits.begin(), transits.end(), kChartTransit), 2) << transits;
  EXPECT_NE(transits.find(kChartSeen), std::string::npos) << transits;
  const std::string events = LineStarting(later, "moons|");
  EXPECT_NE(events.find('i'), std::string::npos) << events;  // the shadow that cannot be seen
  EXPECT_NE(events.find('I'), std::string::npos) << events;
  EXPECT_NE(events.find('G'), std::string::npos) << events;
}

// A terminal size in columns and rows.
struct FitCase {
  const char* name;
  int cols, rows;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class PageFit : public HandMadeNight, public ::testing::WithParamInterface<FitCase> {};

// The page is cut to the screen: no more lines than rows and no line longer than the columns.
TEST_P(PageFit, NoLineIsWiderThanTheScreenNorAreThereMoreLinesThanRows) {
  const FitCase& c = GetParam();
  const std::vector<std::string> lines = TonightPageLines(HandMadeScene(), c.cols, c.rows);
  EXPECT_LE(static_cast<int>(lines.size()), c.rows);
  for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.cols) << line;
}

// Down to 10 by 3 and 0 by 0, where the page must be empty.
INSTANTIATE_TEST_SUITE_P(Screens, PageFit,
                         ::testing::Values(FitCase{"Standard", 80, 22}, FitCase{"Wide", 200, 60}, FitCase{"Small", 40, 12},
                                           FitCase{"Tiny", 10, 3}, FitCase{"Nothing", 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Ten copies of the Io transit event make thirteen events, more than 28 rows can list. The page
// must fill every row, close the list with an "... and" count, and keep the key help as its last
// line.
TEST_F(TonightPage, EventsThatDoNotFitAreCountedAtTheirEnd) {
  TonightScene scene = HandMadeScene();
  for (int i = 0; i < 10; ++i) scene.night.events.push_back(scene.night.events[1]);
  const std::vector<std::string> lines = TonightPageLines(scene, 80, 28);
  const std::string text = Joined(lines);
  EXPECT_EQ(lines.size(), 28u) << text;
  EXPECT_NE(text.find("  ... and "), std::string::npos) << text;
  EXPECT_EQ(lines.back(), "Left/Right 10 min  Shift or PgUp/PgDn 1 hour  Home now  Esc close");
}

}  // namespace
