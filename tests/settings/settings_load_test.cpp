// Loading reads the file once, whatever its line ends; a file that cannot be
// read leaves the defaults and says why; a hand-edited icon position is
// saved back as the user wrote it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "settings/settings_failure.h"
#include "settings/settings_fixture.h"
#include "support/default_settings.h"

namespace {

long CallsOf(FileOp op) {
  const std::vector<FileOp>& log = FileCallLog();
  return static_cast<long>(std::count(log.begin(), log.end(), op));
}

TEST_F(SettingsFileTest, ALoadReadsTheFileOnceForAllItsKeys) {
  WriteFile(kDefaultFileText);
  SetFileFault({});  // counts the calls
  LoadSettings();
  EXPECT_EQ(CallsOf(FileOp::Stat), 1);
  EXPECT_EQ(CallsOf(FileOp::Open), 1);
  EXPECT_EQ(CallsOf(FileOp::Read), 2);  // the text, then its end
  EXPECT_EQ(Describe(Settings), Describe(DefaultRecord()));
}

// The same settings with each of the three line ends.
struct LineEndCase {
  const char* name;
  const char* end;
};

const LineEndCase kLineEnds[] = {{"Lf", "\n"}, {"CrLf", "\r\n"}, {"CrOnly", "\r"}};

class SettingsLineEndTest : public SettingsFileTest, public ::testing::WithParamInterface<LineEndCase> {
 protected:
  std::string WithEnds(const std::string& lfText) const {
    std::string text;
    for (char c : lfText) {
      if (c == '\n') text += GetParam().end;
      else text += c;
    }
    return text;
  }
};

TEST_P(SettingsLineEndTest, EveryValueCountsAndASaveKeepsTheLineEnds) {
  WriteFile(WithEnds("; mine\n[Quorvale]\nGRSLongitude=48\nIconTitle=GRS ~N\n[GaliSat]\nIo_Red=12\n"));
  LoadSettings();
  EXPECT_EQ(Settings.GRSLongitude, 48);
  EXPECT_EQ(Settings.IconTitle, "GRS ~N");
  EXPECT_EQ(Settings.GaliSat.Io_Red, 12);
  Settings.GRSLongitude = 50;
  ASSERT_EQ(SaveSettings(), 0);
  const std::string text = FileText();
  // Edited where they stood, each key once, every line with the file's end.
  EXPECT_EQ(text.rfind(WithEnds("; mine\n[Quorvale]\nGRSLongitude=50\nIconTitle=GRS ~N\nVersionMajor=3\n"), 0), 0u)
      << text;
  const std::string defaults = kDefaultFileText;
  EXPECT_EQ(std::count(text.begin(), text.end(), '='), std::count(defaults.begin(), defaults.end(), '='));
  ResetSettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.GRSLongitude, 50);
  EXPECT_EQ(Settings.GaliSat.Io_Red, 12);
}

INSTANTIATE_TEST_SUITE_P(Ends, SettingsLineEndTest, ::testing::ValuesIn(kLineEnds),
                         [](const auto& p) { return std::string(p.param.name); });

// Something at the settings path that cannot be read.
struct UnreadableCase {
  const char* name;
  void (*prepare)(const std::string& path);
  FileProblem kind;
  const char* cause;
};

const UnreadableCase kUnreadableCases[] = {
    {"Folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, FileProblem::NotRegularFile,
     "is a folder"},
    {"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, FileProblem::NotRegularFile,
     "is a FIFO (named pipe), not a regular file"},
    {"LinkToDevZero", [](const std::string& p) { MakeLink("/dev/zero", p.c_str()); },
     FileProblem::NotRegularFile, "is a device, not a regular file"},
    {"LargerThanOneMiB",
     [](const std::string& p) {
       std::string text = "[Quorvale]\nGRSLongitude=48\n";
       text.resize(kLargestReadableFile + 1, ';');
       WriteFileBytes(p, text);
     },
     FileProblem::TooLarge, "is larger than 1 MiB"},
};

class SettingsUnreadableTest : public SettingsFileTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SettingsUnreadableTest, LeavesTheDefaultsSaysWhyAndIsNeverSavedOver) {
  const UnreadableCase& k = GetParam();
  k.prepare(SettingsPath);
  const std::string before = FileText();
  alarm(20);  // a FIFO that made the load wait would end the test program
  LoadSettings();
  alarm(0);
  EXPECT_EQ(Describe(Settings), Describe(DefaultRecord()));
  EXPECT_EQ(LastLoadFailure().kind, k.kind);
  EXPECT_EQ(LastLoadFailure().text, "Quorvale cannot read its settings from\r" + SettingsPath + ":\rit " +
                                        k.cause +
                                        ".\r\rIt goes on with the default settings\rand leaves that file as it is.");

  EXPECT_EQ(SaveSettings(), -1);
  EXPECT_EQ(LastSaveFailure().kind, k.kind);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFileTest, AMissingFileIsNoFailure) {
  LoadSettings();
  EXPECT_EQ(LastLoadFailure().kind, FileProblem::None);
  EXPECT_EQ(LastLoadFailure().text, "");
}

TEST_F(SettingsFileTest, AHandEditedIconPositionIsSavedAsItWasWritten) {
  WriteFile("[Quorvale]\nSaveIconPos=1\nIconXPos=99999\nIconYPos= -70000 \n");
  LoadSettings();
  EXPECT_EQ(Settings.IconXPos, -31073);  // the low 16 bits of 99999, as always
  EXPECT_EQ(Settings.IconYPos, -4464);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_NE(FileText().find("\nIconXPos=99999\nIconYPos= -70000\n"), std::string::npos) << FileText();

  // Once the icon has moved, the new place is saved.
  Settings.IconXPos = 120;
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_NE(FileText().find("\nIconXPos=120\nIconYPos= -70000\n"), std::string::npos) << FileText();
}

}  // namespace

namespace {

TEST_F(SettingsFileTest, AnIconPositionHoldingANulIsSavedAsItsNumber) {
  // Writing the text would leave the NUL out and make "-4\0" + "0000" read as -40000.
  WriteFile(std::string("[Quorvale]\nIconXPos=-4\0" "0000\n", 28));
  LoadSettings();
  EXPECT_EQ(Settings.IconXPos, -4);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_NE(FileText().find("\nIconXPos=-4\n"), std::string::npos) << FileText();
}

}  // namespace
