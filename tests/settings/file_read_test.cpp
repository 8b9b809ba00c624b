// Reading trusts no file: only a regular file of at most 1 MiB is read; a
// folder, a FIFO, a device, a socket or anything larger is refused with its
// cause, at once and without filling the memory.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "platform/files/file_io.h"
#include "settings/child_process.h"
#include "settings/temp_folder.h"

namespace {

// Makes a listening-less Unix socket at path.
bool MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

struct RefusedCase {
  const char* name;
  bool (*prepare)(const std::string& path);
  FileProblem problem;
  mode_t type;  // for NotRegularFile
  const char* words;
};

const RefusedCase kRefusedCases[] = {
    {"Folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; },
     FileProblem::NotRegularFile, S_IFDIR, "is a folder"},
    {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
     FileProblem::NotRegularFile, S_IFIFO, "is a FIFO (named pipe), not a regular file"},
    {"LinkToDevZero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
     FileProblem::NotRegularFile, S_IFCHR, "is a device, not a regular file"},
    {"Socket", MakeSocket, FileProblem::NotRegularFile, S_IFSOCK, "is a socket, not a regular file"},
    {"OneByteOverOneMiB",
     [](const std::string& p) {
       WriteFileBytes(p, std::string(kLargestReadableFile + 1, 'x'));
       return true;
     },
     FileProblem::TooLarge, 0, "is larger than 1 MiB"},
    {"LinkLoop",
     [](const std::string& p) {
       return ::symlink((p + ".b").c_str(), p.c_str()) == 0 && ::symlink(p.c_str(), (p + ".b").c_str()) == 0;
     },
     FileProblem::LinkLoop, 0, "is reached through symbolic links that loop or are too many"},
};

class FileReadRefusedTest : public ::testing::TestWithParam<RefusedCase> {
 protected:
  TempFolder folder_;
};

TEST_P(FileReadRefusedTest, IsRefusedWithItsCauseAndNothingRead) {
  const RefusedCase& k = GetParam();
  const std::string path = folder_.Path("QUORVALE.INI");
  ASSERT_TRUE(k.prepare(path));
  std::string bytes = "stale";
  FileOutcome why;
  alarm(20);  // a read that waits for a FIFO's writer ends the test program instead of hanging it
  const FileReadResult result = ReadWholeFile(path, bytes, &why);
  alarm(0);
  EXPECT_EQ(result, FileReadResult::Failed);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(why.problem, k.problem);
  if (k.problem == FileProblem::NotRegularFile) {
    EXPECT_EQ(why.type, k.type);
  }
  EXPECT_EQ(DescribeFileProblem(why), k.words);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileReadRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FileRead, ExactlyOneMiBIsRead) {
  TempFolder folder;
  const std::string big(kLargestReadableFile, 'q');
  WriteFileBytes(folder.Path("f"), big);
  std::string bytes;
  FileOutcome why;
  EXPECT_EQ(ReadWholeFile(folder.Path("f"), bytes, &why), FileReadResult::Read);
  EXPECT_TRUE(static_cast<bool>(why));
  EXPECT_EQ(bytes.size(), big.size());
}

TEST(FileRead, TheDeviceIsNeverOpened) {
  // A device's open can act on the device (rewind a tape, raise a modem
  // line): it is refused from what stat says, before any open.
  TempFolder folder;
  ASSERT_EQ(::symlink("/dev/zero", folder.Path("f").c_str()), 0);
  std::string bytes;
  SetFileFault({});
  ReadWholeFile(folder.Path("f"), bytes);
  const std::vector<FileOp> calls = FileCallLog();
  ClearFileFault();
  EXPECT_EQ(calls, std::vector<FileOp>{FileOp::Stat});
}

TEST(FileRead, AFileWithoutReadPermissionIsUnreadable) {
  SKIP_UNLESS_TWO_USERS(false);
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const std::string path = folder.Path("QUORVALE.INI");
  WriteFileBytes(path, "[Quorvale]\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(RunInChild(
                [&] {
                  std::string bytes;
                  FileOutcome why;
                  CHILD_CHECK(ReadWholeFile(path, bytes, &why) == FileReadResult::Failed);
                  CHILD_CHECK(why.problem == FileProblem::Unreadable);
                  CHILD_CHECK(DescribeFileProblem(why) == "cannot be read: no read permission");
                  return 0;
                },
                {kOtherUser, false}),
            0);
}

}  // namespace
