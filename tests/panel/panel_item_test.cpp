// The panel item on a session bus of the test's own, read by a watcher that
// stands in for the panel: registration and whether a panel shows it, the
// tooltip, label and picture following what the program sets (and only when
// they change), the menu and its clicks, activation, and a panel that comes
// late, goes away and comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "panel/panel_item.h"
#include "panel/panel_text.h"
#include "panel_bus.h"
#include "pixmap_hash.h"

namespace {

::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

class PanelItemTest : public ::testing::Test {
 protected:
  void Create() {
    run_.item = CreatePanelItem(run_.owner, "quorvale", "Quorvale");
    ASSERT_TRUE(run_.item);
  }
  void WaitFor(PanelHostState state) {
    ASSERT_TRUE(run_.Until([&] { return run_.owner.Last() == state; }))
        << "the item is not " << static_cast<int>(state) << "; the watcher said:\n" << run_.Transcript();
  }
  // Waits for the watcher's line that starts with `start`, after line `from`.
  std::size_t WaitForLine(const std::string& start, std::size_t from = 0) {
    EXPECT_TRUE(run_.Until([&] { return run_.Said(start, from); }))
        << "no \"" << start << "\"; the watcher said:\n" << run_.Transcript();
    return run_.Find(start, from);
  }
  // The lines after `from` that start with `start`.
  std::vector<std::string> LinesAfter(std::size_t from, const std::string& start) const {
    std::vector<std::string> found;
    for (std::size_t i = from; i < run_.Count(); ++i) {
      if (run_.Text(i).rfind(start, 0) == 0) found.push_back(run_.Text(i));
    }
    return found;
  }
  // Shown, and the watcher done with its first reading (the picture last).
  void StartShown() {
    run_.StartWatcher();
    Create();
    WaitFor(PanelHostState::kShown);
    WaitForLine("pixmap 1");
  }

