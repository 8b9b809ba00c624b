// What a save keeps: owner, group, the exact mode, ACLs and extended
// attributes of the file it replaces; a hard link, a folder the user cannot
// write and another user's file by writing in place; and what it refuses:
// links that another user made or that lead to another user's file.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/file_io.h"
#include "settings/child_process.h"
#include "settings/temp_folder.h"

#ifdef QUORVALE_HAVE_LIBACL
#include <acl/libacl.h>
#include <sys/acl.h>
#endif

namespace {

struct stat StatOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

#ifdef QUORVALE_HAVE_LIBACL
// The access ACL of a file in its long text form; "" when it has none.
std::string AclText(const std::string& path) {
  if (acl_extended_file(path.c_str()) != 1) return "";
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  char* text = acl_to_any_text(acl, nullptr, ',', 0);
  std::string result = text != nullptr ? text : "?";
  acl_free(text);
  acl_free(acl);
  return result;
}

bool SetAcl(const std::string& path, acl_type_t type, const char* text) {
  acl_t acl = acl_from_text(text);
  const bool set = acl != nullptr && acl_set_file(path.c_str(), type, acl) == 0;
  if (acl != nullptr) acl_free(acl);
  return set;
}
#endif

class SaveKeepsTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(path_, "old\n"); }
  TempFolder folder_;
  std::string path_ = folder_.Path("QUORVALE.INI");
};

TEST_F(SaveKeepsTest, AnAclAndTheExactModeAreKept) {
#ifndef QUORVALE_HAVE_LIBACL
  GTEST_SKIP() << "needs libacl1-dev to make and read ACLs (scripts/setup.sh test installs it)";
#else
  // A named user may write; the owning group may only read. The group bits
  // show the ACL's mask (rw), not the owning group's own entry.
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  if (!SetAcl(path_, ACL_TYPE_ACCESS, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---")) {
    GTEST_SKIP() << "the test folder's file system takes no POSIX ACLs";
  }
  const std::string acl = AclText(path_);
  const struct stat before = StatOf(path_);
  ASSERT_EQ(before.st_mode & 07777, 0660u);

  ASSERT_TRUE(ReplaceFileSafely(path_, "new\n"));
  const struct stat after = StatOf(path_);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, which was given the ACL
  EXPECT_EQ(after.st_mode & 07777, 0660u);
  EXPECT_EQ(AclText(path_), acl);
  EXPECT_NE(acl.find("group::r--"), std::string::npos) << acl;
  EXPECT_EQ(ReadFileBytes(path_), "new\n");
#endif
}

TEST_F(SaveKeepsTest, ExtendedAttributesAreKept) {
  const std::string note = "observed from the balcony";
  if (::setxattr(path_.c_str(), "user.quorvale.note", note.data(), note.size(), 0) != 0) {
    GTEST_SKIP() << "the test folder's file system takes no user extended attributes";
  }
  ASSERT_TRUE(ReplaceFileSafely(path_, "new\n"));
  char value[64] = {};
  const ssize_t size = ::getxattr(path_.c_str(), "user.quorvale.note", value, sizeof value);
  ASSERT_GT(size, 0);
  EXPECT_EQ(std::string(value, static_cast<std::size_t>(size)), note);
}

TEST_F(SaveKeepsTest, AFoldersDefaultAclDoesNotChangeTheMode) {
#ifndef QUORVALE_HAVE_LIBACL
  GTEST_SKIP() << "needs libacl1-dev to make and read ACLs (scripts/setup.sh test installs it)";
#else
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  // New files in the folder would get group and others full access.
  if (!SetAcl(folder_.Path(), ACL_TYPE_DEFAULT, "u::rwx,g::rwx,o::rwx")) {
    GTEST_SKIP() << "the test folder's file system takes no POSIX ACLs";
  }
  ASSERT_TRUE(ReplaceFileSafely(path_, "new\n"));
  EXPECT_EQ(StatOf(path_).st_mode & 07777, 0600u);
  EXPECT_EQ(AclText(path_), "");
#endif
}

TEST_F(SaveKeepsTest, OwnerAndGroupAreKeptByRoot) {
  SKIP_UNLESS_TWO_USERS(false);
  ASSERT_EQ(::chown(path_.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_TRUE(ReplaceFileSafely(path_, "new\n"));
  EXPECT_EQ(StatOf(path_).st_uid, kOtherUser);
  EXPECT_EQ(StatOf(path_).st_gid, kOtherGroup);
}

TEST_F(SaveKeepsTest, AHardLinkedFileIsWrittenInPlace) {
  const std::string other = folder_.Path("ANOTHER.INI");
  ASSERT_EQ(::link(path_.c_str(), other.c_str()), 0);
  const ino_t inode = StatOf(path_).st_ino;
  ASSERT_TRUE(ReplaceFileSafely(path_, "a longer new text\n"));
  EXPECT_EQ(StatOf(path_).st_ino, inode);
  EXPECT_EQ(StatOf(path_).st_nlink, 2u);
  EXPECT_EQ(ReadFileBytes(other), "a longer new text\n");
  ASSERT_TRUE(ReplaceFileSafely(other, "short\n"));  // the rest is cut off
  EXPECT_EQ(ReadFileBytes(path_), "short\n");
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"ANOTHER.INI", "QUORVALE.INI"}));
}

