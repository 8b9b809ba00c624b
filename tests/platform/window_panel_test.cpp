// A window in the desktop's panel: what the layer keeps of the program's wish
// and of the device's answers, and what the window hears of them.
#include "platform/windows/window_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/device.h"
#include "platform/windows/message_loop.h"
#include "layer_fixture.h"

namespace {

class WindowPanel : public LayerTest {
 protected:
  // The device's answer, reported now; the loop takes it at the next look.
  void Answer(WindowHandle window, PanelPresence presence, const std::string& why = "") {
    HeadlessAction action;
    action.event.kind = DeviceEventKind::kPanelAnswer;
    action.event.window = window;
    action.event.wParam = static_cast<MessageParam>(presence);
    action.event.text = why;
    device_.ScheduleAt(Now(), action);
  }
  // Takes the device's reports and hands out what is queued.
  static void RunQueued() {
    Message message;
    while (PeekMessage(message, true)) DispatchMessage(message);
  }
  static std::vector<MessageParam> PanelMessages() {
    std::vector<MessageParam> states;
    for (const LoggedMessage& entry : Logged(kPanelMessage)) states.push_back(entry.wParam);
    return states;
  }
};

TEST_F(WindowPanel, AWindowIsAskedForAndAnsweredOnlyWhileItWantsThePanel) {
  const WindowHandle window = CreateIconWindow();
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kNotAsked);
  EXPECT_FALSE(ShowInPanel(window + 100, true));

  // Not asked: an answer is out of date and changes nothing.
  Answer(window, PanelPresence::kShown);
  RunQueued();
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kNotAsked);
  EXPECT_TRUE(PanelMessages().empty());

  ASSERT_TRUE(ShowInPanel(window, true));
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kWaiting);
  Answer(window, PanelPresence::kNoPanel, "no panel here");
  RunQueued();
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kNoPanel);
  EXPECT_EQ(PanelProblem(window), "no panel here");

  // The same answer again says nothing new; a shown item has no problem.
  Answer(window, PanelPresence::kNoPanel, "no panel here");
  Answer(window, PanelPresence::kShown, "ignored");
  RunQueued();
  EXPECT_EQ(PanelProblem(window), "");
  EXPECT_EQ(PanelMessages(), (std::vector<MessageParam>{3, 2}));

  // Given up: back on the desktop, and later answers are out of date.
  ASSERT_TRUE(ShowInPanel(window, false));
  Answer(window, PanelPresence::kNoPanel, "late");
  RunQueued();
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kNotAsked);
  EXPECT_EQ(PanelMessages().size(), 2u);
}

TEST_F(WindowPanel, AnUnknownPresenceIsIgnored) {
  const WindowHandle window = CreateIconWindow();
  ASSERT_TRUE(ShowInPanel(window, true));
  Answer(window, static_cast<PanelPresence>(7));
  Answer(window, PanelPresence::kNotAsked);
  RunQueued();
  EXPECT_EQ(GetPanelPresence(window), PanelPresence::kWaiting);
  EXPECT_TRUE(PanelMessages().empty());
}

// The device hears of the wish, so that it can show the window in the panel.
class ChangeRecorder : public HeadlessDevice {
 public:
  void WindowChanged(WindowHandle window, unsigned what) override {
    if ((what & kWindowPanel) != 0) panelChanges.push_back(GetPanelPresence(window));
    HeadlessDevice::WindowChanged(window, what);
  }
  std::vector<PanelPresence> panelChanges;
};

TEST_F(WindowPanel, TheDeviceIsToldWhenTheWishChanges) {
  ChangeRecorder recorder;
  SetDevice(&recorder);
  const WindowHandle window = CreateIconWindow();
  ShowInPanel(window, true);
  ShowInPanel(window, true);  // no change
  ShowInPanel(window, false);
  SetDevice(&device_);
  EXPECT_EQ(recorder.panelChanges, (std::vector<PanelPresence>{PanelPresence::kWaiting, PanelPresence::kNotAsked}));
}

}  // namespace
