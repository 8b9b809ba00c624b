// A failed save names its cause: the program's old Read-Only message for a
// file without write permission, and for every other cause a message naming
// the file and what went wrong. A save in place that fails at any call
// leaves settings that load as the old ones or the new ones.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "settings/child_process.h"
#include "settings/settings_failure.h"
#include "settings/settings_fixture.h"
#include "support/default_settings.h"

namespace {

// The call number of the first call of a kind that a save of the current
// record over oldText makes (the file then holds oldText again).
long FirstCallOf(FileOp op, const std::string& oldText) {
  WriteFileBytes(SettingsPath, oldText);
  SetFileFault({});
  SaveSettings();
  const std::vector<FileOp> calls = FileCallLog();
  ClearFileFault();
  WriteFileBytes(SettingsPath, oldText);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == op) return static_cast<long>(i + 1);
  }
  return 0;
}

std::string SaveMessage(const std::string& path, const std::string& cause) {
  return "Quorvale cannot save your settings in\r" + path + ":\rit " + cause + ".\r    Your changes cannot be saved";
}

struct FailureCase {
  const char* name;
  // Prepares the folder (and perhaps SettingsPath); returns the path the message names.
  std::string (*prepare)(const TempFolder& folder);
  FileProblem kind;
  const char* cause;  // nullptr: the Read-Only message
};

const FailureCase kFailureCases[] = {
    {"ReadOnlyFile",
     [](const TempFolder&) {
       WriteFileBytes(SettingsPath, "[Quorvale]\n");
       ::chmod(SettingsPath.c_str(), 0444);
       return SettingsPath;
     },
     FileProblem::ReadOnly, nullptr},
    {"FolderAtThePath",
     [](const TempFolder&) {
       ::mkdir(SettingsPath.c_str(), 0755);
       return SettingsPath;
     },
     FileProblem::NotRegularFile, "is a folder"},
    {"FifoAtThePath",
     [](const TempFolder&) {
       ::mkfifo(SettingsPath.c_str(), 0644);
       return SettingsPath;
     },
     FileProblem::NotRegularFile, "is a FIFO (named pipe), not a regular file"},
    {"MissingFolder",
     [](const TempFolder& f) {
       SettingsPath = f.Path("gone/QUORVALE.INI");
       return SettingsPath;
     },
     FileProblem::NoFolder, "cannot be created: its folder does not exist"},
    {"DanglingLink",
     [](const TempFolder&) {
       MakeLink("/nowhere/QUORVALE.INI", SettingsPath.c_str());
       return SettingsPath;
     },
     FileProblem::DanglingLink, "is a symbolic link that leads to no file"},
    {"LoopOfLinks",
     [](const TempFolder& f) {
       MakeLink("other", SettingsPath.c_str());
       MakeLink("QUORVALE.INI", f.Path("other").c_str());
       return SettingsPath;
     },
     FileProblem::LinkLoop, "is reached through symbolic links that loop or are too many"},
    {"NameTooLong",
     [](const TempFolder& f) {
       SettingsPath = f.Path(std::string(300, 'n') + "/QUORVALE.INI");
       return SettingsPath;
     },
     FileProblem::NameTooLong, "has a path or name that is too long"},
    {"DiskFull",
     [](const TempFolder&) {
       SetFileFault({FirstCallOf(FileOp::Write, "[Quorvale]\n"), ENOSPC, false});
       return SettingsPath;
     },
     FileProblem::DiskFull, "cannot be written: the disk is full"},
    {"InputOutputError",
     [](const TempFolder&) {
       SetFileFault({FirstCallOf(FileOp::Sync, "[Quorvale]\n"), EIO, false});
       return SettingsPath;
     },
     FileProblem::IoError, "cannot be read or written: input/output error"},
};

class SaveFailureTest : public SettingsFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailureTest, NamesTheFileAndTheCause) {
  const FailureCase& k = GetParam();
  LoadSettings();
  const std::string path = k.prepare(folder_);
  const std::vector<std::string> entries = folder_.Entries();
  const std::string before = FileText();
  EXPECT_EQ(SaveSettings(), -1);
  ClearFileFault();
  EXPECT_EQ(LastSaveFailure().kind, k.kind);
  EXPECT_EQ(LastSaveFailure().text,
            k.cause == nullptr ? "Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved"
                               : SaveMessage(path, k.cause));
  EXPECT_EQ(folder_.Entries(), entries);
  EXPECT_EQ(FileText(), before);
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFileTest, ASaveThatWorksLeavesNoFailure) {
  LoadSettings();
  ::mkdir(SettingsPath.c_str(), 0755);
  ASSERT_EQ(SaveSettings(), -1);
  ::rmdir(SettingsPath.c_str());
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(LastSaveFailure().kind, FileProblem::None);
  EXPECT_EQ(LastSaveFailure().text, "");
}

