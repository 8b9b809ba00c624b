/*
 * Keeps the menu that a dbusmenu server publishes in step with the program's entries. Set compares
 * the new list with the last one: if the number of entries and the separator positions match, only
 * the changed items are updated in place; otherwise Rebuild makes a new root. Each item carries
 * its command as object data under kCommandKey, and OnActivated reads that back and passes it to
 * chosen_.
 */
#include "panel/panel_menu.h"

#include <libdbusmenu-glib/client.h>
#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>

#include <utility>

#include "panel/panel_text.h"

namespace {

// The object-data key under which each item keeps its command number.
constexpr const char* kCommandKey = "quorvale-command";

void ApplyEntry(DbusmenuMenuitem* item, const PanelMenuEntry& entry) {
  // A separator only gets its type; its label and enabled state are never set.
  if (entry.separator) {
    dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_TYPE, DBUSMENU_CLIENT_TYPES_SEPARATOR);
    return;
  }
  dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, DbusmenuLabel(entry.label).c_str());
  dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_ENABLED, entry.enabled ? TRUE : FALSE);
}

}  // namespace

PanelMenu::PanelMenu(const char* objectPath, std::function<void(std::uint32_t)> chosen)
    : server_(dbusmenu_server_new(objectPath)), chosen_(std::move(chosen)) {
  // The server gets an empty root at once, before any Set.
  Rebuild({});
}

PanelMenu::~PanelMenu() {
  // The handlers carry this as their data, so they are disconnected first: an activation arriving
  // later must not reach a destroyed menu.
  for (DbusmenuMenuitem* item : items_) g_signal_handlers_disconnect_by_data(item, this);
  g_object_unref(server_);
}

void PanelMenu::Set(const std::vector<PanelMenuEntry>& entries) {
  // An unchanged list sends nothing to the bus.
  if (entries == entries_) return;
  if (!SameShape(entries)) {
    Rebuild(entries);
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == entries_[i]) continue;
    ApplyEntry(items_[i], entries[i]);
    // The command is stored again because an entry that keeps its place may still change its
    // command.
    g_object_set_data(G_OBJECT(items_[i]), kCommandKey, GUINT_TO_POINTER(entries[i].command));
  }
  entries_ = entries;
}

// The same entries in number and kind: separators where separators were.
bool PanelMenu::SameShape(const std::vector<PanelMenuEntry>& entries) const {
  if (entries.size() != entries_.size()) return false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].separator != entries_[i].separator) return false;
  }
  return true;
}

void PanelMenu::Rebuild(const std::vector<PanelMenuEntry>& entries) {
  // The old items stay alive while the old root does; the server drops that root when it gets the
  // new one.
  for (DbusmenuMenuitem* item : items_) g_signal_handlers_disconnect_by_data(item, this);
  items_.clear();
  DbusmenuMenuitem* root = dbusmenu_menuitem_new();
  for (const PanelMenuEntry& entry : entries) {
    DbusmenuMenuitem* item = dbusmenu_menuitem_new();
    ApplyEntry(item, entry);
    g_object_set_data(G_OBJECT(item), kCommandKey, GUINT_TO_POINTER(entry.command));
    if (!entry.separator) {
      g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED, G_CALLBACK(OnActivated), this);
    }
    dbusmenu_menuitem_child_append(root, item);  // the root takes its own reference
    items_.push_back(item);
    // The root now holds the only reference, so items_ borrows pointers that stay valid as long as
    // the server keeps this root.
    g_object_unref(item);
  }
  // The server holds the root from here on, and lets the old one go.
  dbusmenu_server_set_root(server_, root);
  g_object_unref(root);
  entries_ = entries;
}

void PanelMenu::OnActivated(DbusmenuMenuitem* item, unsigned timestamp, void* data) {
  (void)timestamp;
  auto* menu = static_cast<PanelMenu*>(data);
  // The command went in as a pointer-sized integer and comes back out as an unsigned number.
  menu->chosen_(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kCommandKey)));
}
