/*
 * Tests of the file layer: WriteAll, ReadWholeFile, ReplaceFileSafely and WriteOutputFile, run in
 * a TempFolder. SetFileFault makes one intercepted system call fail or fall short, picked by its
 * 1-based position among the calls made. FileCallLog then shows the calls made in order.
 * SetFileFault({}) records calls without failing any. Every test clears the fault in TearDown so
 * that none outlives its test.
 */
#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "settings/temp_folder.h"

namespace {

class FileIoTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so a fault never reaches the next test.
  void TearDown() override { ClearFileFault(); }
  TempFolder folder_;
};

TEST_F(FileIoTest, ShortAndInterruptedWritesStillWriteEverything) {
  const std::string bytes(1000, 'q');
  // A short first write, then a first write that fails with EINTR. WriteAll is expected to retry
  // in both cases.
  for (const FileFault& fault : {FileFault{1, 0, true}, FileFault{1, EINTR, false}}) {
    const std::string path = folder_.Path("out");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    SetFileFault(fault);
    EXPECT_TRUE(WriteAll(fd, bytes));
    EXPECT_TRUE(FileFaultDelivered());
    // Two logged calls: the faulted write, then one that writes the remaining bytes.
    EXPECT_EQ(FileCallLog().size(), 2u);  // the fault, then the rest
    ClearFileFault();
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(path), bytes);
  }
}

TEST_F(FileIoTest, AFailedWriteReportsItsError) {
  const int fd = ::open(folder_.Path("out").c_str(), O_WRONLY | O_CREAT, 0644);
  // A fault on the first call, the write itself, makes WriteAll fail with ENOSPC left in errno.
  SetFileFault({1, ENOSPC, false});
  EXPECT_FALSE(WriteAll(fd, "abc"));
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

TEST_F(FileIoTest, ReadWholeFileTellsMissingFromFailed) {
  std::string bytes = "stale";
  // A missing file is Missing and empties bytes, while a folder is Failed.
  EXPECT_EQ(ReadWholeFile(folder_.Path("none"), bytes), FileReadResult::Missing);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(folder_.Path(), bytes), FileReadResult::Failed);  // a folder
  const std::string big(10000, 'b');
  WriteFileBytes(folder_.Path("big"), big);
  EXPECT_EQ(ReadWholeFile(folder_.Path("big"), bytes), FileReadResult::Read);
  EXPECT_EQ(bytes, big);
  // Call 1 is the open and call 2 the first read. A failed read is Failed and still leaves bytes
  // empty, unlike a failed open, which is not mistaken for Missing either.
  SetFileFault({2, EIO, false});  // the first read
  EXPECT_EQ(ReadWholeFile(folder_.Path("big"), bytes), FileReadResult::Failed);
  EXPECT_EQ(bytes, "");
  SetFileFault({1, EIO, false});  // the open: not the same as a missing file
  EXPECT_EQ(ReadWholeFile(folder_.Path("big"), bytes), FileReadResult::Failed);
}

TEST_F(FileIoTest, ReplaceKeepsPermissionBitsAndOwner) {
  const std::string path = folder_.Path("f");
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    // Changing the owner is only possible as root, so the owner check runs only then.
    ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
  }
  EXPECT_TRUE(ReplaceFileSafely(path, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 2345u);
  }
  EXPECT_EQ(ReadFileBytes(path), "new");
  // Only "f" is left, so no temporary file stays behind next to it.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"f"});
}

TEST_F(FileIoTest, ANewFileTakesTheUmask) {
  const mode_t old = ::umask(027);
  // The umask is restored right away so it cannot affect the checks or later tests.
  EXPECT_TRUE(ReplaceFileSafely(folder_.Path("f"), "new"));
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat(folder_.Path("f").c_str(), &info), 0);
  // A new file created with 0666 under umask 027 ends up 0640.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileIoTest, LinksAreWrittenThroughAndStayLinks) {
  ASSERT_EQ(::mkdir(folder_.Path("real").c_str(), 0755), 0);
  WriteFileBytes(folder_.Path("real/target"), "old");
  // link1 -> real/link2 (relative to link1's folder), real/link2 -> target (relative to real/).
  ASSERT_EQ(::symlink("real/link2", folder_.Path("link1").c_str()), 0);
  ASSERT_EQ(::symlink("target", folder_.Path("real/link2").c_str()), 0);
  // Each link is resolved relative to its own folder: link1 leads to real/link2, which leads to
  // real/target. The write lands in target, both links stay links, and no new entry appears.
  EXPECT_TRUE(ReplaceFileSafely(folder_.Path("link1"), "new"));
  EXPECT_EQ(ReadFileBytes(folder_.Path("real/target")), "new");
  struct stat info {};
  ASSERT_EQ(::lstat(folder_.Path("link1").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(::lstat(folder_.Path("real/link2").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"link1", "real"}));
}

