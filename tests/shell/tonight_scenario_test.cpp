// The Tonight window as a user meets it: chosen from the icon's menu, its
// cursor moved by keys, closed by Escape, and the program goes on (its
// icon, its timer, its end when the session ends).
#include <algorithm>
#include <string>
#include <vector>

#include "shell/shell_fixture.h"
#include "tonight_view/tonight_window.h"

namespace {

const char* const kNewYork = "TimeZoneSelection=25\nSiteLatitude=40.71\nSiteLongitude=-74.01\nSiteName=Home\n";

class TonightScenario : public ShellScenario {
 protected:
  // The cursor's line of each page the Tonight window presented, in order.
  std::vector<std::string> CursorLines() {
    std::vector<std::string> lines;
    for (const PresentedFrame& frame : Device().Frames()) {
      if (frame.window == MainWindow) continue;
      for (const TextRun& run : frame.pixels.TextRuns()) {
        if (run.text.rfind("Cursor ", 0) == 0 && (lines.empty() || lines.back() != run.text.substr(0, 18))) {
          lines.push_back(run.text.substr(0, 18));
        }
      }
    }
    return lines;
  }
};

TEST_F(TonightScenario, ChosenFromTheMenuMovedByKeysClosedByEscapeAndTheProgramGoesOn) {
  keepFrames_ = true;
  WriteSettingsFile(CurrentSettings(kNewYork));
  const std::int64_t start = LocalMoment(2026, 12, 13, 23, 9, 30);
  const int code = Start(start, [](HeadlessDevice& d) {
    ChooseMenuEntry(d, kMinute, "T&onight");
    PressKey(d, 2 * kMinute, VK_RIGHT);
    PressKey(d, 3 * kMinute, VK_RIGHT, MK_SHIFT);
    PressKey(d, 4 * kMinute, VK_HOME);
    PressKey(d, 5 * kMinute, VK_ESCAPE);
    EndSession(d, 20 * kMinute);
  });
  EXPECT_EQ(code, 0);
  // Opened at 23:10:30 it follows the clock to 23:11; the keys come half a
  // minute past each minute; back at now it follows the clock again.
  EXPECT_EQ(CursorLines(), (std::vector<std::string>{"Cursor 23:10 local", "Cursor 23:11 local", "Cursor 23:21 local",
                                                     "Cursor 00:21 local", "Cursor 23:13 local", "Cursor 23:14 local"}));
  // Closed at 23:14:30, the window is gone and the icon carries on.
  EXPECT_EQ(TonightWindow, kNoWindow);
  const Moment* later = MomentAt(start + 15 * 60);
  ASSERT_NE(later, nullptr);
  EXPECT_GE(later->calendarSeconds, start + 6 * 60);
  EXPECT_TRUE(later->iconic);
  EXPECT_TRUE(later->timer);
  const std::vector<SeenItem> titles = Seen(SeenKind::kTitle);
  EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const SeenItem& t) { return t.text == "Tonight"; }));
}

TEST_F(TonightScenario, TheEndOfTheSessionClosesAnOpenWindowWithTheProgram) {
  WriteSettingsFile(CurrentSettings(kNewYork));
  const int code = Start(LocalMoment(2026, 12, 13, 23, 9, 30), [](HeadlessDevice& d) {
    ChooseMenuEntry(d, kMinute, "T&onight");
    EndSession(d, 3 * kMinute);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TonightWindow, kNoWindow);
  EXPECT_EQ(TonightSceneShown(), nullptr);
}

}  // namespace
