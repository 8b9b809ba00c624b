// What the dialogs tell the user when Clear Skies cannot save: the cause,
// with the file named, after the dialog has closed; the settings still apply.
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/about_box.h"
#include "dialogs/galisat.h"
#include "dialogs/dialog_fixture.h"

namespace {

// A way to make the settings path unsavable, together with the words the message uses for it.
struct CauseCase {
  const char* name;
  void (*prepare)(const std::string& path);
  const char* cause;
};

// Each case puts something at the path before the run: a folder, a file over 1 MiB, or a link to a
// missing file.
const CauseCase kCauses[] = {
    {"FolderAtThePath", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, "is a folder"},
    {"LargerThanOneMiB",
     [](const std::string& p) { WriteFileBytes(p, "[Quorvale]\n" + std::string(1 << 20, ';')); },
     "is larger than 1 MiB"},
    {"LinkLeadingNowhere", [](const std::string& p) { MakeLink("/nowhere/QUORVALE.INI", p.c_str()); },
     "is a symbolic link that leads to no file"},
};

class SaveMessageTest : public DialogTest, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(SaveMessageTest, NamesTheFileAndTheCause) {
  const CauseCase& k = GetParam();
  k.prepare(SettingsPath);
  // The folder listing and file text are taken before the runs, to show that the failed saves
  // added or changed nothing.
  const std::vector<std::string> entries = folder_.Entries();
  const std::string before = FileText();
  Run("GaliSat", GaliSatProc, {Click(kIdOnlyJupiter), PressEnter()});
  // Each dialog is run against the same cause and reports on its own.
  Run("AboutBox", AboutBoxProc, {Click(kIdOneSecond), PressEnter()});

  // The message names the full path, then the case's cause, with carriage returns breaking the
  // lines.
  const std::string expected = "Quorvale cannot save your settings in\r" + SettingsPath + ":\rit " + k.cause +
                               ".\r    Your changes cannot be saved";
  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 2u);
  for (const SeenItem& box : boxes) {
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.caption, "Quorvale");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONINFORMATION);
  }
  // Both boxes appeared only after their dialogs had closed.
  EXPECT_EQ(device_.dialogOpenAtMessageBox, (std::vector<bool>{false, false}));
  EXPECT_EQ(folder_.Entries(), entries);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Settings.GaliSat.Radio4, 1);  // the settings apply for this run
  // The About box's one-second choice still applies for this run, though it was not saved.
  EXPECT_EQ(UpdateIntervalSeconds, 1);
}

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Causes, SaveMessageTest, ::testing::ValuesIn(kCauses),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
