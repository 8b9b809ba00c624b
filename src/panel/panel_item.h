// The program's item in the desktop's panel: a StatusNotifierItem on the
// session bus (the freedesktop/KDE protocol that KDE Plasma, Xfce, Cinnamon,
// MATE, Budgie, LXQt and GNOME's indicator extension host), showing a
// picture, a tooltip and a label, with a menu served by the dbusmenu
// protocol.
//
// Everything that uses GLib, GIO and libdbusmenu lives behind this header, in
// the library quorvale_panel; nothing here names their types, so a program
// that never shows an item needs nothing of them.
//
// The item is one-threaded as its owner sees it: every call and every
// callback happens on the owner's thread. GIO talks to the bus on a thread of
// its own and hands what arrives to GLib's default main context, which the
// owner runs through Wait() and Dispatch(): it includes Wait()'s descriptors
// and time-out in its own wait for events, and calls Dispatch() when one of
// them is ready or the time-out has passed. Nothing is waited for while
// nothing happens on the bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A picture: `pixels` are 0xAARRGGBB, row by row from the top; alpha 0 lets
// the panel show through, 0xFF is painted.
struct PanelPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const PanelPicture&) const = default;
};

// One entry of the item's menu. `label` is UTF-8 with "&" before the
// mnemonic letter ("&&" for an "&" itself), as the program's menus write it.
struct PanelMenuEntry {
  std::string label;
  std::uint32_t command = 0;  // what PanelCommandChosen reports
  bool separator = false;
  bool enabled = true;

  bool operator==(const PanelMenuEntry&) const = default;
};

enum class PanelHostState {
  kWaiting,  // no answer yet from the bus and the panel
  kShown,    // a panel hosts the item
  kNoPanel,  // nothing shows the item (the reason says why)
};

// What the item tells its owner, always from Dispatch().
class PanelItemOwner {
 public:
  virtual ~PanelItemOwner() = default;
  // Whether a panel shows the item; `reason` (plain English, one line
  // without a full stop) says why not. Called on every change of either.
  virtual void PanelHostChanged(PanelHostState state, const std::string& reason) = 0;
  // The user clicked the item (the panel's primary action).
  virtual void PanelActivated() = 0;
  // The user chose the menu entry of `command`.
  virtual void PanelCommandChosen(std::uint32_t command) = 0;
};

// What the owner's wait for events must include for the item.
struct PanelWaitDescriptor {
  int fd = -1;
  bool read = false;
  bool write = false;

  bool operator==(const PanelWaitDescriptor&) const = default;
};
struct PanelWait {
  std::vector<PanelWaitDescriptor> descriptors;
  int timeoutMs = -1;  // -1: no time-out; 0: Dispatch() at once
};

class PanelItem {
 public:
  virtual ~PanelItem() = default;

  // The icon's title: the tooltip's title and the label panels show beside
  // the picture. The panel hears of a new text only.
  virtual void SetTitle(std::string_view utf8) = 0;
  // The picture; the panel hears of a changed one only.
  virtual void SetPicture(const PanelPicture& picture) = 0;
  // The menu, top to bottom. Entries that only change their label or whether
  // they are enabled are updated in place.
  virtual void SetMenu(const std::vector<PanelMenuEntry>& entries) = 0;

  virtual PanelHostState State() const = 0;

  // Runs whatever is ready (messages from the bus, timers due) without
  // waiting; may call the owner. Never call it (or Wait) from an owner's
  // callback.
  virtual void Dispatch() = 0;
  // What to wait for next; ask again after every call into the item.
  virtual PanelWait Wait() = 0;
};

// A new item for the application `id` (a short lower-case name) called `name`
// (the item's title, which panels list it by), reporting to `owner`, which
// must outlive it. It goes onto the session bus at once and
// the answer comes through PanelHostChanged from a later Dispatch(). Without
// a session bus (no DBUS_SESSION_BUS_ADDRESS and no $XDG_RUNTIME_DIR/bus)
// none is started. One item exists at a time in a process: nullptr while
// another one does.
std::unique_ptr<PanelItem> CreatePanelItem(PanelItemOwner& owner, std::string_view id, std::string_view name);
