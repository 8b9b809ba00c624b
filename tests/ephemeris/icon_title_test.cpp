// The icon-title template: every code, the countdown, list mode, markers, the
// 60-character limit and templates of any shape.
#include "ephemeris/icon_title.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "allocation_counter.h"
#include "ephemeris/central_meridian.h"
#include "moons/moon_positions.h"
#include "observing/observing_night.h"
#include "platform/windows/window.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "support/time_zone_guard.h"
#include "support/virtual_clock_guard.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

// A clock read on Saturday 1994-07-16 and a day with transits at 06:58 and
// 16:54; each case then sets the clock's hour and minute.
class IconTitleTest : public ::testing::Test {
 protected:
  // Tests drive the icon-title expansion through Expand: the pattern goes into Settings.IconTitle,
  // ApplyIconTitle takes it up, the clock's hour and minute are set, and BuildIconTitle writes
  // WindowTitle, which is read back. SetUp fixes every input the codes read: no observing site, no
  // window, a transit table of minutes since midnight ended by -1, the GRS longitude, the spot
  // angle and four moon angles. Cases cover countdowns, times, lists, angles and dates, then the
  // 60-character limit, past which the title becomes ~N, then random templates. ApplyIconTitle
  // must follow each change of the setting, since BuildIconTitle works from what it last took up.
  void SetUp() override {
    ResetSettingsRecord();
    ResetObservingNight();  // no site: the observable countdown is ~N's
    ReadLocalClock();
    MainWindow = kNoWindow;
    // 418 and 1014 are 6 * 60 + 58 and 16 * 60 + 54, the 06:58 and 16:54 transits; -1 fills the
    // unused slots.
    TransitTable = {418, 1014, -1, -1};
    Settings.GRSLongitude = 35;
    // With L 35 the from-the-spot codes show 327.2468 - 35 = 292.2468.
    SpotAngle = 327.2468;
    MoonPositions[0].OrbitAngle = 123.456;
    MoonPositions[1].OrbitAngle = 45.678;
    MoonPositions[2].OrbitAngle = 7.891234;
    // 359.96 rounds up to 360 and 360.0, not back to 0.
    MoonPositions[3].OrbitAngle = 359.96;
  }
  void TearDown() override {
    ResetSettingsRecord();
    ResetTransitTable();
  }

  // Returns a copy of the title, so each case compares its own text rather than the shared buffer.
  static std::string Expand(const std::string& pattern, int hour, int minute) {
    Settings.IconTitle.Assign(pattern);
    ApplyIconTitle();
    LocalClock.clockHour = static_cast<std::uint8_t>(hour);
    LocalClock.clockMinute = static_cast<std::uint8_t>(minute);
    BuildIconTitle();
    return WindowTitle.String();
  }

  // Members are built before SetUp runs, so ReadLocalClock there already reads the virtual
  // Saturday in UTC.
  TimeZoneGuard zone_{"UTC0"};
  VirtualClockGuard clock_{LocalMoment(1994, 7, 16, 12, 0, 0)};
};

struct Case {
  const char* name;
  const char* pattern;
  int hour, minute;
  const char* title;
};

// The stream after each check names the case, pattern and time when it fails.
void ExpectCases(const Case* cases, std::size_t count,
                 std::string (*expand)(const std::string&, int, int)) {
  for (std::size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(expand(c.pattern, c.hour, c.minute), c.title)
        << c.name << ": \"" << c.pattern << "\" at " << c.hour << ":" << c.minute;
  }
}

