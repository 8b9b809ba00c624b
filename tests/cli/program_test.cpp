// The program itself off a terminal: on a pipe it prints its title, with
// the control characters of the settings file shown, not obeyed; with only a
// Wayland display it says that it needs X and ends instead of running unseen.
#ifdef QUORVALE_PROGRAM_PATH
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "settings/temp_folder.h"

namespace {

constexpr int kPatienceMs = 60000;  // an upper bound only

// The program on a pipe in `folder` with the environment given (on top of
// a clean one): what it printed until it ended or `until` showed up (then
// it is sent SIGTERM), and its exit status.
struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;
};

ProgramRun RunProgram(const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& environment,
                      const std::string& until) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, 0);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
    clearenv();
    setenv("PATH", "/usr/bin:/bin", 1);
    setenv("TZ", "America/New_York", 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // Lock places of its own: never those of the user's Quorvale or of another test.
    const std::string work = folder.Path("lock");
    execl("/bin/bash", "bash", QUORVALE_OWN_LOCK, work.c_str(), QUORVALE_PROGRAM_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  bool signalled = false;
  for (int waited = 0; waited < kPatienceMs;) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (poll(fds, 2, 100) == 0) {
      waited += 100;
      continue;
    }
    char buffer[4096];
    bool open = false;
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
      open = open || got > 0;
    }
    if (!signalled && !until.empty() && run.out.find(until) != std::string::npos) {
      kill(child, SIGTERM);
      signalled = true;
    }
    if (!open && (fds[0].revents & POLLHUP) != 0 && (fds[1].revents & POLLHUP) != 0) break;
  }
  if (!signalled) kill(child, SIGTERM);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  close(out[0]);
  close(err[0]);
  return run;
}

TEST(ProgramOnAPipe, ShowsTheControlCharactersOfItsTitleNotObeysThem) {
  TempFolder folder;
  WriteFileBytes(folder.Path("QUORVALE.INI"),
                 "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nIconTitle=Jupiter\x1B]0;owned\x07\x9D\n");
  const ProgramRun run = RunProgram(folder, {{"QUORVALE_BACKEND", "headless"}}, "Jupiter");
  if (run.status == 77) GTEST_SKIP() << run.out;
  EXPECT_NE(run.out.find("Jupiter^[]0;owned^G<9D>\n"), std::string::npos) << run.out;
  for (const char c : run.out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "the control byte " << int(byte) << " in " << run.out;
  }
  EXPECT_EQ(run.status, 0) << run.err;
}

#ifdef QUORVALE_HAVE_DESKTOP
TEST(ProgramOnAPipe, WithOnlyAWaylandDisplaySaysItNeedsXAndEnds) {
  TempFolder folder;
  WriteFileBytes(folder.Path("QUORVALE.INI"), "[Quorvale]\nVersionMajor=3\nVersionMinor=7\n");
  const ProgramRun run = RunProgram(folder, {{"WAYLAND_DISPLAY", "wayland-0"}}, "");
  if (run.status == 77) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no X display (DISPLAY is not set): Quorvale needs X, which a Wayland desktop offers "
                         "through XWayland, or runs full screen in a terminal"),
            std::string::npos)
      << run.err;
}
#endif

}  // namespace
#endif