TEST_F(FileIoTest, ALinkLeadingNowhereIsRefused) {
  // Following it would create a file wherever the link's maker chose.
  ASSERT_EQ(::symlink("target", folder_.Path("link").c_str()), 0);
  const FileOutcome outcome = ReplaceFileSafely(folder_.Path("link"), "new");
  EXPECT_EQ(outcome.problem, FileProblem::DanglingLink);
  // The refusal must create nothing at the place the link names.
  EXPECT_FALSE(PathExists(folder_.Path("target")));
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"link"});
}

TEST_F(FileIoTest, ALongChainOfLinksFailsCleanly) {
  WriteFileBytes(folder_.Path("l0"), "old");
  // l0 is a real file, and each li points to l(i-1), so li is i links deep.
  for (int i = 1; i <= 41; ++i) {
    ASSERT_EQ(::symlink(("l" + std::to_string(i - 1)).c_str(),
                        folder_.Path("l" + std::to_string(i)).c_str()), 0);
  }
  // 40 links deep still works; 41 fails with ELOOP, and l0 keeps the first write.
  EXPECT_TRUE(ReplaceFileSafely(folder_.Path("l40"), "new"));  // 40 links: fine
  EXPECT_FALSE(ReplaceFileSafely(folder_.Path("l41"), "newer"));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(ReadFileBytes(folder_.Path("l0")), "new");
}

TEST_F(FileIoTest, ASaveRemovesTheTemporariesOfKilledSavesOnly) {
  const std::string target = folder_.Path("QUORVALE.INI");
  // A process id that ran and ended: a child that has been reaped.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ASSERT_EQ(waitpid(gone, &status, 0), gone);
  // Temporary names follow ".<target>.<pid>.<n>.tmp". Only the one for this target with the reaped
  // pid must be removed. The one carrying the running parent's pid stays, and so does another
  // target's, even with a dead pid.
  const std::string stale = folder_.Path(".QUORVALE.INI." + std::to_string(gone) + ".3.tmp");
  const std::string live = folder_.Path(".QUORVALE.INI." + std::to_string(getppid()) + ".1.tmp");
  const std::string other = folder_.Path(".OTHER.INI." + std::to_string(gone) + ".1.tmp");
  for (const std::string& path : {stale, live, other}) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  ASSERT_TRUE(ReplaceFileSafely(target, "[Quorvale]\n"));
  EXPECT_NE(::access(stale.c_str(), F_OK), 0);
  EXPECT_EQ(::access(live.c_str(), F_OK), 0);
  EXPECT_EQ(::access(other.c_str(), F_OK), 0);
}

TEST_F(FileIoTest, AnOutputFileIsFlushedBeforeItTakesTheTargetsPlace) {
  const std::string target = folder_.Path("icon.png");
  WriteFileBytes(target, "old picture");
  // Record the calls without failing any, so their order can be checked.
  SetFileFault({});
  ASSERT_TRUE(WriteOutputFile(target, "new picture"));
  const std::vector<FileOp> calls = FileCallLog();
  ClearFileFault();
  const auto sync = std::find(calls.begin(), calls.end(), FileOp::Sync);
  const auto rename = std::find(calls.begin(), calls.end(), FileOp::Rename);
  // The sync must come before the rename that puts the new file in place.
  EXPECT_LT(sync, rename);
  EXPECT_NE(rename, calls.end());
  EXPECT_EQ(ReadFileBytes(target), "new picture");

  // A write that fails leaves the old picture and no temporary file.
  const long write = static_cast<long>(std::find(calls.begin(), calls.end(), FileOp::Write) - calls.begin()) + 1;
  SetFileFault({write, ENOSPC, false});
  const FileOutcome outcome = WriteOutputFile(target, "newer picture");
  ClearFileFault();
  // ENOSPC is reported as DiskFull. The old picture stays, and the temporary file is gone.
  EXPECT_EQ(outcome.problem, FileProblem::DiskFull);
  EXPECT_EQ(ReadFileBytes(target), "new picture");
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"icon.png"});
}

}  // namespace
