// The window the program wants in the desktop's panel, shown there by the
// panel item (panel/panel_item.h): the icon's picture, its title and the
// system menu as the layer keeps them, updated as they change; a click on the
// item restores the window (the status page) or minimises it again, a menu
// entry is the system command it stands for. While a panel hosts the item,
// or may still answer, the desktop icon is hidden; when none does, it is
// shown again.
//
// The item's bus traffic reaches the program through FLTK's own wait: its
// descriptors are watched with Fl::add_fd and its next timer is an FLTK
// time-out, so it is served in every FLTK loop (the message box's and the
// menu's too) and wakes nothing while the bus is quiet.
#include <FL/Fl.H>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/fltk_state.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"
#include "platform/windows/window_panel.h"
#include "text/cp1252.h"

namespace {

void Rewatch();

// The item's entries: the system menu as it stands, each entry enabled as
// the desktop's menu would show it. Move cannot apply to an icon in the panel.
std::vector<PanelMenuEntry> PanelMenuOf(WindowHandle window) {
  std::vector<PanelMenuEntry> entries;
  const MenuHandle menu = GetSystemMenu(window, false);
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MenuEntry entry;
    if (!GetMenuEntry(menu, position, entry)) continue;
    if (entry.separator) {
      entries.push_back(PanelMenuEntry{"", 0, true, true});
      continue;
    }
    const bool available = SystemCommandAvailable(window, entry.command) &&
                           !(entry.command == SC_MOVE && IsIconic(window));
    entries.push_back(PanelMenuEntry{Cp1252ToUtf8(entry.text), entry.command, false, available});
  }
  return entries;
}

std::string StateName(PanelHostState state) {
  switch (state) {
    case PanelHostState::kWaiting: return "waiting";
    case PanelHostState::kShown: return "shown";
    case PanelHostState::kNoPanel: return "no-panel";
  }
  return "";
}

PanelPresence PresenceOf(PanelHostState state) {
  switch (state) {
    case PanelHostState::kWaiting: return PanelPresence::kWaiting;
    case PanelHostState::kShown: return PanelPresence::kShown;
    case PanelHostState::kNoPanel: return PanelPresence::kNoPanel;
  }
  return PanelPresence::kWaiting;
}

// What the item reports, on the program's thread from Dispatch().
class PanelOwner final : public PanelItemOwner {
 public:
  explicit PanelOwner(WindowHandle window) : window_(window) {}

  void PanelHostChanged(PanelHostState state, const std::string& reason) override {
    LogShown("panel|" + StateName(state) + (reason.empty() ? "" : "|" + reason));
    Fltk().panel->state = state;
    // The icon comes back, or goes, with the panel.
    SyncWindowView(window_, kWindowShown);
    DeviceEvent answer = UserEvent(DeviceEventKind::kPanelAnswer, window_, 0,
                                   static_cast<MessageParam>(PresenceOf(state)), 0);
    answer.text = Utf8ToCp1252(reason);
    Report(answer);
  }
  void PanelActivated() override {
    LogShown("panel-activated");
    Report(UserEvent(DeviceEventKind::kSystemCommand, window_, 0, IsIconic(window_) ? SC_RESTORE : SC_MINIMIZE));
  }
  void PanelCommandChosen(std::uint32_t command) override {
    LogShown("panel-chosen|" + std::to_string(command));
    Report(UserEvent(DeviceEventKind::kSystemCommand, window_, 0, command));
  }

 private:
  WindowHandle window_;
};

// Runs what the item has ready, then watches what it waits for next.
void DispatchPanel() {
  PanelView* panel = Fltk().panel.get();
  if (panel == nullptr || panel->dispatching) return;  // not within itself (a nested FLTK loop)
  panel->dispatching = true;
  panel->item->Dispatch();
  panel->dispatching = false;
  Rewatch();
}

void OnDescriptorReady(int fd, void*) {
  (void)fd;
  DispatchPanel();
}

void OnTimeout(void*) { DispatchPanel(); }

void Unwatch(PanelView& panel) {
  for (const PanelWaitDescriptor& watched : panel.watched) Fl::remove_fd(watched.fd);
  panel.watched.clear();
  Fl::remove_timeout(OnTimeout);
}

void Rewatch() {
  PanelView* panel = Fltk().panel.get();
  if (panel == nullptr || panel->dispatching) return;
  const PanelWait wait = panel->item->Wait();
  if (wait.descriptors != panel->watched) {
    Unwatch(*panel);
    for (const PanelWaitDescriptor& wanted : wait.descriptors) {
      const int when = (wanted.read ? FL_READ : 0) | (wanted.write ? FL_WRITE : 0);
      if (when != 0) Fl::add_fd(wanted.fd, when, OnDescriptorReady);
    }
    panel->watched = wait.descriptors;
  }
  Fl::remove_timeout(OnTimeout);
  if (wait.timeoutMs >= 0) Fl::add_timeout(static_cast<double>(wait.timeoutMs) / 1000.0, OnTimeout);
}

void OpenPanel(WindowHandle window) {
  auto panel = std::make_unique<PanelView>();
  panel->window = window;
  panel->owner = std::make_unique<PanelOwner>(window);
  panel->item = CreatePanelItem(*panel->owner, "quorvale", "Quorvale");
  if (!panel->item) return;
  LogShown("panel|asked");
  Fltk().panel = std::move(panel);
}

}  // namespace

void ClosePanel() {
  FltkState& state = Fltk();
  if (!state.panel) return;
  Unwatch(*state.panel);
  // The item goes before its owner.
  state.panel->item.reset();
  state.panel.reset();
  LogShown("panel|closed");
}

void SyncPanel(WindowHandle window, unsigned what) {
  FltkState& state = Fltk();
  const bool wanted = (what & kWindowDestroyed) == 0 && GetPanelPresence(window) != PanelPresence::kNotAsked;
  const bool ours = state.panel && state.panel->window == window;
  if (!wanted) {
    // Never from within the item's own Dispatch: the layer changes its wish
    // only while the program handles a message.
    if (ours && !state.panel->dispatching) ClosePanel();
    return;
  }
  if (!ours) {
    if (state.panel) return;  // one window in the panel at a time
    OpenPanel(window);
    if (!state.panel) return;
  }
  PanelItem& item = *state.panel->item;
  item.SetTitle(Cp1252ToUtf8(WindowText(window)));
  // A new title changes nothing else, and the menu asks the X server
  // whether Switch To can apply: not once a minute for nothing.
  if (!ours || (what & ~kWindowTitled) != 0) {
    item.SetMenu(PanelMenuOf(window));
    state.panel->picturePending = true;
  }
  Rewatch();
}

void PresentToPanel(WindowHandle window) {
  PanelView* panel = Fltk().panel.get();
  if (panel != nullptr && panel->window == window) panel->picturePending = true;
}

void FlushPanel() {
  PanelView* panel = Fltk().panel.get();
  if (panel == nullptr || !panel->picturePending) return;
  panel->picturePending = false;
  // The status page is no picture for the panel: it keeps the icon's.
  const WindowView* view = FindView(panel->window);
  if (view == nullptr || !IsIconic(panel->window) || view->presented.empty()) return;
  PanelPicture picture;
  picture.width = view->width;
  picture.height = view->height;
  picture.pixels = view->presented;
  panel->item->SetPicture(picture);
  Rewatch();
}

bool PanelHoldsIcon(WindowHandle window) {
  const PanelView* panel = Fltk().panel.get();
  return panel != nullptr && panel->window == window && panel->state != PanelHostState::kNoPanel;
}
