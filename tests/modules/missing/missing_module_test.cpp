// Features whose module is missing say so, and the program goes on: this
// program links the features' loaders, as the program does, and no module
// lies beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "notify/desktop_notifier.h"
#include "nova/nova.h"
#include "panel/panel_item.h"
#include "platform/files/program_folder.h"
#include "platform/headless/terminal_view.h"
#include "platform/modules/feature_module.h"
#include "platform/headless/headless_driver.h"
#include "terminal_screen/terminal_screen.h"
#include "tonight_picture/tonight_picture.h"
#include "tonight_view/tonight_painter.h"
#include "tonight_view/tonight_window.h"

namespace {

// Builds the reason a feature gives when its module file is in neither folder searched: the
// program's own folder, then the installed module folder derived from it. For example,
// Missing("quorvale-notify.so") gives "quorvale-notify.so is neither in <program folder> nor in
// <installed folder>".
std::string Missing(const char* file) {
  const std::string folder = ProgramFolder().string();
  return std::string(file) + " is neither in " + folder + " nor in " + InstalledModuleFolder(folder).string();
}

TEST(MissingModule, TheTerminalsHelpSaysThatItsReaderIsMissing) {
  TerminalView view;
  // The help view reports the failure twice: ShowHelp returns false and HelpShown stays false. Its
  // message puts "Help: no HTML reader: " before the module's reason.
  EXPECT_FALSE(view.ShowHelp(QUORVALE_HELP_DOCUMENT));
  EXPECT_FALSE(view.HelpShown());
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(view.Message(), "Help: no HTML reader: quorvale-html.so is neither in " + folder + " nor in " +
                                InstalledModuleFolder(folder).string());
}

TEST(MissingModule, TheTerminalScreenIsNoneAndSaysWhy) {
  // Without the module, opening gives null instead of failing. The reason is kept and
  // TerminalScreenProblem returns it afterwards.
  EXPECT_EQ(OpenTerminalScreen(), nullptr);
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(TerminalScreenProblem(), "quorvale-terminal-screen.so is neither in " + folder + " nor in " +
                                         InstalledModuleFolder(folder).string());
}

TEST(MissingModule, TheSkyIsUnknownAndSaysWhy) {
  // Without the module, the sky functions answer NaN rather than a number. That holds for each
  // kind of result checked here: a sidereal time, a right ascension and a declination.
  EXPECT_TRUE(std::isnan(NovaMeanSiderealTime(2451545.0)));
  EXPECT_TRUE(std::isnan(NovaJupiterEquatorial(2451545.0).rightAscension));
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(NovaProblem(), "quorvale-nova.so is neither in " + folder + " nor in " + InstalledModuleFolder(folder).string());
  ReleaseModulesAtRest();  // tried again after a rest, and missing still
  EXPECT_TRUE(std::isnan(NovaSunEquatorial(2451545.0).declination));
}

TEST(MissingModule, TheNotifierSaysWhyOnceAskedAndNothingWaits) {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  // Points the session bus variable somewhere else for this test. The old value is saved first,
  // and at the end it is put back, or the variable is unset if there was none.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  EXPECT_FALSE(PostDesktopNotification("Transit", "at 21:04"));
  // The problem is set once a notification has been asked for, so it is read only after
  // PostDesktopNotification.
  EXPECT_EQ(DesktopNotifierProblem(), Missing("quorvale-notify.so"));
  // Nothing was posted, so a wait with a zero limit finds nothing pending and returns true.
  EXPECT_TRUE(WaitForDesktopNotifications(0));
  StopDesktopNotifier();
  if (saved) {
    setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

// Records every PanelHostChanged call in order, so the test can count the answers and check each
// reason. The other callbacks do nothing.
class PanelAnswers final : public PanelItemOwner {
 public:
  void PanelHostChanged(PanelHostState state, const std::string& reason) override {
    answers.push_back({state, reason});
  }
  void PanelActivated() override {}
  void PanelCommandChosen(std::uint32_t) override {}

  std::vector<std::pair<PanelHostState, std::string>> answers;
};

TEST(MissingModule, ThePanelItemIsShownByNoPanelAndSaysWhyOnce) {
  PanelAnswers owner;
  const std::unique_ptr<PanelItem> item = CreatePanelItem(owner, "quorvale", "Quorvale");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->State(), PanelHostState::kNoPanel);
  item->SetTitle("Next Transit in 1 hour");
  EXPECT_EQ(item->Wait().timeoutMs, 0);  // the answer comes from the next Dispatch
  EXPECT_TRUE(owner.answers.empty());
  // This first Dispatch delivers the one kNoPanel answer carrying the missing module's reason.
  item->Dispatch();
  ASSERT_EQ(owner.answers.size(), 1u);
  EXPECT_EQ(owner.answers[0].first, PanelHostState::kNoPanel);
  EXPECT_EQ(owner.answers[0].second, Missing("quorvale-panel.so"));
  // After that answer, Wait gives a timeout of -1 and no descriptors. A second Dispatch must not
  // repeat the answer.
  EXPECT_EQ(item->Wait().timeoutMs, -1);
  EXPECT_TRUE(item->Wait().descriptors.empty());
  item->Dispatch();
  EXPECT_EQ(owner.answers.size(), 1u);
}

TEST(MissingModule, TheTonightWindowSaysItCannotBeDrawnAndDoesNotOpen) {
  HeadlessSession session;
  // Recording kSeen makes the headless device keep its message boxes and beeps, so Seen can read
  // them back.
  session.Device().Record(HeadlessRecording::kSeen);
  // The painter is installed only around OpenTonightWindow and cleared right after, so it is not
  // left set.
  SetTonightPainter(PaintTonightPicture, TonightPictureProblem);
  OpenTonightWindow(kNoInstance);
  SetTonightPainter(nullptr);
  EXPECT_EQ(TonightWindow, kNoWindow);
  const std::vector<SeenItem> boxes = session.Device().Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  // "\r" separates the heading from the reason, and the text ends with a period.
  EXPECT_EQ(boxes[0].text, "Quorvale cannot draw the Tonight window:\r" + Missing("quorvale-tonight-picture.so") + ".");
  EXPECT_EQ(boxes[0].caption, "Quorvale");
  EXPECT_EQ(session.Device().Seen(SeenKind::kBeep).size(), 1u);
}

}  // namespace
