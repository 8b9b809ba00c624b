// Only one instance runs: a second start is refused while the first lives,
// and accepted once the first has gone (even when it was killed).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dialogs/message_box.h"
#include "shell/shell_fixture.h"

namespace {

// Another process of the same user that holds the lock until it is killed.
class OtherInstance {
 public:
  OtherInstance() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const char held = AcquireSingleInstanceLock() ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char held = 'n';
    holding_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
    close(ready[0]);
  }
  ~OtherInstance() { Kill(); }

  bool Holding() const { return holding_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
};

class SecondInstance : public ShellScenario {};

TEST_F(SecondInstance, IsRefusedWhileTheFirstRunsAndAcceptedAfterItWasKilled) {
  WriteSettingsFile(CurrentSettings());
  const std::int64_t start = LocalMoment(1994, 7, 16, 12);
  OtherInstance first;
  ASSERT_TRUE(first.Holding());

  EXPECT_EQ(Start(start), 1);  // a refused start
  const std::vector<SeenItem>& seen = Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, SeenKind::kBeep);
  EXPECT_EQ(seen[0].flags, MB_ICONEXCLAMATION);
  EXPECT_EQ(seen[1].kind, SeenKind::kMessageBox);
  EXPECT_EQ(seen[1].text, "Already loaded");
  EXPECT_EQ(seen[1].caption, "Quorvale: Oops!");
  EXPECT_EQ(seen[1].flags, MB_OK);
  EXPECT_EQ(seen[1].window, kNoWindow);
  EXPECT_TRUE(Device().moments.empty());  // no window was ever made

  first.Kill();
  EXPECT_EQ(Start(start, [](HeadlessDevice& d) { EndSession(d, kMinute); }), 0);
  EXPECT_TRUE(Seen(SeenKind::kMessageBox).empty());
  ASSERT_FALSE(Device().moments.empty());
  EXPECT_EQ(Device().moments.front().title, "Next Transit in 4 hours, 54 min");
}

}  // namespace
