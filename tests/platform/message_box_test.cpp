/*
 * Checks the notices that the window layer sends to the headless device. Beeps, message boxes and
 * help requests are recorded in its Seen list in call order, and an answer queued on the device is
 * what MessageBox returns. A separate table of cases checks which copies of the help document are
 * accepted, relative to the program's folder. Each fixture test starts from a fresh log and device
 * through LayerTest.
 */
#include "platform/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layer_fixture.h"
#include "platform/dialogs/help.h"
#include "settings/temp_folder.h"

namespace {

using Notices = LayerTest;

TEST_F(Notices, BeepsAndMessageBoxesAreRecordedInOrder) {
  const WindowHandle window = CreateIconWindow();
  MessageBeep(MB_ICONEXCLAMATION);
  // With no answer queued, MessageBox returns IDOK.
  EXPECT_EQ(MessageBox(kNoWindow, "Already loaded", "Quorvale: Oops!", MB_OK), IDOK);
  MessageBeep(MB_OK);
  // The queued answer goes to the next MessageBox call, whatever buttons that call asks for.
  device_.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(window, "Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved", "Quorvale",
                       MB_OK | MB_ICONINFORMATION),
            IDCANCEL);

  std::vector<SeenKind> kinds;
  // Title entries are left out, since creating the window may also record its title; only the
  // order of beeps and boxes is compared.
  for (const SeenItem& item : device_.Seen()) {
    if (item.kind != SeenKind::kTitle) kinds.push_back(item.kind);
  }
  EXPECT_EQ(kinds, (std::vector<SeenKind>{SeenKind::kBeep, SeenKind::kMessageBox, SeenKind::kBeep,
                                          SeenKind::kMessageBox}));
  const auto beeps = device_.Seen(SeenKind::kBeep);
  EXPECT_EQ(beeps[0].flags, MB_ICONEXCLAMATION);
  EXPECT_EQ(beeps[1].flags, MB_OK);
  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  EXPECT_EQ(boxes[0].caption, "Quorvale: Oops!");
  EXPECT_EQ(boxes[0].window, kNoWindow);
  // The mask keeps only the icon bits, so MB_OK alone shows no icon.
  EXPECT_EQ(boxes[0].flags & kMessageBoxIconMask, 0u);
  EXPECT_EQ(boxes[1].text, "Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved");
  EXPECT_EQ(boxes[1].window, window);
  EXPECT_EQ(boxes[1].flags & kMessageBoxIconMask, MB_ICONINFORMATION);
}

TEST_F(Notices, HelpIsShownAndReleasedThroughTheDevice) {
  const WindowHandle window = CreateIconWindow();
  // The help name maps to a lower-case .html document name.
  EXPECT_EQ(HelpDocumentName("QUORVALE.HLP"), "quorvale.html");
  // Whether this shows depends on whether the document is installed, so the result is checked
  // against the device's record below instead of being fixed.
  const bool shown = WinHelp(window, "QUORVALE.HLP", HELP_CONTENTS, 0);
  EXPECT_TRUE(WinHelp(window, "QUORVALE.HLP", HELP_QUIT, 0));
  // An unknown command, 99, is refused.
  EXPECT_FALSE(WinHelp(window, "QUORVALE.HLP", 99, 0));

  const auto help = device_.Seen(SeenKind::kHelp);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].text, "QUORVALE.HLP");
  // The record's caption holds the path that was found, and is empty when none was.
  EXPECT_EQ(help[0].caption, FindHelpDocument("QUORVALE.HLP"));
  EXPECT_EQ(shown, !help[0].caption.empty());  // shown exactly when the document was found
  EXPECT_EQ(device_.Seen(SeenKind::kHelpQuit).size(), 1u);
}

TEST_F(Notices, HelpWithoutItsDocumentSaysWhereItLooked) {
  const WindowHandle window = CreateIconWindow();
  // A missing document fails the request and tells the user instead, with one beep and one box.
  EXPECT_FALSE(WinHelp(window, "NOSUCH.HLP", HELP_CONTENTS, 0));

  const auto beeps = device_.Seen(SeenKind::kBeep);
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].flags, MB_ICONEXCLAMATION);
  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Quorvale Help");
  EXPECT_EQ(boxes[0].window, window);
  // The first place looked in is beside the program itself.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string beside = (program.parent_path() / "nosuch.html").string();
  // rfind from position 0 tests whether the message starts with this text.
  EXPECT_EQ(boxes[0].text.rfind("The help document nosuch.html cannot be found.\r", 0), 0u) << boxes[0].text;
  // Each place looked in appears on its own indented line, between carriage returns.
  EXPECT_NE(boxes[0].text.find("\r    " + beside + "\r"), std::string::npos) << boxes[0].text;
}

// The help document is looked for beside the program and in the installed
// share folder; a copy in a folder above the program's (which others may be
// able to write: a shared build folder, /tmp) is never taken.
TEST(HelpDocumentPlaces, BesideTheProgramOrInstalledNeverAbove) {
  struct Case {
    const char* name;
    std::vector<std::string> copies;  // relative to the top folder
    std::string found;                // relative to the top folder; "" when none
  };
  // The first case has copies both beside the program and in the share folder; the copy beside the
  // program wins.
  const Case cases[] = {
      {"beside the program", {"usr/bin/quorvale.html", "usr/share/quorvale/quorvale.html"}, "usr/bin/quorvale.html"},
      {"installed", {"usr/share/quorvale/quorvale.html"}, "usr/share/quorvale/quorvale.html"},
      {"in the folder above", {"usr/quorvale.html"}, ""},
      {"in a docs folder above", {"usr/docs/quorvale.html", "docs/quorvale.html"}, ""},
      {"at the top", {"quorvale.html"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh temporary folder tree, so copies from one case never reach the next.
    TempFolder top;
    std::filesystem::create_directories(top.Path("usr/bin"));
    for (const std::string& copy : c.copies) {
      std::filesystem::create_directories(std::filesystem::path(top.Path(copy)).parent_path());
      WriteFileBytes(top.Path(copy), "<html></html>");
    }
    // The search starts from usr/bin under the top folder; an empty expected path means nothing
    // may be found.
    EXPECT_EQ(FindHelpDocumentBeside(top.Path("usr/bin"), "QUORVALE.HLP"), c.found.empty() ? "" : top.Path(c.found));
  }
}

}  // namespace