TEST_F(SettingsFileTest, AFolderTheUserCannotWriteIsNamed) {
  SKIP_UNLESS_TWO_USERS(false);
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  LoadSettings();
  const int status = RunInChild([&] {
    CHILD_CHECK(SaveSettings() == -1);
    CHILD_CHECK(LastSaveFailure().kind == FileProblem::FolderNotWritable);
    CHILD_CHECK(LastSaveFailure().text == SaveMessage(SettingsPath, "cannot be created: its folder cannot be written"));
    return 0;
  }, {kOtherUser, false});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{});
}

// ---- The in-place path under faults ----

// A call of the in-place path that fails this way does not fail the save.
bool SurvivableInPlace(FileOp op, const FileFault& fault) {
  if (fault.shortWrite) return true;
  if (fault.error != EINTR) return false;
  switch (op) {
    case FileOp::Open: case FileOp::Read: case FileOp::Write: case FileOp::Sync:
    case FileOp::Close: case FileOp::Allocate: case FileOp::Truncate:
      return true;
    default:
      return false;
  }
}

// The record a text loads as.
std::string RecordOf(const std::string& text) {
  WriteFileBytes(SettingsPath, text);
  ResetSettingsRecord();
  LoadSettings();
  return Describe(Settings);
}

TEST_F(SettingsFileTest, EveryFailingCallOfASaveInPlaceLeavesTheOldSettingsOrTheNew) {
  // A second hard link makes every save write in place; the new text is
  // shorter than the old, so an interrupted save can leave the old text's end.
  TempFolder elsewhere;
  std::string oldText = "; a long comment that the new text will not have\n" + std::string(kDefaultFileText);
  const std::size_t at = oldText.find("IconTitle=~N");
  oldText.replace(at, 12, "IconTitle=" + std::string(59, 'x'));
  const std::string oldRecord = RecordOf(oldText);

  auto restore = [&] {
    ::unlink(SettingsPath.c_str());
    WriteFileBytes(SettingsPath, oldText);
    ::unlink(elsewhere.Path("link").c_str());
    ASSERT_EQ(::link(SettingsPath.c_str(), elsewhere.Path("link").c_str()), 0);
    ResetSettingsRecord();
    LoadSettings();
    Settings = DefaultRecord();
  };
  restore();
  SetFileFault({});
  ASSERT_EQ(SaveSettings(), 0);
  const std::vector<FileOp> calls = FileCallLog();
  ClearFileFault();
  ASSERT_EQ(std::count(calls.begin(), calls.end(), FileOp::Rename), 0) << "not saved in place";
  // The old text with the title replaced, so shorter: its end can be left behind.
  const std::string newText = FileText();
  const std::string newRecord = RecordOf(newText);
  ASSERT_LT(newText.size(), oldText.size());
  ASSERT_NE(oldRecord, newRecord);
  const std::string torn = newText + oldText.substr(newText.size());
  const auto firstWrite = std::find(calls.begin(), calls.end(), FileOp::Write) - calls.begin();
  const auto truncate = std::find(calls.begin(), calls.end(), FileOp::Truncate) - calls.begin();
  ASSERT_LT(firstWrite, truncate);

  for (std::size_t n = 1; n <= calls.size(); ++n) {
    const FileOp op = calls[n - 1];
    for (const FileFault& fault : {FileFault{long(n), EIO, false}, FileFault{long(n), ENOSPC, false},
                                   FileFault{long(n), EINTR, false}, FileFault{long(n), 0, true}}) {
      SCOPED_TRACE("call " + std::to_string(n) + " " + FileOpName(op) + " errno " +
                   std::to_string(fault.error) + (fault.shortWrite ? " short" : ""));
      restore();
      SetFileFault(fault);
      const std::int16_t result = SaveSettings();
      ClearFileFault();
      const bool survives = SurvivableInPlace(op, fault);
      EXPECT_EQ(result, survives ? 0 : -1);
      const std::string text = FileText();
      const auto index = static_cast<long>(n - 1);
      if (survives || index > truncate) {
        EXPECT_EQ(text, newText);
      } else if (index <= firstWrite) {
        EXPECT_EQ(text, oldText);
      } else {  // the cut failed after the write: the old text's end is left
        EXPECT_EQ(index, truncate);
        EXPECT_EQ(text, torn);
      }
      EXPECT_EQ(ReadFileBytes(elsewhere.Path("link")), text);  // still one file
      const std::string loaded = RecordOf(text);
      EXPECT_TRUE(loaded == oldRecord || loaded == newRecord) << loaded;
      EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
    }
  }
}

}  // namespace
