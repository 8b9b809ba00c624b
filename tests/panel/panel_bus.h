// A session bus of the test program's own (dbus-daemon, started once per
// process), the watcher that stands in for a panel (panel_watcher, one per
// test), and a loop that runs the item as its owner does: its descriptors
// and time-out in a poll, Dispatch() when they say so, with the watcher's
// output in the same poll. Waiting is always for something to happen, with
// a generous limit that only a broken item reaches.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "panel/panel_item.h"
#include "settings/temp_folder.h"

// How long anything may take before the test gives up on it.
constexpr std::chrono::seconds kPatience{20};

// A child process with its standard input and output on pipes.
class Child {
 public:
  Child(const std::vector<std::string>& argv) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~Child() {
    if (input_ >= 0) close(input_);
    close(output_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  int Output() const { return output_; }
  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // The complete lines read so far from what arrived on its output.
  void Take(std::vector<std::string>& lines) {
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) {
      ended_ = true;
      return;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      lines.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
  }
  bool Ended() const { return ended_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  bool ended_ = false;
};

// The bus: started before the first test, its address in the environment.
class SessionBus : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string config = folder_.Path("bus.conf");
    std::FILE* file = std::fopen(config.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file,
                 "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:tmpdir=%s</listen>\n"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n",
                 folder_.Path().c_str());
    std::fclose(file);
    daemon_ = std::make_unique<Child>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"});
    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (lines.empty() && !daemon_->Ended() && std::chrono::steady_clock::now() < deadline) {
      pollfd fd{daemon_->Output(), POLLIN, 0};
      if (poll(&fd, 1, 100) > 0) daemon_->Take(lines);
    }
    ASSERT_FALSE(lines.empty()) << "dbus-daemon gave no address (scripts/setup.sh test installs dbus)";
    setenv("DBUS_SESSION_BUS_ADDRESS", lines.front().c_str(), 1);
  }
  void TearDown() override { daemon_.reset(); }

 private:
  TempFolder folder_;
  std::unique_ptr<Child> daemon_;
};

// What the item told its owner.
struct RecordingOwner : PanelItemOwner {
  void PanelHostChanged(PanelHostState state, const std::string& reason) override {
    states.push_back(state);
    reasons.push_back(reason);
  }
  void PanelActivated() override { ++activations; }
  void PanelCommandChosen(std::uint32_t command) override { commands.push_back(command); }

  PanelHostState Last() const { return states.empty() ? PanelHostState::kWaiting : states.back(); }

  std::vector<PanelHostState> states;
  std::vector<std::string> reasons;
  int activations = 0;
  std::vector<std::uint32_t> commands;
};

// The item, the watcher and what the watcher said (its lines without their
// time), run together until a condition holds.
class PanelRun {
 public:
  void StartWatcher(const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{QUORVALE_PANEL_WATCHER};
    argv.insert(argv.end(), options.begin(), options.end());
    watcher_ = std::make_unique<Child>(argv);
    Until([this] { return Said("watcher-ready") || Said("error"); });
    ASSERT_TRUE(Said("watcher-ready")) << Transcript();
  }
  void StopWatcher() { watcher_.reset(); }
  void Tell(const std::string& command) { watcher_->Send(command); }

  // Runs the item (when there is one) and reads the watcher until `done`.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      std::vector<pollfd> fds;
      int timeout = static_cast<int>(left.count());
      if (item) {
        const PanelWait wait = item->Wait();
        for (const PanelWaitDescriptor& d : wait.descriptors) {
          fds.push_back(pollfd{d.fd, static_cast<short>((d.read ? POLLIN : 0) | (d.write ? POLLOUT : 0)), 0});
        }
        if (wait.timeoutMs >= 0 && wait.timeoutMs < timeout) timeout = wait.timeoutMs;
      }
      const std::size_t itemFds = fds.size();
      if (watcher_ && !watcher_->Ended()) fds.push_back(pollfd{watcher_->Output(), POLLIN, 0});
      poll(fds.data(), fds.size(), timeout);
      if (fds.size() > itemFds && fds.back().revents != 0) watcher_->Take(lines_);
      // The item runs after every wake-up: what it waits for may have
      // arrived, or its time-out passed.
      if (item) item->Dispatch();
    }
    return true;
  }

  // Whether the watcher said a line that starts with `start` (after line `from`).
  bool Said(const std::string& start, std::size_t from = 0) const { return Find(start, from) != std::string::npos; }
  // The index of the first such line, npos when none.
  std::size_t Find(const std::string& start, std::size_t from = 0) const {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (Text(i).rfind(start, 0) == 0) return i;
    }
    return std::string::npos;
  }
  // Line i without its time.
  std::string Text(std::size_t i) const {
    const std::string& line = lines_[i];
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
  }
  std::size_t Count() const { return lines_.size(); }
  std::string Transcript() const {
    std::string all;
    for (std::size_t i = 0; i < lines_.size(); ++i) all += "  " + Text(i) + "\n";
    return all;
  }

  RecordingOwner owner;
  std::unique_ptr<PanelItem> item;

 private:
  std::unique_ptr<Child> watcher_;
  std::vector<std::string> lines_;
};