  PanelRun run_;
};

TEST_F(PanelItemTest, AWatcherTakesTheItemAndReadsItsTitleTooltipAndLabel) {
  run_.StartWatcher();
  Create();
  run_.item->SetTitle("Next Transit in 1 hour, 58 min");
  WaitFor(PanelHostState::kShown);
  EXPECT_EQ(run_.owner.states, std::vector<PanelHostState>{PanelHostState::kShown});
  const std::string service = "registered org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-";
  const std::size_t registered = WaitForLine(service);
  EXPECT_EQ(run_.Text(registered + 1), "title Quorvale");
  EXPECT_EQ(run_.Text(registered + 2), "tooltip Next Transit in 1 hour, 58 min");
  EXPECT_EQ(run_.Text(registered + 3), "label Next Transit in 1 hour, 58 min");
}

TEST_F(PanelItemTest, TheTooltipAndLabelFollowTheTitleOnlyWhenItChanges) {
  StartShown();
  std::size_t mark = run_.Count();
  run_.item->SetTitle("Last Transit: 6 minutes ago");
  WaitForLine("tooltip Last Transit: 6 minutes ago", mark);
  WaitForLine("label Last Transit: 6 minutes ago", mark);

  // The same title again tells the panel nothing; the next one is told once.
  mark = run_.Count();
  run_.item->SetTitle("Last Transit: 6 minutes ago");
  run_.item->SetTitle("Last Transit: 7 minutes ago");
  WaitForLine("tooltip Last Transit: 7 minutes ago", mark);
  WaitForLine("label Last Transit: 7 minutes ago", mark);
  EXPECT_EQ(LinesAfter(mark, "tooltip"), std::vector<std::string>{"tooltip Last Transit: 7 minutes ago"});
  EXPECT_EQ(LinesAfter(mark, "label"), std::vector<std::string>{"label Last Transit: 7 minutes ago"});
}

// The watcher's line for a picture: every size offered with its hash.
std::string PixmapLine(const PanelPicture& picture) {
  std::string line;
  for (const int scale : PixmapScales(picture)) {
    const std::vector<std::uint8_t> bytes = PixmapBytes(picture, scale);
    line += " " + std::to_string(picture.width * scale) + "x" + std::to_string(picture.height * scale) + ":" +
            PixmapHash(bytes.data(), bytes.size());
  }
  return line;
}

TEST_F(PanelItemTest, ThePixmapFollowsThePictureOnlyWhenItChanges) {
  StartShown();
  // 3 x 2 pixels, one of them see-through.
  const PanelPicture first{3, 2, {0xFFFF0000u, 0xFF00FF00u, 0x00008080u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u}};
  PanelPicture second = first;
  second.pixels[4] = 0xFFFFFF00u;

  std::size_t mark = run_.Count();
  run_.item->SetPicture(first);
  const std::size_t line = WaitForLine("pixmap", mark);
  EXPECT_EQ(run_.Text(line).substr(run_.Text(line).find(' ', 7)), PixmapLine(first)) << run_.Text(line);

  mark = run_.Count();
  run_.item->SetPicture(first);
  run_.item->SetPicture(second);
  WaitForLine("pixmap", mark);
  const std::vector<std::string> read = LinesAfter(mark, "pixmap");
  ASSERT_EQ(read.size(), 1u) << run_.Transcript();
  EXPECT_EQ(read[0].substr(read[0].find(' ', 7)), PixmapLine(second)) << read[0];
}

TEST_F(PanelItemTest, TheMenuListsTheEntriesAndItsClicksReachTheOwner) {
  StartShown();
  std::vector<PanelMenuEntry> entries = {
      {"&About Quorvale...", 100, false, true}, {"", 0, true, true},         {"&Galilean Satellites", 101, false, true},
      {"Mi&nimize", 0xF020, false, false},      {"R&&D under_score", 7, false, true}};
  run_.item->SetMenu(entries);
  std::size_t mark = run_.Count();
  run_.Tell("menu");
  std::size_t line = WaitForLine("menu ", mark);
  EXPECT_EQ(run_.Text(line), "menu |_About Quorvale...|-|_Galilean Satellites|[Mi_nimize]|R&D under__score");

  run_.Tell("click About Quorvale...");
  ASSERT_TRUE(run_.Until([&] { return !run_.owner.commands.empty(); })) << run_.Transcript();
  EXPECT_EQ(run_.owner.commands, std::vector<std::uint32_t>{100});

  // Labels and greyed entries change in place; a new shape is built anew.
  entries[3].enabled = true;
  entries[0].label = "&About...";
  run_.item->SetMenu(entries);
  mark = run_.Count();
  run_.Tell("menu");
  line = WaitForLine("menu ", mark);
  EXPECT_EQ(run_.Text(line), "menu |_About...|-|_Galilean Satellites|Mi_nimize|R&D under__score");
  entries.erase(entries.begin() + 1);
  run_.item->SetMenu(entries);
  mark = run_.Count();
  run_.Tell("menu");
  line = WaitForLine("menu ", mark);
  EXPECT_EQ(run_.Text(line), "menu |_About...|_Galilean Satellites|Mi_nimize|R&D under__score");
  run_.Tell("click Galilean Satellites");
  ASSERT_TRUE(run_.Until([&] { return run_.owner.commands.size() == 2; })) << run_.Transcript();
  EXPECT_EQ(run_.owner.commands.back(), 101u);
}

TEST_F(PanelItemTest, AClickOnTheItemReachesTheOwner) {
  StartShown();
  run_.Tell("activate");
  ASSERT_TRUE(run_.Until([&] { return run_.owner.activations == 1; })) << run_.Transcript();
}

TEST_F(PanelItemTest, APanelThatStartsLateGoesAwayAndComesBackIsFollowed) {
  Create();
  WaitFor(PanelHostState::kNoPanel);
  EXPECT_EQ(run_.owner.reasons.back(),
            "no panel shows status items (nothing owns org.kde.StatusNotifierWatcher on the session bus)");
  run_.StartWatcher();
  WaitFor(PanelHostState::kShown);
  run_.Tell("leave");
  WaitFor(PanelHostState::kNoPanel);
  EXPECT_EQ(run_.owner.reasons.back(), "the panel's status area (org.kde.StatusNotifierWatcher) left the bus");
  run_.Tell("return");
  WaitFor(PanelHostState::kShown);
  EXPECT_EQ(run_.owner.states, (std::vector<PanelHostState>{PanelHostState::kNoPanel, PanelHostState::kShown,
                                                            PanelHostState::kNoPanel, PanelHostState::kShown}));
}

TEST_F(PanelItemTest, AWatcherWithoutAPanelShowsNothing) {
  run_.StartWatcher({"--no-host"});
  Create();
  WaitFor(PanelHostState::kNoPanel);
  EXPECT_EQ(run_.owner.reasons.back(),
            "the session bus has a StatusNotifierWatcher, but no panel that shows its items");
  // The watcher says so on its own output, which may come a little later.
  EXPECT_TRUE(run_.Until([&] { return run_.Said("registered"); })) << run_.Transcript();
}

TEST_F(PanelItemTest, AnItemThatGoesIsDroppedByThePanelAtOnce) {
  StartShown();
  run_.item.reset();
  WaitForLine("item-gone");
}

TEST_F(PanelItemTest, OneItemAtATime) {
  Create();
  RecordingOwner other;
  EXPECT_EQ(CreatePanelItem(other, "quorvale", "Quorvale"), nullptr);
  run_.item.reset();
  EXPECT_NE(CreatePanelItem(other, "quorvale", "Quorvale"), nullptr);
}

// The environment of a run without a session bus, put back afterwards.
class NoSessionBus {
 public:
  explicit NoSessionBus(const std::string& runtimeFolder) {
    address_ = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr) runtime_ = runtime;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
  }
  ~NoSessionBus() {
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    if (runtime_) {
      setenv("XDG_RUNTIME_DIR", runtime_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::string address_;
  std::optional<std::string> runtime_;
};

TEST_F(PanelItemTest, WithoutASessionBusNoneIsStartedAndNoPanelShowsTheItem) {
  TempFolder runtime;
  NoSessionBus none(runtime.Path());
  Create();
  WaitFor(PanelHostState::kNoPanel);
  EXPECT_EQ(run_.owner.reasons.back(), "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
  EXPECT_TRUE(runtime.Entries().empty());
}

}  // namespace
