// What the user writes in the settings file by hand: the shutdown's save of
// the icon's place touches nothing else; values the program cannot use are
// refused and named; a change on disk is told from the program's own saves;
// a save that would make a file the program cannot read back is refused; a
// file marked immutable or append-only is named as such.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "time/calendar_date.h"
#include "settings/settings_failure.h"
#include "settings/settings_fixture.h"

namespace {

// Text written by hand: a comment line, a value with trailing junk (12abc), a zero-padded
// longitude and a second section. A save that rewrote the whole file would differ from it.
constexpr const char* kHandWritten =
    "; my settings\n"
    "[Quorvale]\n"
    "VersionMajor=3\n"
    "VersionMinor=7\n"
    "IconTitle=GRS ~N\n"
    "TimeZoneSelection=12abc\n"
    "GRSLongitude=095\n"
    "SaveIconPos=1\n"
    "IconXPos=100\n"
    "IconYPos=200\n"
    "[GaliSat]\n"
    "Io_Red=300\n";

TEST_F(SettingsFileTest, TheIconPositionSaveWritesThePositionKeysOnly) {
  WriteFile(kHandWritten);
  LoadSettings();
  Settings.IconXPos = 640;
  Settings.IconYPos = 32;
  // The expected text keeps GRSLongitude=095, so this change must not reach the disk. Only the two
  // position keys may change.
  Settings.GRSLongitude = 40;  // in memory only: the dialogs were not used
  ASSERT_EQ(SaveIconPosition(), 0);
  std::string expected = kHandWritten;
  // Each replace swaps 12 characters, the length of "IconXPos=100"; "IconYPos=32" is one shorter,
  // so the file shrinks by one byte there.
  expected.replace(expected.find("IconXPos=100"), 12, "IconXPos=640");
  expected.replace(expected.find("IconYPos=200"), 12, "IconYPos=32");
  EXPECT_EQ(FileText(), expected);
}

TEST_F(SettingsFileTest, TheIconPositionSaveWritesAFileThatWentAwayWhole) {
  WriteFile(kHandWritten);
  LoadSettings();
  // With the file gone there are no lines to edit, so the save writes the loaded settings whole.
  // TimeZoneSelection is written as 12, the value held in memory, without the "abc".
  std::remove(SettingsPath.c_str());
  ASSERT_EQ(SaveIconPosition(), 0);
  EXPECT_NE(FileText().find("\nTimeZoneSelection=12\n"), std::string::npos) << FileText();
  EXPECT_NE(FileText().find("\nIconXPos=100\n"), std::string::npos) << FileText();
}

struct RefusalCase {
  const char* name;
  const char* lines;                 // in [Quorvale]
  std::vector<std::string> refused;  // the texts, in order
  bool dated;                        // the measurement's date is used
  double drift;                      // the drift in use
  // Lets gtest print just the case name instead of the struct's bytes.
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// In "Both" the drift refusal comes first, although the date line comes first in the file, so the
// order follows the loader's checks. A refused drift becomes 0, while a refused date leaves the
// drift as loaded (1.75). Written out, 1e22 is refused as too large, while the exponent form is
// refused as no number.
const RefusalCase kRefusalCases[] = {
    {"AllUsable", "GRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\n", {}, true, 1.75},
    {"NoDate", "GRSMeasuredOn=\nGRSDriftPerMonth=\n", {}, false, 0},
    {"ADayThatDoesNotExist",
     "GRSMeasuredOn=2026-02-30\nGRSDriftPerMonth=1.75\n",
     {"GRSMeasuredOn=2026-02-30 is no date (YYYY-MM-DD):\rthe spot's longitude is taken as fixed"},
     false,
     1.75},
    {"AnAbsurdDrift",
     "GRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=10000000000000000000000\n",
     {"GRSDriftPerMonth=10000000000000000000000 is more than the spot ever drifts (10 degrees a month "
      "at most):\rthe spot's longitude is taken without a drift"},
     true,
     0},
    {"ADriftInAnotherNotation",
     "GRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1e22\n",
     {"GRSDriftPerMonth=1e22 is no number of degrees a month:\rthe spot's longitude is taken without a drift"},
     true,
     0},
    {"Both",
     "GRSMeasuredOn=2026-13-01\nGRSDriftPerMonth=-11\n",
     {"GRSDriftPerMonth=-11 is more than the spot ever drifts (10 degrees a month at most):\rthe spot's "
      "longitude is taken without a drift",
      "GRSMeasuredOn=2026-13-01 is no date (YYYY-MM-DD):\rthe spot's longitude is taken as fixed"},
     false,
     0},
};

class RefusalTest : public SettingsFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, AValueTheProgramCannotUseIsRefusedAndNamed) {
  const RefusalCase& c = GetParam();
  // The fixed lines are all usable, so only the case's own lines can be refused.
  WriteFile(std::string("[Quorvale]\nVersionMajor=3\nVersionMinor=7\nGRSLongitude=91\n") + c.lines);
  LoadSettings();
  EXPECT_EQ(LastLoadRefusals(), c.refused);
  // After a refusal, the stored date text must no longer parse as a date.
  EXPECT_EQ(ParseCalendarDate(Settings.GRSMeasuredOn.View()).has_value(), c.dated);
  EXPECT_EQ(Settings.GRSDriftPerMonth, c.drift);
}

INSTANTIATE_TEST_SUITE_P(Values, RefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFileTest, AChangeOnDiskIsToldFromTheProgramsOwnSaves) {
  WriteFile(kHandWritten);
  LoadSettings();
  // The sequence: the program's own full save and icon save each leave kNone, an outside edit
  // gives kChanged until the next load, a removal is reported, and an oversized file gives
  // kUnreadable with its cause in the FileOutcome.
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kNone);
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kNone) << "its own save taken for a change";
  ASSERT_EQ(SaveIconPosition(), 0);
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kNone);

  WriteFile(FileText() + "; a note\n");
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kChanged);
  LoadSettings();
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kNone);

  std::remove(SettingsPath.c_str());
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kRemoved);
  EXPECT_EQ(LookForSettingsFileChange(), SettingsFileChange::kNone);  // told once

  // One byte past the read limit.
  WriteFile(std::string(kLargestReadableFile + 1, '#'));
  FileOutcome why;
  EXPECT_EQ(LookForSettingsFileChange(&why), SettingsFileChange::kUnreadable);
  EXPECT_EQ(why.problem, FileProblem::TooLarge);
}

