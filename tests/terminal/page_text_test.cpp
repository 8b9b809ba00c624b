// A window's page read back as text: the text runs of its framebuffer set in
// lines, and the program's status page, which reads back as its four lines.
#include "platform/headless/terminal_page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/paint_main_window.h"
#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/observing_night.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"
#include "shell/shell_state.h"

namespace {

TEST(PageText, RunsStandInLinesAndColumnsAsOnThePicture) {
  Framebuffer page(450, 125);
  page.AddTextRun(TextRun{1, 60, 40, 16, "fourth"});
  page.AddTextRun(TextRun{1, 1, 40, 16, "first"});
  page.AddTextRun(TextRun{81, 4, 40, 16, "beside \xB0"});  // within half a line of the first
  page.AddTextRun(TextRun{1, 20, 40, 16, "second"});
  page.AddTextRun(TextRun{41, 22, 40, 16, "close"});       // its column lies inside "second"
  EXPECT_EQ(PageTextLines(page), (std::vector<std::string>{"first     beside \u00B0", "second close", "", "fourth"}));
  EXPECT_TRUE(PageTextLines(Framebuffer(10, 10)).empty());
}

MessageResult PageWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(PageText, TheStatusPageReadsBackAsItsFourLines) {
  ResetRefreshState();  // no line of an earlier test's refresh
  ResetWindowLayer();
  ASSERT_TRUE(RegisterClass(WindowClass{"PageText", 0, PageWindowProc, 1}));
  const WindowHandle window = CreateWindow("PageText", "", WS_OVERLAPPED, 125, 225, 450, 125, kNoWindow, 1);
  ClockLine.Assign("Sat Jul 16 16:00:00 1994\n");
  MeridianLine.Assign("Current Meridian....: 327.249990\xB0\r\n");
  TransitLine.Assign("Local Transit times: 06:58, 16:54");
  MoonText.Assign("Io: 164.87\xB0  Europa: 286.30\xB0  Ganymede: 257.02\xB0  Callisto: 216.72\xB0");
  WindowSizeState = 0;
  PaintMainWindow(window);
  EXPECT_EQ(PageTextLines(WindowFramebuffer(window)),
            (std::vector<std::string>{"Sat Jul 16 16:00:00 1994", "Current Meridian....: 327.249990\u00B0",
                                      "Local Transit times: 06:58, 16:54",
                                      "Io: 164.87\u00B0  Europa: 286.30\u00B0  Ganymede: 257.02\u00B0  Callisto: 216.72\u00B0"}));
  ClockLine.Clear();
  MeridianLine.Clear();
  TransitLine.Clear();
  MoonText.Clear();
  WindowSizeState = 1;
  ResetWindowLayer();
}

// A line too long for the page reads back as the page shows it: broken after
// a word, its end in the next line two columns in, as quorvale-cli prints it.
TEST(PageText, AContinuedLineReadsBackIndented) {
  ResetRefreshState();
  ResetWindowLayer();
  ASSERT_TRUE(RegisterClass(WindowClass{"PageText", 0, PageWindowProc, 1}));
  const WindowHandle window = CreateWindow("PageText", "", WS_OVERLAPPED, 125, 225, 450, 125, kNoWindow, 1);
  ClockLine.Assign("Sat Dec 12 21:00:00 2026\n");
  SkyLine.Assign("Transits seen: 06:17 (Jupiter 38\xB0, dark), 16:13 (-12\xB0, light), 23:59 (-12\xB0, light)");
  WindowSizeState = 0;
  PaintMainWindow(window);
  EXPECT_EQ(PageTextLines(WindowFramebuffer(window)),
            (std::vector<std::string>{"Sat Dec 12 21:00:00 2026", "", "", "",
                                      "Transits seen: 06:17 (Jupiter 38\u00B0, dark), 16:13 (-12\u00B0, light), 23:59 (-12\u00B0,",
                                      "  light)"}));
  ResetRefreshState();
  WindowSizeState = 1;
  ResetWindowLayer();
}

}  // namespace
