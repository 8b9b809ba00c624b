// The keys and the wheel as the cursor's steps.
#include "tonight_view/tonight_cursor.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Kind = CursorStep::Kind;

// One key press: the virtual key, the modifier flags held with it, and the step the cursor is
// expected to take; an empty CursorStep stands for a key that moves nothing.
struct KeyCase {
  const char* name;
  MessageParam key;
  // Modifier bits as mouse and key messages carry them, MK_SHIFT or MK_CONTROL, or 0 for none.
  std::uint32_t held;
  CursorStep step;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class CursorKeys : public ::testing::TestWithParam<KeyCase> {};

// Steps are in minutes. Left/Right move 10, and Shift makes that 60, as PgUp/PgDn do. Control
// leaves it at 10. Home goes to now whatever is held, Escape closes, and Up, Enter and End give
// the empty step.
TEST_P(CursorKeys, EachKeyHasItsStep) {
  EXPECT_EQ(CursorStepForKey(GetParam().key, GetParam().held), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKeys,
    ::testing::Values(KeyCase{"Left", VK_LEFT, 0, {Kind::kBy, -10}}, KeyCase{"Right", VK_RIGHT, 0, {Kind::kBy, 10}},
                      KeyCase{"ShiftLeft", VK_LEFT, MK_SHIFT, {Kind::kBy, -60}},
                      KeyCase{"ShiftRight", VK_RIGHT, MK_SHIFT, {Kind::kBy, 60}},
                      KeyCase{"ControlRight", VK_RIGHT, MK_CONTROL, {Kind::kBy, 10}},
                      KeyCase{"PageUp", VK_PRIOR, 0, {Kind::kBy, -60}}, KeyCase{"PageDown", VK_NEXT, 0, {Kind::kBy, 60}},
                      KeyCase{"Home", VK_HOME, 0, {Kind::kToNow, 0}}, KeyCase{"ShiftHome", VK_HOME, MK_SHIFT, {Kind::kToNow, 0}},
                      KeyCase{"Escape", VK_ESCAPE, 0, {Kind::kClose, 0}}, KeyCase{"Up", VK_UP, 0, {}},
                      KeyCase{"Enter", VK_RETURN, 0, {}}, KeyCase{"End", VK_END, 0, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// One wheel turn: delta is the raw wheel count, WHEEL_DELTA per notch, positive when turned away
// from the user.
struct WheelCase {
  const char* name;
  int delta;
  std::uint32_t held;
  CursorStep step;
  friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }
};

class CursorWheel : public ::testing::TestWithParam<WheelCase> {};

// Each notch is worth 10 minutes, or 60 with Shift, signed against the delta. So -3 × WHEEL_DELTA
// is three notches toward, giving +30, and two notches away with Shift give -120. Half a notch
// gives the empty step rather than a rounded one.
TEST_P(CursorWheel, NotchesAwayGoBackNotchesTowardGoOn) {
  EXPECT_EQ(CursorStepForWheel(GetParam().delta, GetParam().held), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, CursorWheel,
    ::testing::Values(WheelCase{"OneAway", WHEEL_DELTA, 0, {Kind::kBy, -10}},
                      WheelCase{"OneToward", -WHEEL_DELTA, 0, {Kind::kBy, 10}},
                      WheelCase{"ThreeToward", -3 * WHEEL_DELTA, 0, {Kind::kBy, 30}},
                      WheelCase{"ShiftTwoAway", 2 * WHEEL_DELTA, MK_SHIFT, {Kind::kBy, -120}},
                      WheelCase{"LessThanANotch", WHEEL_DELTA / 2, 0, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
