// The icon in the desktop's panel (ShowInPanel): the program asks for it at
// start and when the user turns it on, and says once why no panel shows it.
// The panel's answers are played by the test as the desktop backend reports
// them.
#include <string>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "platform/headless/headless_driver.h"
#include "resources/dialog_templates.h"
#include "shell/shell_fixture.h"

namespace {

std::int64_t SaturdayNoon() { return LocalMoment(1994, 7, 16, 12); }

// The reasons the backend reports: each is sent as the answer's text and is expected back word for
// word in what the user is told.
constexpr const char* kNoWatcher =
    "no panel shows status items (nothing owns org.kde.StatusNotifierWatcher on the session bus)";
constexpr const char* kWatcherLeft = "the panel's status area (org.kde.StatusNotifierWatcher) left the bus";

// The panel's answer about the program's window, `afterMs` from the start.
void PanelAnswers(HeadlessDevice& device, std::int64_t afterMs, PanelPresence presence, const std::string& why = "") {
  // The presence travels in wParam and the reason in text. Plans run before RunQuorvale, so the
  // monotonic reading here is the start, and afterMs counts from it.
  HeadlessAction action;
  action.event.kind = DeviceEventKind::kPanelAnswer;
  action.event.wParam = static_cast<MessageParam>(presence);
  action.event.text = why;
  device.ScheduleAt(ReadMonotonicMilliseconds() + afterMs, action);
}

// No panel state at all: the program had shown nothing yet.
constexpr auto kNothingShown = static_cast<PanelPresence>(99);

class ShowInPanelScenario : public ShellScenario {
 protected:
  // The window's panel state when the program had settled at `afterMs`.
  PanelPresence PanelAt(std::int64_t afterMs) const {
    // Milliseconds become whole calendar seconds past noon; for example, 90,000 ms gives
    // SaturdayNoon() + 90. MomentAt takes the latest moment not after that, and kNothingShown
    // stands in when there is none.
    const Moment* settled = MomentAt(SaturdayNoon() + afterMs / 1000);
    return settled != nullptr ? settled->panel : kNothingShown;
  }
};

TEST_F(ShowInPanelScenario, TheWindowIsMeantForThePanelOnlyWithTheSetting) {
  // Explicitly off, absent, and on. Only the explicit on expects kWaiting, so an absent key must
  // act as off.
  for (const char* setting : {"ShowInPanel=0\n", "", "ShowInPanel=1\n"}) {
    SCOPED_TRACE(setting);
    WriteSettingsFile(CurrentSettings(setting));
    // Each pass rewrites the file and Start resets every record, so passes do not leak into one
    // another.
    Start(SaturdayNoon(), [](HeadlessDevice& d) { EndSession(d, kMinute); });
    const PanelPresence expected =
        std::string(setting) == "ShowInPanel=1\n" ? PanelPresence::kWaiting : PanelPresence::kNotAsked;
    EXPECT_EQ(PanelAt(0), expected);
  }
}

// What the panel answered during a run, and what the user heard of it.
struct AnswerCase {
  const char* name;
  const char* settings;
  // The answers are scheduled one a minute from 30 seconds in.
  std::vector<std::pair<PanelPresence, std::string>> answers;  // one a minute
  std::string standardError;
};

// SaidOncePerRun shows that a second kNoPanel after kShown prints nothing more.
// APanelThatGoesAwayIsSaidToo shows that a loss after showing is still reported.
// NotAskedHearsNothing shows that answers are ignored when the setting is off.
const AnswerCase kAnswerCases[] = {
    {"ShownSaysNothing", "ShowInPanel=1\n", {{PanelPresence::kShown, ""}}, ""},
    {"NoPanelAtStartIsOneLine",
     "ShowInPanel=1\n",
     {{PanelPresence::kNoPanel, kNoWatcher}},
     std::string("quorvale: the icon stays on the desktop: ") + kNoWatcher + "\n"},
    {"SaidOncePerRun",
     "ShowInPanel=1\n",
     {{PanelPresence::kNoPanel, kNoWatcher}, {PanelPresence::kShown, ""}, {PanelPresence::kNoPanel, kWatcherLeft}},
     std::string("quorvale: the icon stays on the desktop: ") + kNoWatcher + "\n"},
    {"APanelThatGoesAwayIsSaidToo",
     "ShowInPanel=1\n",
     {{PanelPresence::kShown, ""}, {PanelPresence::kNoPanel, kWatcherLeft}},
     std::string("quorvale: the icon stays on the desktop: ") + kWatcherLeft + "\n"},
    {"NotAskedHearsNothing", "ShowInPanel=0\n", {{PanelPresence::kNoPanel, kNoWatcher}}, ""},
};

class PanelAnswer : public ShowInPanelScenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PanelAnswer, IsSaidOnStandardErrorAtMostOnce) {
  const AnswerCase& c = GetParam();
  WriteSettingsFile(CurrentSettings(c.settings));
  ::testing::internal::CaptureStderr();
  Start(SaturdayNoon(), [&c](HeadlessDevice& d) {
    // With three answers they come at 30, 90 and 150 seconds, and the session ends at 210 seconds.
    std::int64_t at = 30 * kSecond;
    for (const auto& [presence, why] : c.answers) {
      PanelAnswers(d, at, presence, why);
      at += kMinute;
    }
    EndSession(d, at);
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.standardError);
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  // With the setting off, no answer changes the state from kNotAsked; otherwise the last answer
  // decides it.
  const PanelPresence last = c.settings == std::string("ShowInPanel=0\n") ? PanelPresence::kNotAsked
                                                                           : c.answers.back().first;
  // Checks the second of the last answer; with three answers that is 30 s + 2 min = 150 s.
  EXPECT_EQ(PanelAt(30 * kSecond + static_cast<std::int64_t>(c.answers.size() - 1) * kMinute), last);
}

INSTANTIATE_TEST_SUITE_P(Answers, PanelAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The setting starts absent, so the click turns it on. The answer comes one second after the
// dialog.
TEST_F(ShowInPanelScenario, TurnedOnInTheDialogAPanelThatCannotShowItIsExplainedInAMessageBox) {
  WriteSettingsFile(CurrentSettings());
  ::testing::internal::CaptureStderr();
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    // Registered before the menu entry, so the dialog finds its script when it opens.
    ScriptDialog(d, "ObservingSite", {Click(kIdShowInPanel), PressEnter()});
    ChooseMenuEntry(d, kMinute, "Observing &Site...");
    PanelAnswers(d, kMinute + kSecond, PanelPresence::kNoPanel, kNoWatcher);
    EndSession(d, 3 * kMinute);
  });
  // Turned on from the dialog, the reason goes to a message box, not to standard error.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const auto boxes = Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Quorvale");
  EXPECT_EQ(boxes[0].text, std::string("Quorvale cannot show itself in the panel:\r") + kNoWatcher +
                               ".\r\rIts icon stays on the desktop; it moves into the panel\rby itself when a panel "
                               "that shows status items starts.");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(PanelAt(2 * kMinute), PanelPresence::kNoPanel);
  // The setting is saved as on even though no panel could show the icon.
  EXPECT_NE(FileText().find("\nShowInPanel=1\n"), std::string::npos) << FileText();
}

TEST_F(ShowInPanelScenario, TurnedOffInTheDialogTheIconLeavesThePanel) {
  WriteSettingsFile(CurrentSettings("ShowInPanel=1\n"));
  ::testing::internal::CaptureStderr();
  Start(SaturdayNoon(), [](HeadlessDevice& d) {
    PanelAnswers(d, 30 * kSecond, PanelPresence::kShown);
    ScriptDialog(d, "ObservingSite", {Click(kIdShowInPanel), PressEnter()});
    ChooseMenuEntry(d, kMinute, "Observing &Site...");
    // An answer that was on its way when the user turned it off.
    PanelAnswers(d, kMinute + kSecond, PanelPresence::kNoPanel, kWatcherLeft);
    EndSession(d, 3 * kMinute);
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  // At 45 seconds, after the kShown answer but before the dialog at one minute.
  EXPECT_EQ(PanelAt(45 * kSecond), PanelPresence::kShown);
  EXPECT_EQ(PanelAt(2 * kMinute), PanelPresence::kNotAsked);
  EXPECT_NE(FileText().find("\nShowInPanel=0\n"), std::string::npos) << FileText();
}

}  // namespace