TEST_F(IconTitleTest, LongCountdownThroughTheDay) {
  // The next transit is named while it is under 527 minutes away or none has passed yet; at 8:07
  // the 16:54 transit is 527 minutes off, so the 06:58 one, 69 minutes back, is named instead. A
  // count of 1 is singular, and whole hours drop the minutes.
  static const Case cases[] = {
      {"before the first transit", "~N", 5, 0, "Next Transit in 1 hour, 58 min"},
      {"at the transit", "~N", 6, 58, "GRS Meridian Crossing"},
      {"one minute after", "~N", 6, 59, "Last Transit: 1 minute ago"},
      {"two minutes after", "~N", 7, 0, "Last Transit: 2 minutes ago"},
      {"last minute of the 527-minute rule", "~N", 8, 7, "Last Transit: 1 hour, 9 min ago"},
      {"next transit within 526 minutes", "~N", 8, 8, "Next Transit in 8 hours, 46 min"},
      {"one minute before", "~N", 16, 53, "Next Transit in 1 minute"},
      {"after the last transit", "~N", 17, 0, "Last Transit: 6 minutes ago"},
      {"end of the day", "~N", 23, 59, "Last Transit: 7 hours, 5 min ago"},
      {"whole hours", "~N", 4, 58, "Next Transit in 2 hours"},
      {"one hour exactly", "~N", 5, 58, "Next Transit in 1 hour"},
      {"midnight", "~N", 0, 0, "Next Transit in 6 hours, 58 min"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, ShortCountdownTomorrowAndTimes) {
  // ~n gives h:mm, with ago after a past transit; ~T says Tomorrow once the day's transits are
  // over and otherwise selects the next one. Without a selecting code ~1 and ~2 show the clock's
  // own time, a marker follows a 24-hour time only for a selected transit, and with no transit to
  // come the time is empty.
  static const Case cases[] = {
      {"short countdown", "~n", 5, 0, "1:58"},
      {"short countdown after", "~n", 17, 0, "0:06 ago"},
      {"short countdown at the transit", "~n", 6, 58, "0:00"},
      {"short countdown keeps the prefix", "In ~n", 5, 0, "In 1:58"},
      {"tomorrow code, transit to come", "~T~1~a", 5, 0, "6:58am"},
      {"tomorrow code, day over", "~T~1~a", 17, 0, "Tomorrow"},
      {"lower-case tomorrow code", "~t", 17, 0, "Tomorrow"},
      {"tomorrow code selects the next transit", "~T~2", 10, 0, "16:54"},
      {"clock time 12-hour", "~1~a", 16, 0, "4:00pm"},
      {"clock time 24-hour has no marker", "~2~a", 16, 0, "16:00"},
      {"midnight hour", "~1", 0, 30, "12:30"},
      {"midnight hour marker", "~1~p", 0, 30, "12:30a"},
      {"noon", "~1~P", 12, 0, "12:00P"},
      {"morning", "~1~A", 9, 5, "9:05AM"},
      {"24-hour morning", "~2", 9, 5, "09:05"},
      {"selected transit in 24-hour form keeps the marker", "~n ~2~a", 5, 0, "1:58 06:58am"},
      {"countdown then time", "~N ~1~a", 5, 0, "Next Transit in 1 hour, 58 min 6:58am"},
      {"no later transit, no time", "~N ~1", 17, 0, "Last Transit: 6 minutes ago "},
      {"crossing has no marker", "~N~a", 6, 58, "GRS Meridian Crossing"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, ListMode) {
  // ~L lists every transit of the day, each with the marker style set before it; a marker code
  // after the list writes its letter once more after the last time. After ~N the list starts at
  // the countdown's transit, and after Tomorrow it is empty.
  static const Case cases[] = {
      {"12-hour list", "~L~1", 12, 0, "6:58am, 4:54pm"},
      {"24-hour list", "~L~2", 12, 0, "06:58, 16:54"},
      {"style before the list", "~L~A~1", 12, 0, "6:58AM, 4:54PM"},
      {"lower-case list code", "~l~P~1", 12, 0, "6:58A, 4:54P"},
      {"marker after the list", "~L~1~p", 12, 0, "6:58am, 4:54pmp"},
      // A list after a countdown starts with the countdown's transit.
      {"list after countdown", "~N ~L~1", 5, 0, "Next Transit in 1 hour, 58 min 6:58am, 4:54pm"},
      {"list after countdown, later", "~N ~L~2", 10, 0, "Next Transit in 6 hours, 54 min 16:54pm"},
      {"list after tomorrow", "~T~L~1", 17, 0, "Tomorrow"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, PrefixReplacedAndSuffixKept) {
  // The countdown replaces everything before its code, the crossing words included, while text
  // after it stays.
  static const Case cases[] = {
      {"prefix replaced", "Spot: ~N", 5, 0, "Next Transit in 1 hour, 58 min"},
      {"suffix kept", "~N!", 5, 0, "Next Transit in 1 hour, 58 min!"},
      {"prefix replaced by the crossing", "GRS ~N now", 6, 58, "GRS Meridian Crossing now"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, AnglesAndDates) {
  // SpotAngle 327.2468, L 35; moons 123.456, 45.678, 7.891234, 359.96.
  static const Case cases[] = {
      {"spot angle", "~g", 12, 0, "327\xB0"},
      {"spot angle, four digits", "~G", 12, 0, "327.2\xB0"},
      {"from the spot", "~c", 12, 0, "292\xB0"},
      {"from the spot, four digits", "~C", 12, 0, "292.2\xB0"},
      {"moons", "~s1 ~s2 ~s3 ~s4", 12, 0, "123\xB0 46\xB0 8\xB0 360\xB0"},
      {"moons, four digits", "~S1 ~S2 ~S3 ~S4", 12, 0,
       "123.5\xB0 45.68\xB0 7.891\xB0 360.0\xB0"},
      {"weekday and date", "~W, ~M ~D~o", 12, 0, "Saturday, July 16th"},
      {"short date codes", "~w ~m ~d~o ~h/~y ~Y", 12, 0, "Sat Jul 16th 7/94 1994"},
      {"capital ordinal code", "~W, ~M ~D~O", 12, 0, "Saturday, July 16th"},
      {"both ordinal codes", "~d~O ~D~o", 12, 0, "16th 16th"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, FourSignificantDigitsBySize) {
  struct Row {
    double angle;
    const char* four;
    const char* whole;
  };
  // Decimals follow the size: one from 100 up, two from 10 up, three below 10, negatives included,
  // so -150.1234 keeps three; 99.994 stays 99.99 while the whole form rounds it to 100.
  static const Row rows[] = {
      {100.04, "100.0\xB0", "100\xB0"}, {99.994, "99.99\xB0", "100\xB0"},
      {10.0, "10.00\xB0", "10\xB0"},    {9.9994, "9.999\xB0", "10\xB0"},
      {0.0, "0.000\xB0", "0\xB0"},      {-0.25, "-0.250\xB0", "-0\xB0"},
      {-150.1234, "-150.123\xB0", "-150\xB0"},
  };
  for (const Row& r : rows) {
    SpotAngle = r.angle;
    EXPECT_EQ(Expand("~G", 12, 0), r.four) << r.angle;
    EXPECT_EQ(Expand("~g", 12, 0), r.whole) << r.angle;
  }
  // SpotAngle less L is not reduced.
  SpotAngle = 5.123456;
  // 5.123456 - 35 = -29.876544: three decimals as a value below 10, and -30 as a whole number.
  EXPECT_EQ(Expand("~C", 12, 0), "-29.877\xB0");
  EXPECT_EQ(Expand("~c", 12, 0), "-30\xB0");
}

TEST_F(IconTitleTest, OtherCharactersAfterATildeVanish) {
  // A tilde always takes the next character with it, so unknown codes and a doubled tilde vanish
  // whole; ~s and ~S also take one following digit, in range or not, and leave any other character
  // as text.
  static const Case cases[] = {
      {"unknown codes", "a~xb~Bc~0d~3e~9f~zg~,h~ i~vj~Fk", 12, 0, "abcdefghijk"},
      {"doubled tilde", "a~~b", 12, 0, "ab"},
      {"trailing tilde", "abc~", 12, 0, "abc"},
      {"lone tilde", "~", 12, 0, ""},
      {"moon digit outside 1..4 is consumed", "~s5x~S0y", 12, 0, "xy"},
      {"moon code without a digit keeps the character", "~sx~S,", 12, 0, "x,"},
      {"moon code at the end", "a~s", 12, 0, "a"},
      {"moon code at the end, four digits", "a~S", 12, 0, "a"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, SixtyCharactersAtMost) {
  // Seven weekday names make 56 characters and fit; an eighth makes 64, past 60, and the whole
  // title becomes ~N.
  EXPECT_EQ(Expand("~W~W~W~W~W~W~W", 12, 0),
            "SaturdaySaturdaySaturdaySaturdaySaturdaySaturdaySaturday");
  EXPECT_EQ(Expand("~W~W~W~W~W~W~W~W", 12, 0), "~N");
  // 1994 plus 56 x is exactly 60 characters; one more x passes the limit.
  EXPECT_EQ(Expand("~Y" + std::string(56, 'x'), 12, 0), "1994" + std::string(56, 'x'));
  EXPECT_EQ(Expand("~Y" + std::string(57, 'x'), 12, 0), "~N");
  // Far beyond any working text: still "~N".
  std::string names;
  // 29 codes expand to 232 characters, far beyond 60.
  for (int i = 0; i < 29; ++i) names += "~W";
  EXPECT_EQ(Expand(names, 12, 0), "~N");
  // The countdown replaces whatever came before it, however long that was.
  names.resize(27 * 2);
  // 27 weekday names, 216 characters, come before ~N and are replaced, so the limit is judged on
  // the final text, not on what was built along the way.
  EXPECT_EQ(Expand(names + "~N", 5, 0), "Next Transit in 1 hour, 58 min");
}

// Without a known site the observable countdown has nothing to observe
// from: it writes the countdown of ~N, replacing what came before it.
TEST_F(IconTitleTest, ObservableCountdownWithoutASiteIsTheCountdown) {
  static const Case cases[] = {
      {"before the first transit", "~V", 5, 0, "Next Transit in 1 hour, 58 min"},
      {"at the transit", "~V", 6, 58, "GRS Meridian Crossing"},
      {"after the last transit", "~V", 17, 0, "Last Transit: 6 minutes ago"},
      {"prefix replaced, suffix kept", "GRS ~V!", 5, 0, "Next Transit in 1 hour, 58 min!"},
      {"selects the transit for a time", "~V at ~1~a", 5, 0, "Next Transit in 1 hour, 58 min at 6:58am"},
      {"lower-case v is no code", "a~vb", 5, 0, "ab"},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, FixedTitleIsLeftAlone) {
  WindowTitle.Assign("Jupiter");
  Settings.IconTitle.Assign("Jupiter");
  ApplyIconTitle();
  // Apply took Jupiter as a title with no codes, so the build leaves WindowTitle alone although
  // the setting now holds a code.
  Settings.IconTitle.Assign("~N");  // not a template until ApplyIconTitle says so
  BuildIconTitle();
  EXPECT_EQ(WindowTitle, "Jupiter");
}

TEST_F(IconTitleTest, EmptyTableCountsNothing) {
  // With an empty table the countdown writes nothing and keeps its prefix instead of replacing it,
  // and ~T still says Tomorrow.
  ResetTransitTable();
  static const Case cases[] = {
      {"countdown", "~N", 12, 0, ""},
      {"countdown keeps the prefix", "GRS: ~N~1", 12, 0, "GRS: "},
      {"short countdown", "~n~2", 12, 0, ""},
      {"tomorrow", "~T~1", 12, 0, "Tomorrow"},
      {"list", "~L~1", 12, 0, ""},
  };
  ExpectCases(cases, std::size(cases), Expand);
}

TEST_F(IconTitleTest, ExpansionAllocatesNothing) {
  Settings.IconTitle.Assign("~N ~L~1 ~G ~S2 ~W ~M ~D~o ~Y");
  ApplyIconTitle();
  LocalClock.clockHour = 5;
  LocalClock.clockMinute = 0;
  // Only BuildIconTitle is counted; the pattern was taken up by ApplyIconTitle beforehand.
  const std::size_t before = AllocationCount();
  BuildIconTitle();
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(WindowTitle, "~N");  // far longer than a title
}

TEST_F(IconTitleTest, WindowIsToldOnlyOfAChangedTitle) {
  ResetWindowLayer();
  WindowClass windowClass;
  windowClass.className = "IconTitleTest";
  // A procedure answering every message with 0 is enough for a window whose text is only read
  // back.
  windowClass.procedure = [](WindowHandle, std::uint32_t, MessageParam,
                             MessageLong) -> MessageResult { return 0; };
  ASSERT_TRUE(RegisterClass(windowClass));
  MainWindow = CreateWindow("IconTitleTest", "", WS_OVERLAPPED, 0, 0, 36, 36, kNoWindow,
                            kNoInstance);
  ASSERT_NE(MainWindow, kNoWindow);

  Expand("~N", 5, 0);
  EXPECT_EQ(WindowText(MainWindow), "Next Transit in 1 hour, 58 min");
  // The same title again: the window is not told, so its text stays.
  SetWindowText(MainWindow, "untouched");
  Expand("~N", 5, 0);
  EXPECT_EQ(WindowText(MainWindow), "untouched");
  // One minute later the countdown text differs, so the window is told again.
  Expand("~N", 5, 1);
  EXPECT_EQ(WindowText(MainWindow), "Next Transit in 1 hour, 57 min");

  // MainWindow goes back to kNoWindow, as SetUp leaves it, before the window layer is reset.
  MainWindow = kNoWindow;
  ResetWindowLayer();
}

// Whether a character appended to the pattern would be read as plain text
// (and not as the second character of a code or as a moon selector).
bool EndsOutsideACode(const std::string& pattern) {
  // Walks the pattern as the expansion reads it: a tilde takes one code character, and ~s or ~S
  // one more when it is a digit.
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '~') {
      ++i;
      continue;
    }
    // A trailing tilde would take the appended character as its code.
    if (i + 1 >= pattern.size()) return false;
    const char code = pattern[i + 1];
    i += 2;
    // ~s or ~S at the very end counts as inside a code, so no marker is appended after it.
    if ((code == 's' || code == 'S') && i >= pattern.size()) return false;
    if ((code == 's' || code == 'S') && pattern[i] >= '0' && pattern[i] <= '9') ++i;
  }
  return true;
}

TEST_F(IconTitleTest, AnyTemplateGivesAWholeTitleOrTildeN) {
  // Eight tildes make codes frequent; the rest covers the code letters, digits for moon selectors
  // and a few plain characters.
  static const std::string alphabet =
      "~~~~~~~~NnTt12LlAPapgGcCsSDdOohmMwWyYV01234569 xB,\xB0";
  // A fixed seed gives every run of the test the same 20000 patterns.
  std::mt19937 random(20240716);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Besides the usual tables these hold unsorted entries, times outside 0..1439 and the extreme
  // 32-bit values.
  const std::array<std::array<std::int32_t, 4>, 6> tables = {{
      {-1, -1, -1, -1},
      {418, 1014, -1, -1},
      {191, 787, 1382, -1},
      {1439, 0, 700, 5},
      {INT32_MAX, -7, 100000, INT32_MIN},
      {0, 1, 2, 3},
  }};
  int longTitles = 0;
  for (int run = 0; run < 20000; ++run) {
    std::string pattern;
    // At most 58 characters plus the marker keep the pattern itself under 60, so long titles come
    // only from codes that expand.
    const int length = pick(0, 58);
    for (int i = 0; i < length; ++i) {
      pattern += alphabet[static_cast<std::size_t>(pick(0, int(alphabet.size()) - 1))];
    }
    const bool marked = EndsOutsideACode(pattern);
    if (marked) pattern += '|';  // a title cut short would lose it
    TransitTable = tables[static_cast<std::size_t>(pick(0, int(tables.size()) - 1))];
    // In a quarter of runs the spot angle reaches 2e9 in size and the GRS longitude half the int32
    // range, and half the runs give a moon angle of 1e15, so number formatting meets extreme
    // values.
    SpotAngle = pick(0, 3) == 0 ? pick(-2000000, 2000000) * 1000.0 : pick(0, 36000) / 100.0;
    Settings.GRSLongitude = pick(0, 3) == 0 ? pick(INT32_MIN / 2, INT32_MAX / 2) : 35;
    MoonPositions[1].OrbitAngle = pick(0, 1) ? 1e15 : 12.5;

    const std::string title = Expand(pattern, pick(0, 23), pick(0, 59));
    // Whatever the inputs, the title stays within 60 characters, and unless it is ~N it ends with
    // the marker, so nothing was cut off midway.
    ASSERT_LE(title.size(), 60u) << pattern;
    if (title == "~N") {
      ++longTitles;
    } else if (marked) {
      ASSERT_EQ(title.back(), '|') << pattern << " gave " << title;
    }
  }
  EXPECT_GT(longTitles, 0);  // the limit was reached in some runs
}

}  // namespace
