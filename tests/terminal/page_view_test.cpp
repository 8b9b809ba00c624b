// Another top-level window of the program on the terminal: shown as a page
// over the main view, its text cut at the screen's edge, its keys sent to it,
// its size that of the screen; gone, the main view is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_device.h"
#include "platform/files/clock.h"
#include "platform/headless/terminal_view.h"
#include "platform/paint/font.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"

namespace {

using Kind = TerminalKey::Kind;

// Every message goes to DefWindowProc, so both windows here have only default behaviour.
MessageResult PlainWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class PageView : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting the window layer first means each test starts without windows or classes left over
    // from an earlier one.
    ResetWindowLayer();
    UseVirtualClock(1700000000);
    SetDevice(&device_);
    ASSERT_TRUE(RegisterClass(WindowClass{"PageViewMain", 0, PlainWindowProc, kNoInstance}));
    // The main window is minimized and has a system menu; its title is the text that
    // ClosedTheMainViewAndItsKeysAreBack looks for once the page is gone.
    main_ = CreateWindow("PageViewMain", "Next Transit in 54 minutes",
                         WS_MINIMIZE | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 125, 225, 450, 125, kNoWindow,
                         kNoInstance);
    // The page is a second top-level window (no parent), 800 by 600 pixels.
    page_ = CreateWindow("PageViewMain", "Tonight", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, 0, 0,
                         800, 600, kNoWindow, kNoInstance);
    ASSERT_NE(page_, kNoWindow);
    Framebuffer& pixels = WindowFramebuffer(page_);
    // The middle line is 103 characters, wider than an 80-column screen, so Compose must cut it to
    // 80 x's.
    const std::vector<std::string> lines{"Tonight at Home", std::string(100, 'x') + "END", "Cursor 23:10"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Line i is placed at y = i * kCharHeight and is chars * kCharWidth wide, so it lands on
      // screen row i.
      pixels.AddTextRun(TextRun{0, static_cast<int>(i) * kCharHeight,
                                static_cast<int>(lines[i].size()) * kCharWidth, kCharHeight, lines[i]});
    }
    // From here on, the view shows the page in place of main_ and sends keys to it.
    view_.SetPage(page_);
  }
  void TearDown() override {
    ResetWindowLayer();
    // The device pointer is cleared so that nothing reaches device_ after the fixture is gone.
    SetDevice(nullptr);
    UseSystemClock();
  }

  // The key is handed to the view with main_ as the main window; the result is empty when the key
  // raised no event.
  std::vector<DeviceEvent> Key(TerminalKey key) {
    std::vector<DeviceEvent> events;
    view_.HandleKey(key, main_, events);
    return events;
  }

  KeyDevice device_;
  TerminalView view_;
  WindowHandle main_ = kNoWindow;
  WindowHandle page_ = kNoWindow;
};

TEST_F(PageView, ThePageStandsInPlaceOfTheMainViewItsLinesCutAtTheEdge) {
  const TextCanvas screen = view_.Compose(30, 80, main_);
  EXPECT_EQ(screen.RowText(0), "Tonight at Home");
  EXPECT_EQ(screen.RowText(1), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(2), "Cursor 23:10");
  EXPECT_EQ(screen.Text().find("Next Transit"), std::string::npos) << screen.Text();
  // The last of the 30 rows is the key line, and it names the page by its title.
  EXPECT_EQ(screen.RowText(29), "Tonight: Esc close");
}

TEST_F(PageView, KeysGoToThePageAsKeyMessagesWithShift) {
  struct Case {
    const char* name;
    TerminalKey key;
    MessageParam virtualKey;
    MessageLong held;
  };
  // Only the shifted key carries MK_SHIFT in lParam; PageDown arrives as VK_NEXT.
  const std::vector<Case> cases{
      {"Left", TerminalKey::Of(Kind::kLeft), VK_LEFT, 0},
      {"ShiftRight", TerminalKey::Shifted(Kind::kRight), VK_RIGHT, static_cast<MessageLong>(MK_SHIFT)},
      {"Home", TerminalKey::Of(Kind::kHome), VK_HOME, 0},
      {"PageDown", TerminalKey::Of(Kind::kPageDown), VK_NEXT, 0},
      {"Escape", TerminalKey::Of(Kind::kEscape), VK_ESCAPE, 0},
  };
  for (const Case& c : cases) {
    const std::vector<DeviceEvent> events = Key(c.key);
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].kind, DeviceEventKind::kInput) << c.name;
    EXPECT_EQ(events[0].window, page_) << c.name;
    EXPECT_EQ(events[0].message, WM_KEYDOWN) << c.name;
    EXPECT_EQ(events[0].wParam, c.virtualKey) << c.name;
    EXPECT_EQ(events[0].lParam, c.held) << c.name;
  }
}

TEST_F(PageView, ALetterIsNoCommandOfThePageAndLeavesTheMainWindowAlone) {
  EXPECT_TRUE(Key(TerminalKey::Char(U'q')).empty());
  // Row 28, the one above the key line, holds the view's message.
  EXPECT_NE(view_.Compose(30, 80, main_).RowText(28).find("No command on \"q\""), std::string::npos);
}

TEST_F(PageView, ClosedTheMainViewAndItsKeysAreBack) {
  DestroyWindow(page_);
  const TextCanvas screen = view_.Compose(30, 80, main_);
  EXPECT_NE(screen.Text().find("Next Transit in 54 minutes"), std::string::npos) << screen.Text();
  // With the page gone, 'r' is taken as a system command for main_ instead of going to the page.
  const std::vector<DeviceEvent> events = Key(TerminalKey::Char(U'r'));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, DeviceEventKind::kSystemCommand);
  EXPECT_EQ(events[0].window, main_);
}

TEST(PageSize, AScreenGivesItsPageACellOfTheSystemFontACharacterBesideTheTwoLastLines) {
  EXPECT_EQ(PageSizeFor(30, 80).x, 80 * kCharWidth);
  EXPECT_EQ(PageSizeFor(30, 80).y, 28 * kCharHeight);
  // A one-row screen gives height 0: rows minus the two last lines, never negative.
  EXPECT_EQ(PageSizeFor(1, 10).y, 0);
}

}  // namespace