TEST_F(SettingsFileTest, ASaveThatWouldPassOneMebibyteIsRefusedAndTheFileStays) {
  // A file just under the limit (a long comment), which the program reads.
  std::string text = "[Quorvale]\nVersionMajor=3\nVersionMinor=7\n; ";
  // The prefix plus the fill makes limit − 200 bytes, and the newline brings it to 199 bytes under
  // the limit. The test expects the full save to add more than that.
  text += std::string(kLargestReadableFile - text.size() - 200, 'x') + "\n";
  WriteFile(text);
  LoadSettings();
  ASSERT_EQ(LastLoadFailure().kind, FileProblem::None);
  ASSERT_EQ(SaveSettings(), -1);
  EXPECT_EQ(FileText(), text);
  EXPECT_EQ(LastSaveFailure().kind, FileProblem::WouldBeTooLarge);
  EXPECT_NE(LastSaveFailure().text.find("would grow to "), std::string::npos) << LastSaveFailure().text;
  EXPECT_NE(LastSaveFailure().text.find("more than the 1 MiB (1048576 bytes) that Quorvale reads back"),
            std::string::npos)
      << LastSaveFailure().text;
}

// Sets or clears an inode flag (chattr); false when this process or this
// file system cannot.
bool SetInodeFlag(const std::string& path, int flag, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first so that any other flags the file carries are kept; only the one bit
  // changes.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | flag) : (flags & ~flag);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

TEST_F(SettingsFileTest, AnImmutableOrAppendOnlyFileIsNamedAsSuch) {
  const struct {
    int flag;
    FileProblem problem;
    const char* words;
  } cases[] = {
      {FS_IMMUTABLE_FL, FileProblem::Immutable, "is marked immutable (chattr +i)"},
      {FS_APPEND_FL, FileProblem::AppendOnly, "is marked append-only (chattr +a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    WriteFile(kHandWritten);
    // GTEST_SKIP returns from the whole test, so the remaining cases do not run.
    if (!SetInodeFlag(SettingsPath, c.flag, true)) {
      GTEST_SKIP() << "this process or file system cannot mark a file immutable or append-only";
    }
    LoadSettings();
    const std::int16_t saved = SaveSettings();
    const SettingsFileFailure failure = LastSaveFailure();
    // The flag is cleared before any check. Otherwise the next case's WriteFile could not rewrite
    // an immutable or append-only file.
    SetInodeFlag(SettingsPath, c.flag, false);
    EXPECT_EQ(saved, -1);
    EXPECT_EQ(failure.kind, c.problem);
    EXPECT_NE(failure.text.find(c.words), std::string::npos) << failure.text;
    EXPECT_EQ(FileText(), kHandWritten);
  }
}

}  // namespace
