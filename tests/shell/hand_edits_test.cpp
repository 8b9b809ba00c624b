// The settings file edited by hand while the program runs: the edit takes
// effect at once (the program notices the file change and loads it again),
// a later "Clear Skies" starts from it, and the shutdown's save of the icon's
// place keeps every other line as written; the program's own saves are no
// change; a value it cannot use is named at start and after each edit.
#include "platform/dialogs/message_box.h"
#include "platform/files/file_io.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"

namespace {

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

std::int64_t SaturdayNoon() { return LocalMoment(1994, 7, 16, 12); }

class HandEdits : public ShellScenario {
 protected:
  // The file as an editor saves it: a new file renamed over the old one.
  void EditByHand(const std::string& text) const {
    const std::string edited = SettingsFile() + "~";
    WriteFileBytes(edited, text);
    std::rename(edited.c_str(), SettingsFile().c_str());
  }

  std::vector<SeenItem> BoxesSaying(const std::string& words) const {
    std::vector<SeenItem> boxes;
    for (const SeenItem& box : Seen(SeenKind::kMessageBox)) {
      if (box.text.find(words) != std::string::npos) boxes.push_back(box);
    }
    return boxes;
  }
};

TEST_F(HandEdits, AnEditWhileRunningTakesEffectAtOnceAndSurvivesTheShutdown) {
  WriteSettingsFile(CurrentSettings("SaveIconPos=1\nIconXPos=100\nIconYPos=200\n"));
  const std::string edited = CurrentSettings("IconTitle=Edited by hand\nAlwaysOnTop=1\nSaveIconPos=1\n"
                                             "IconXPos=100\nIconYPos=200\n");
  EXPECT_EQ(Start(SaturdayNoon(),
                  [&](HeadlessDevice& d) {
                    DoOutside(d, 2 * kMinute, [&] { EditByHand(edited); });
                    DragTo(d, 3 * kMinute, 500, 600);
                    EndSession(d, 5 * kMinute);
                  }),
            0);
  const Moment* before = MomentAt(SaturdayNoon() + 90);
  const Moment* after = MomentAt(SaturdayNoon() + 2 * 60 + 1);
  ASSERT_TRUE(before && after);
  EXPECT_NE(before->title, "Edited by hand");
  EXPECT_EQ(after->title, "Edited by hand");  // at once, not at the next tick
  EXPECT_TRUE(HasLine(FileText(), "IconTitle=Edited by hand")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "AlwaysOnTop=1")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "IconXPos=500")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "IconYPos=600")) << FileText();
}

TEST_F(HandEdits, TheShutdownSaveWritesTheIconPositionAndLeavesEveryOtherLineAsWritten) {
  const std::string written = "; kept by hand\n" +
                              CurrentSettings("TimeZoneSelection=5 (New York)\nGRSLongitude=035\nSaveIconPos=1\n"
                                              "IconXPos=100\nIconYPos=200\n") +
                              "[GaliSat]\nIo_Red=300\n";
  WriteSettingsFile(written);
  EXPECT_EQ(Start(SaturdayNoon(),
                  [](HeadlessDevice& d) {
                    DragTo(d, kMinute, 500, 600);
                    EndSession(d, 2 * kMinute);
                  }),
            0);
  std::string expected = written;
  expected.replace(expected.find("IconXPos=100"), 12, "IconXPos=500");
  expected.replace(expected.find("IconYPos=200"), 12, "IconYPos=600");
  EXPECT_EQ(FileText(), expected);
}

TEST_F(HandEdits, ALaterClearSkiesStartsFromTheEdit) {
  WriteSettingsFile(CurrentSettings());
  EXPECT_EQ(Start(SaturdayNoon(),
                  [&](HeadlessDevice& d) {
                    DoOutside(d, 2 * kMinute,
                              [&] { EditByHand(CurrentSettings("IconTitle=Edited ~N\nGRSLongitude=44\n")); });
                    ChooseSystemCommand(d, 3 * kMinute, kCommandGaliSat);
                    ScriptDialog(d, "GaliSat", {PressEnter()});
                    EndSession(d, 5 * kMinute);
                  }),
            0);
  EXPECT_TRUE(HasLine(FileText(), "IconTitle=Edited ~N")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "GRSLongitude=44")) << FileText();
  EXPECT_TRUE(HasLine(FileText(), "VPEarth=1")) << FileText();  // the dialog's own save, of every key
}

TEST_F(HandEdits, TheProgramsOwnSavesAreNoChangeAndEachEditIsTakenOnce) {
  // A value the program cannot use is named at start and at each load.
  const std::string file = CurrentSettings("GRSLongitude=91\nGRSMeasuredOn=2026-02-30\n");
  WriteSettingsFile(file);
  EXPECT_EQ(Start(SaturdayNoon(),
                  [&](HeadlessDevice& d) {
                    ChooseSystemCommand(d, 2 * kMinute, kCommandGaliSat);
                    ScriptDialog(d, "GaliSat", {PressEnter()});
                    DoOutside(d, 3 * kMinute, [&] { EditByHand(FileText() + "; edited\n"); });
                    DoOutside(d, 4 * kMinute, [&] { EditByHand(FileText()); });  // the same text again
                    EndSession(d, 5 * kMinute);
                  }),
            0);
  const std::vector<SeenItem> refused = BoxesSaying("GRSMeasuredOn=2026-02-30 is no date (YYYY-MM-DD)");
  ASSERT_EQ(refused.size(), 2u) << "at start and after the one edit";
  EXPECT_EQ(refused[0].text, "Quorvale cannot use this setting of\r" + SettingsFile() +
                                 ":\r\rGRSMeasuredOn=2026-02-30 is no date (YYYY-MM-DD):\rthe spot's longitude "
                                 "is taken as fixed\r\rMend it in the settings dialog or in the file.");
  EXPECT_EQ(refused[0].flags, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(HandEdits, AFileThatWentAwayOrCannotBeReadLeavesTheSettingsInUse) {
  WriteSettingsFile(CurrentSettings("IconTitle=Mine\n"));
  EXPECT_EQ(Start(SaturdayNoon(),
                  [&](HeadlessDevice& d) {
                    DoOutside(d, 2 * kMinute, [&] { std::remove(SettingsFile().c_str()); });
                    DoOutside(d, 3 * kMinute, [&] { EditByHand(std::string(kLargestReadableFile + 1, ';')); });
                    EndSession(d, 5 * kMinute);
                  }),
            0);
  const Moment* last = MomentAt(SaturdayNoon() + 4 * 60);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->title, "Mine");
  const std::vector<SeenItem> unreadable = BoxesSaying("Quorvale cannot read its settings from");
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].text, "Quorvale cannot read its settings from\r" + SettingsFile() +
                                    ":\rit is larger than 1 MiB.\r\rIt goes on with the settings it has.");
}

}  // namespace
