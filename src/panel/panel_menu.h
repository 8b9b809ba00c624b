// The item's menu on the bus through libdbusmenu-glib: a root whose children
// are the program's entries, rebuilt when the entries' shape changes and
// updated in place when only labels or enabled states change.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "panel/panel_item.h"

struct _DbusmenuServer;
struct _DbusmenuMenuitem;

class PanelMenu {
 public:
  // The menu served at `objectPath` on the session bus; `chosen` hears of
  // the command of each entry the user clicks.
  PanelMenu(const char* objectPath, std::function<void(std::uint32_t)> chosen);
  ~PanelMenu();
  PanelMenu(const PanelMenu&) = delete;
  PanelMenu& operator=(const PanelMenu&) = delete;

  void Set(const std::vector<PanelMenuEntry>& entries);

 private:
  static void OnActivated(struct _DbusmenuMenuitem* item, unsigned timestamp, void* data);
  void Rebuild(const std::vector<PanelMenuEntry>& entries);
  bool SameShape(const std::vector<PanelMenuEntry>& entries) const;

  struct _DbusmenuServer* server_ = nullptr;
  std::vector<struct _DbusmenuMenuitem*> items_;  // the root's children, owned by it
  std::vector<PanelMenuEntry> entries_;
  std::function<void(std::uint32_t)> chosen_;
};
