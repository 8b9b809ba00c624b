// Part of a test run in a child process: as another user, and/or with a /tmp
// and a /run/user of its own (fresh tmpfs in a private mount namespace; the
// users' runtime folders are hidden), so that the
// superuser's test run can show what one user can do to another without
// touching the machine's /tmp. The child reports through its exit status:
// 0 when every CHILD_CHECK held, else the line of the first one that failed
// (its condition is printed on standard error).
#pragma once

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

constexpr uid_t kOtherUser = 65534;   // "nobody"
constexpr gid_t kOtherGroup = 65534;  // "nogroup"

// In a child's body: returns the failing line (1..250) from the body.
#define CHILD_CHECK(condition)                                                      \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "%s:%d: child check failed: %s\n", __FILE__, __LINE__, #condition); \
      return __LINE__ % 250 + 1;                                                    \
    }                                                                               \
  } while (0)

struct ChildSetup {
  std::optional<uid_t> user;  // switch to this user (and its group kOtherGroup) first
  bool privateTmp = false;    // fresh tmpfs on /tmp and /run/user, seen by the child alone
};

// The exit status a child gives when its setup could not be had.
constexpr int kChildSetupFailed = 251;

// In a child: a private mount namespace with an empty /tmp and an empty
// /run/user (on a /run of its own when the machine has no /run/user).
inline bool MakePrivateTmp() {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
    return false;
  }
  if (access("/run/user", F_OK) == 0) return mount("tmpfs", "/run/user", "tmpfs", 0, "mode=0755") == 0;
  return mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") == 0 && mkdir("/run/user", 0755) == 0;
}

// Runs body in a child process; its exit status, or -1 when it did not exit.
inline int RunInChild(const std::function<int()>& body, const ChildSetup& setup = {}) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (setup.privateTmp && !MakePrivateTmp()) _exit(kChildSetupFailed);
    if (setup.user && (setgroups(0, nullptr) != 0 || setgid(kOtherGroup) != 0 || setuid(*setup.user) != 0)) {
      _exit(kChildSetupFailed);
    }
    const int status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Why the tests that act as two users, or need a private /tmp, cannot run
// here; nothing when they can. They run as root (as on the project's
// machines and in CI), and need unshare(2) to be allowed.
inline std::optional<std::string> TwoUserTestsUnavailable(bool needPrivateTmp = false) {
  if (geteuid() != 0) return std::string("needs root to act as a second user; run the tests as root");
  if (needPrivateTmp && RunInChild([] { return 0; }, ChildSetup{std::nullopt, true}) != 0) {
    return std::string("needs unshare(CLONE_NEWNS) and a tmpfs mount for a private /tmp, "
                       "which this machine does not allow");
  }
  return std::nullopt;
}

#define SKIP_UNLESS_TWO_USERS(needPrivateTmp)                            \
  do {                                                                   \
    if (const auto why = TwoUserTestsUnavailable(needPrivateTmp)) GTEST_SKIP() << *why; \
  } while (0)