// ---- Two users ----

class SaveAsAnotherUserTest : public SaveKeepsTest {
 protected:
  void SetUp() override {
    SKIP_UNLESS_TWO_USERS(false);
    SaveKeepsTest::SetUp();
  }
  // The other user saves "new\n" over path_; its exit status (0: saved).
  int OtherUserSaves(FileProblem expected) {
    return RunInChild(
        [&] {
          const FileOutcome outcome = ReplaceFileSafely(path_, "new\n");
          CHILD_CHECK(outcome.problem == expected);
          return 0;
        },
        {kOtherUser, false});
  }
};

TEST_F(SaveAsAnotherUserTest, AWritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(path_.c_str(), kOtherUser, kOtherGroup), 0);
  const ino_t inode = StatOf(path_).st_ino;
  EXPECT_EQ(OtherUserSaves(FileProblem::None), 0);
  EXPECT_EQ(ReadFileBytes(path_), "new\n");
  EXPECT_EQ(StatOf(path_).st_ino, inode);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
}

TEST_F(SaveAsAnotherUserTest, AnotherUsersFileInASharedFolderIsNeverReplaced) {
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);  // anyone may rename in it
  // Writable for everyone: written in place, and root stays its owner.
  ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
  const ino_t inode = StatOf(path_).st_ino;
  EXPECT_EQ(OtherUserSaves(FileProblem::None), 0);
  EXPECT_EQ(ReadFileBytes(path_), "new\n");
  EXPECT_EQ(StatOf(path_).st_ino, inode);
  EXPECT_EQ(StatOf(path_).st_uid, 0u);

  // Writable for root alone: the file the user may not write stays as it was.
  WriteFileBytes(path_, "old\n");
  ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
  EXPECT_EQ(OtherUserSaves(FileProblem::ReadOnly), 0);
  EXPECT_EQ(ReadFileBytes(path_), "old\n");
  EXPECT_EQ(StatOf(path_).st_uid, 0u);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
}

TEST_F(SaveAsAnotherUserTest, AGroupTheUserMayNotGiveIsKeptByWritingInPlace) {
  constexpr gid_t kRootGroup = 0;  // the other user is no member
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chown(path_.c_str(), kOtherUser, kRootGroup), 0);
  const ino_t inode = StatOf(path_).st_ino;
  EXPECT_EQ(OtherUserSaves(FileProblem::None), 0);
  EXPECT_EQ(ReadFileBytes(path_), "new\n");
  EXPECT_EQ(StatOf(path_).st_ino, inode);
  EXPECT_EQ(StatOf(path_).st_gid, kRootGroup);
}

// ---- Links ----

TEST_F(SaveKeepsTest, ALinkToAnotherUsersFileIsRefused) {
  SKIP_UNLESS_TWO_USERS(false);
  const std::string theirs = folder_.Path("theirs.ini");
  WriteFileBytes(theirs, "theirs\n");
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::unlink(path_.c_str()), 0);
  ASSERT_EQ(::symlink("theirs.ini", path_.c_str()), 0);
  EXPECT_EQ(ReplaceFileSafely(path_, "new\n").problem, FileProblem::ForeignLink);
  EXPECT_EQ(ReadFileBytes(theirs), "theirs\n");
}

TEST_F(SaveKeepsTest, ALinkAnotherUserMadeIsNotFollowed) {
  SKIP_UNLESS_TWO_USERS(false);
  // Planted where root will save, pointing at a file of root's.
  const std::string victim = folder_.Path("victim");
  WriteFileBytes(victim, "root's own\n");
  ASSERT_EQ(::unlink(path_.c_str()), 0);
  ASSERT_EQ(::symlink("victim", path_.c_str()), 0);
  ASSERT_EQ(::lchown(path_.c_str(), kOtherUser, kOtherGroup), 0);
  const FileOutcome outcome = ReplaceFileSafely(path_, "new\n");
  EXPECT_EQ(outcome.problem, FileProblem::ForeignLink);
  EXPECT_EQ(DescribeFileProblem(outcome), "is a symbolic link of another user or to another user's file");
  EXPECT_EQ(ReadFileBytes(victim), "root's own\n");
}

}  // namespace
