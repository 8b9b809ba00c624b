// How the three orientations put the sky's east and north onto a picture,
// and how the setting and the command line name them.
#include "tonight/view_orientation.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "settings/settings.h"

namespace {

struct OrientationCase {
  const char* name;
  ViewOrientation orientation;
  const char* word;
  PictureOffset eastward, northward;  // where one radius east, one radius north land
  friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

class OrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationTest, MapsEastAndNorth) {
  const OrientationCase& k = GetParam();
  const PictureOffset east = OrientOffset({1, 0}, k.orientation);
  const PictureOffset north = OrientOffset({0, 1}, k.orientation);
  EXPECT_EQ(east.right, k.eastward.right);
  EXPECT_EQ(east.up, k.eastward.up);
  EXPECT_EQ(north.right, k.northward.right);
  EXPECT_EQ(north.up, k.northward.up);
  // A moon 3 radii west and 1 south: the sum of the two.
  const PictureOffset moon = OrientOffset({-3, -1}, k.orientation);
  EXPECT_EQ(moon.right, -3 * k.eastward.right - k.northward.right);
  EXPECT_EQ(moon.up, -3 * k.eastward.up - k.northward.up);
  EXPECT_STREQ(ViewOrientationWord(k.orientation), k.word);
  EXPECT_EQ(ReadViewOrientation(k.word), k.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, OrientationTest,
    ::testing::Values(
        // The eye and binoculars: north up, east to the left, as on a sky map.
        OrientationCase{"NorthUp", ViewOrientation::kNorthUp, "north-up", {-1, 0}, {0, 1}},
        // A reflector: turned by 180 degrees.
        OrientationCase{"SouthUp", ViewOrientation::kSouthUp, "south-up", {1, 0}, {0, -1}},
        // A star diagonal: north up, east to the right.
        OrientationCase{"Mirrored", ViewOrientation::kMirrored, "mirrored", {1, 0}, {0, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

struct WordCase {
  const char* name;
  const char* word;
  std::optional<ViewOrientation> read;
  ViewOrientation inUse;  // as the setting
  friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }
};

class OrientationWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(OrientationWordTest, ReadsTheWordAndFallsBackToNorthUp) {
  const WordCase& k = GetParam();
  EXPECT_EQ(ReadViewOrientation(k.word), k.read);
  const FixedText<10> saved = Settings.ViewOrientation;
  Settings.ViewOrientation.Assign(k.word);
  EXPECT_EQ(ViewOrientationInUse(), k.inUse);
  Settings.ViewOrientation = saved;
}

INSTANTIATE_TEST_SUITE_P(
    Words, OrientationWordTest,
    ::testing::Values(WordCase{"AnyCase", "South-Up", ViewOrientation::kSouthUp, ViewOrientation::kSouthUp},
                      WordCase{"Mirrored", "MIRRORED", ViewOrientation::kMirrored, ViewOrientation::kMirrored},
                      WordCase{"Empty", "", std::nullopt, ViewOrientation::kNorthUp},
                      WordCase{"Unknown", "sideways", std::nullopt, ViewOrientation::kNorthUp},
                      WordCase{"Blanks", " north-up", std::nullopt, ViewOrientation::kNorthUp},
                      WordCase{"NotAscii", "north\xADup", std::nullopt, ViewOrientation::kNorthUp}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
