// panel_watcher: a small status-item watcher for the tests, standing in for
// a desktop panel on a session bus of the test's own.
//
// It owns org.kde.StatusNotifierWatcher, takes the items that register, and
// reads them as a panel does: their properties at once and again after each
// of their signals, their menu through dbusmenu. It prints one line per thing
// it saw on standard output, each after the wall-clock time in milliseconds:
//   <ms> watcher-ready                  the name is ours
//   <ms> registered <service>
//   <ms> title <text> / tooltip <text> / label <text>
//   <ms> pixmap <n> <W>x<H>:<hash> ...  every size offered (PixmapHash of its
//                                       ARGB bytes); with --pixmaps DIR the
//                                       first is written as DIR/pixmap-<n>.pam
//   <ms> menu |<label>|-|[<greyed>]...  the labels as dbusmenu writes them
//   <ms> clicked <text> / no-entry <text> / activated / left / back
//   <ms> item-gone                      the item's name left the bus
//   <ms> error <what>
// and takes commands, one a line, on standard input:
//   menu              read the menu and print it
//   click <text>      click the entry whose label (without its mnemonic) is <text>
//   activate          click the item itself
//   leave / return    give up the watcher's name (the panel goes away) / take it again
// It ends at the end of its input.
//
//   panel_watcher [--no-host] [--pixmaps DIR]
// --no-host: the watcher says that no host (panel) shows its items.
#include <gio/gio.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pixmap_hash.h"

namespace {

// kWatcherName is the name a panel's watcher owns and items look for. kWatcherPath is where the
// watcher object is registered in main.
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kMenuInterface = "com.canonical.dbusmenu";

// Introspection data for the registered object. OnWatcherCall answers its methods and
// OnWatcherProperty its three properties.
constexpr const char* kWatcherXml =
    "<node><interface name='org.kde.StatusNotifierWatcher'>"
    " <method name='RegisterStatusNotifierItem'><arg name='service' type='s' direction='in'/></method>"
    " <method name='RegisterStatusNotifierHost'><arg name='service' type='s' direction='in'/></method>"
    " <property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
    " <property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
    " <property name='ProtocolVersion' type='i' access='read'/>"
    " <signal name='StatusNotifierItemRegistered'><arg type='s'/></signal>"
    " <signal name='StatusNotifierItemUnregistered'><arg type='s'/></signal>"
    " <signal name='StatusNotifierHostRegistered'/>"
    "</interface></node>";

// The program's only state, shared by every callback, which all take null user data. It follows
// one item at a time: a new registration replaces the one before.
struct Watcher {
  GDBusConnection* bus = nullptr;
  GMainLoop* loop = nullptr;
  // Answered as IsStatusNotifierHostRegistered. It is false only with --no-host, which is how an
  // item learns there is a watcher but no panel.
  bool hostPresent = true;
  std::string pixmapFolder;
  // The ownership id of kWatcherName. It is set to 0 by "leave" and renewed by "return".
  unsigned nameId = 0;
  // The id of the watcher object's registration on the bus.
  unsigned objectId = 0;
  // The item: its bus name and object path.
  std::string service;
  // Where the item's properties and signals are read. With a bus name as service, this is
  // "/StatusNotifierItem".
  std::string path;
  // Watch on the item's bus name that drives OnItemVanished. It is replaced on each registration.
  unsigned itemWatchId = 0;
  // Subscription to the item's signals. It is 0 when no item is held.
  unsigned signalId = 0;
  // Number of pixmap readings so far, starting at 1. It numbers both the "pixmap <n>" lines and
  // the .pam files.
  int pixmaps = 0;
  // How often kWatcherName has been acquired. The first acquisition prints "watcher-ready" and
  // later ones print "back".
  int namesTaken = 0;
  std::string input;  // standard input not yet taken as lines
};

Watcher watcher;

// Every line is prefixed with the wall-clock time in milliseconds (g_get_real_time gives
// microseconds). Each line is flushed because standard output is a pipe, and buffering would hold
// lines back from the test that waits on them.
void Say(const std::string& line) {
  std::printf("%lld %s\n", static_cast<long long>(g_get_real_time() / 1000), line.c_str());
  std::fflush(stdout);
}

// A label as the user reads it: dbusmenu's "_x" marks x, "__" is "_".
std::string Plain(const std::string& label) {
  // Each single "_" is dropped and "__" yields one "_". For example, "_About" gives "About",
  // "under__score" gives "under_score", and a trailing lone "_" vanishes.
  std::string plain;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '_') {
      plain += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '_') {
      plain += '_';
      ++i;
    }
  }
  return plain;
}

// Writes a PAM file with 8-bit RGB_ALPHA tuples. A file that cannot be opened is skipped without a
// message.
void WritePam(const std::string& file, int width, int height, const std::uint8_t* argb) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return;
  std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width, height);
  for (int i = 0; i < width * height; ++i) {
    // The input is A,R,G,B and PAM wants R,G,B,A, so each pixel's bytes are rotated by one.
    const std::uint8_t rgba[4] = {argb[i * 4 + 1], argb[i * 4 + 2], argb[i * 4 + 3], argb[i * 4]};
    std::fwrite(rgba, 1, 4, out);
  }
  std::fclose(out);
}

// ---------------------------------------------------------------------------
// Reading the item.

GVariant* ItemProperty(const char* name) {
  // Reads the item's property through org.freedesktop.DBus.Properties.Get with a 5-second limit.
  // On failure it prints an "error reading" line and returns null. Otherwise it returns the
  // unboxed value, which the caller must unref.
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      watcher.bus, watcher.service.c_str(), watcher.path.c_str(), "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kItemInterface, name), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
      &error);
  if (reply == nullptr) {
    Say(std::string("error reading ") + name + ": " + error->message);
    g_error_free(error);
    return nullptr;
  }
  GVariant* value = nullptr;
  // The "(v)" format hands back its own reference to the inner value, so the reply can be released
  // straight after.
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  return value;
}

// Prints a string property after `word`. It is used for Title and XAyatanaLabel.
void ReadText(const char* property, const char* word) {
  GVariant* value = ItemProperty(property);
  if (value == nullptr) return;
  Say(std::string(word) + " " + g_variant_get_string(value, nullptr));
  g_variant_unref(value);
}

void ReadToolTip() {
  GVariant* value = ItemProperty("ToolTip");
  if (value == nullptr) return;
  const char* title = "";
  // A ToolTip is (icon name, pixmaps, title, description), and child 2 is the title. "&s" borrows
  // the string from value, so value is released only after Say.
  g_variant_get_child(value, 2, "&s", &title);
  Say(std::string("tooltip ") + title);
  g_variant_unref(value);
}

// IconPixmap is an array of (width, height, bytes). Every entry is added to one line as WxH:hash,
// and the counter advances only when the property was read.
void ReadPixmap() {
  GVariant* value = ItemProperty("IconPixmap");
  if (value == nullptr) return;
  std::string line = "pixmap " + std::to_string(++watcher.pixmaps);
  GVariantIter iter;
  g_variant_iter_init(&iter, value);
  gint32 width = 0, height = 0;
  GVariant* data = nullptr;
  bool first = true;
  while (g_variant_iter_next(&iter, "(ii@ay)", &width, &height, &data)) {
    gsize size = 0;
    // The element size is 1 because these are bytes, so `size` is the byte count.
    const auto* bytes = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(data, &size, 1));
    line += " " + std::to_string(width) + "x" + std::to_string(height) + ":" + PixmapHash(bytes, size);
    // For example, a 3x2 entry must hold 24 bytes. Any other count is hashed as it is but marked
    // "(bad-size)".
    if (static_cast<gsize>(width) * static_cast<gsize>(height) * 4 != size) line += "(bad-size)";
    // Only the first entry is written, and only when its byte count matches, so WritePam never
    // reads past the data.
    if (first && !watcher.pixmapFolder.empty() && static_cast<gsize>(width) * height * 4 == size) {
      WritePam(watcher.pixmapFolder + "/pixmap-" + std::to_string(watcher.pixmaps) + ".pam", width, height, bytes);
    }
    first = false;
    g_variant_unref(data);
  }
  Say(line);
  g_variant_unref(value);
}

// The item's dbusmenu object path, or "" when it cannot be read.
std::string MenuPath() {
  GVariant* value = ItemProperty("Menu");
  if (value == nullptr) return "";
  std::string path = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  return path;
}

// The menu's top level: (id, label, enabled, separator) of each entry.
struct MenuItem {
  int id = 0;
  std::string label;
  bool enabled = true;
  bool separator = false;
};

// GetLayout(parent 0, depth 1, the three properties) returns (revision, (id, properties,
// children)). Each child is a variant boxing its own (id, properties, children), and only the top
// level is taken. The result is empty when the path or the call fails.
std::vector<MenuItem> ReadMenu() {
  std::vector<MenuItem> items;
  const std::string path = MenuPath();
  if (path.empty()) return items;
  GError* error = nullptr;
  const char* wanted[] = {"label", "enabled", "type", nullptr};
  GVariant* reply = g_dbus_connection_call_sync(
      watcher.bus, watcher.service.c_str(), path.c_str(), kMenuInterface, "GetLayout",
      g_variant_new("(ii^as)", 0, 1, wanted), G_VARIANT_TYPE("(u(ia{sv}av))"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
      &error);
  if (reply == nullptr) {
    Say(std::string("error reading the menu: ") + error->message);
    g_error_free(error);
    return items;
  }
  // Child 1 of the reply is the root layout, and the root's child 2 is its array of children.
  GVariant* root = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(root, 2);
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    MenuItem item;
    GVariant* properties = nullptr;
    g_variant_get_child(child, 0, "i", &item.id);
    properties = g_variant_get_child_value(child, 1);
    const char* text = nullptr;
    // A property the item leaves out keeps the MenuItem default: no label, enabled, and not a
    // separator.
    if (g_variant_lookup(properties, "label", "&s", &text)) item.label = text;
    gboolean enabled = TRUE;
    if (g_variant_lookup(properties, "enabled", "b", &enabled)) item.enabled = enabled != FALSE;
    const char* type = nullptr;
    if (g_variant_lookup(properties, "type", "&s", &type)) item.separator = std::string(type) == "separator";
    items.push_back(item);
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(root);
  g_variant_unref(reply);
  return items;
}

void PrintMenu() {
  std::string line = "menu ";
  for (const MenuItem& item : ReadMenu()) {
    // Separators print as "|-" and greyed entries as "|[label]". Labels are kept in their dbusmenu
    // form, with "_" marks.
    line += item.separator ? "|-" : item.enabled ? "|" + item.label : "|[" + item.label + "]";
  }
  Say(line);
}

// The menu and its path are read afresh on each click, so ids follow a menu the item has rebuilt.
// The first non-separator entry whose Plain label equals `text` gets an Event "clicked" with an
// int32 0 as data and timestamp 0.
void Click(const std::string& text) {
  for (const MenuItem& item : ReadMenu()) {
    if (item.separator || Plain(item.label) != text) continue;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        watcher.bus, watcher.service.c_str(), MenuPath().c_str(), kMenuInterface, "Event",
        g_variant_new("(isvu)", item.id, "clicked", g_variant_new_int32(0), 0u), nullptr, G_DBUS_CALL_FLAGS_NONE,
        5000, nullptr, &error);
    if (reply == nullptr) {
      Say(std::string("error clicking: ") + error->message);
      g_error_free(error);
      return;
    }
    g_variant_unref(reply);
    Say("clicked " + text);
    return;
  }
  // Reached only when no entry matched.
  Say("no-entry " + text);
}

// Calls the item's Activate at coordinates (0, 0) and prints "activated" once the call has
// returned.
void Activate() {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(watcher.bus, watcher.service.c_str(), watcher.path.c_str(),
                                                kItemInterface, "Activate", g_variant_new("(ii)", 0, 0), nullptr,
                                                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (reply == nullptr) {
    Say(std::string("error activating: ") + error->message);
    g_error_free(error);
    return;
  }
  g_variant_unref(reply);
  Say("activated");
}

// Like a panel, this re-reads the changed property after NewToolTip, NewIcon and NewTitle.
// XAyatanaNewLabel carries the new label as its first argument, so that label is printed without a
// read.
void OnItemSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                  GVariant* parameters, gpointer) {
  const std::string name(signal);
  if (name == "NewToolTip") ReadToolTip();
  if (name == "NewIcon") ReadPixmap();
  if (name == "NewTitle") ReadText("Title", "title");
  if (name == "XAyatanaNewLabel") {
    const char* label = "";
    g_variant_get_child(parameters, 0, "&s", &label);
    Say(std::string("label ") + label);
  }
}

// Returns when no item is held, so "item-gone" is printed at most once per item. Clearing service
// also empties RegisteredStatusNotifierItems; the name watch stays until the next registration
// replaces it.
void OnItemVanished(GDBusConnection*, const gchar*, gpointer) {
  if (watcher.service.empty()) return;
  Say("item-gone");
  g_dbus_connection_signal_unsubscribe(watcher.bus, watcher.signalId);
  watcher.signalId = 0;
  watcher.service.clear();
}

// ---------------------------------------------------------------------------
// The watcher's object.

void TakeItem(const std::string& service, const std::string& sender) {
  // The service is a bus name, or an object path on the sender's connection.
  const bool isPath = !service.empty() && service[0] == '/';
  // For example, "/my/item" sent from ":1.5" gives service ":1.5" at path "/my/item". A name such
  // as "org.kde.StatusNotifierItem-123-1" is used at "/StatusNotifierItem".
  watcher.service = isPath ? sender : service;
  watcher.path = isPath ? service : "/StatusNotifierItem";
  // The old watch and subscription are dropped first, so a second registration does not leave the
  // watcher following two items.
  if (watcher.itemWatchId != 0) g_bus_unwatch_name(watcher.itemWatchId);
  watcher.itemWatchId = g_bus_watch_name_on_connection(watcher.bus, watcher.service.c_str(),
                                                       G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr, OnItemVanished,
                                                       nullptr, nullptr);
  if (watcher.signalId != 0) g_dbus_connection_signal_unsubscribe(watcher.bus, watcher.signalId);
  watcher.signalId = g_dbus_connection_signal_subscribe(watcher.bus, watcher.service.c_str(), kItemInterface,
                                                        nullptr, watcher.path.c_str(), nullptr,
                                                        G_DBUS_SIGNAL_FLAGS_NONE, OnItemSignal, nullptr, nullptr);
  // The line repeats what the item sent, not the resolved name. The reads then run in a fixed
  // order, title, tooltip, label and pixmap last, which the tests count on when they look at the
  // lines after "registered".
  Say("registered " + service);
  ReadText("Title", "title");
  ReadToolTip();
  ReadText("XAyatanaLabel", "label");
  ReadPixmap();
}

// Both methods take one string. The reply goes out before TakeItem, so the caller has its answer
// before the watcher makes its own synchronous calls back to it. RegisterStatusNotifierHost is
// acknowledged and otherwise ignored.
void OnWatcherCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  const char* service = "";
  g_variant_get(parameters, "(&s)", &service);
  const std::string taken(service);
  g_dbus_method_invocation_return_value(invocation, nullptr);
  if (std::string(method) == "RegisterStatusNotifierItem") TakeItem(taken, sender);
}

// ProtocolVersion is 0. The item list holds the one followed item, or nothing when service is
// empty.
GVariant* OnWatcherProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                            GError** error, gpointer) {
  const std::string name(property);
  if (name == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(watcher.hostPresent ? TRUE : FALSE);
  if (name == "ProtocolVersion") return g_variant_new_int32(0);
  if (name == "RegisteredStatusNotifierItems") {
    const char* items[] = {watcher.service.c_str(), nullptr};
    // With length 0 the array is empty even though `items` holds an empty string.
    return g_variant_new_strv(items, watcher.service.empty() ? 0 : 1);
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
  return nullptr;
}

// Called when the name is first taken and again after each "return".
void OnNameAcquired(GDBusConnection*, const gchar*, gpointer) {
  Say(watcher.namesTaken++ == 0 ? "watcher-ready" : "back");
}

// With DO_NOT_QUEUE this means another connection holds the name. StartWatcher in the test waits
// for either "watcher-ready" or this "error" line.
void OnNameLost(GDBusConnection*, const gchar*, gpointer) { Say("error the watcher's name cannot be had"); }

void OwnName() {
  // DO_NOT_QUEUE fails at once when the name is taken, instead of waiting in line for it.
  watcher.nameId = g_bus_own_name_on_connection(watcher.bus, kWatcherName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                                OnNameAcquired, OnNameLost, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Commands.

void Command(const std::string& line) {
  // Each input line is one command. An empty line is ignored, and anything unknown is reported as
  // an error line.
  if (line == "menu") {
    PrintMenu();
  } else if (line.rfind("click ", 0) == 0) {
    Click(line.substr(6));
  } else if (line == "activate") {
    Activate();
  } else if (line == "leave") {
    // Giving up the name makes the panel look gone to items. The object stays registered, so
    // "return" only has to take the name again.
    g_bus_unown_name(watcher.nameId);
    watcher.nameId = 0;
    Say("left");
  } else if (line == "return") {
    // On success OnNameAcquired prints "back".
    OwnName();
  } else if (!line.empty()) {
    Say("error unknown command " + line);
  }
}

// A read of 0 (end of input) or an error stops the main loop, which ends the program. A line
// without its newline waits in watcher.input for the rest; one read can hold several commands.
gboolean OnInput(gint fd, GIOCondition, gpointer) {
  char buffer[512];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got <= 0) {
    g_main_loop_quit(watcher.loop);
    return G_SOURCE_REMOVE;
  }
  watcher.input.append(buffer, static_cast<std::size_t>(got));
  for (std::size_t end = watcher.input.find('\n'); end != std::string::npos; end = watcher.input.find('\n')) {
    const std::string line = watcher.input.substr(0, end);
    watcher.input.erase(0, end + 1);
    Command(line);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  // "--pixmaps" needs a following folder. Without one, as with any other argument, the usage line
  // is printed and the exit status is 2.
  for (int i = 1; i < argc; ++i) {
    const std::string argument(argv[i]);
    if (argument == "--no-host") {
      watcher.hostPresent = false;
    } else if (argument == "--pixmaps" && i + 1 < argc) {
      watcher.pixmapFolder = argv[++i];
    } else {
      std::fprintf(stderr, "usage: panel_watcher [--no-host] [--pixmaps DIR]\n");
      return 2;
    }
  }
  GError* error = nullptr;
  watcher.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (watcher.bus == nullptr) {
    std::fprintf(stderr, "panel_watcher: no session bus: %s\n", error->message);
    return 1;
  }
  // g_bus_get_sync returns a connection that by default ends the process when the bus closes.
  // Turning that off leaves ending to the end of input.
  g_dbus_connection_set_exit_on_close(watcher.bus, FALSE);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
  // Method calls and property reads have handlers; there is no property setter.
  static const GDBusInterfaceVTable vtable{OnWatcherCall, OnWatcherProperty, nullptr, {}};
  // The object is registered before the name is owned, so it is already there when items see the
  // watcher appear.
  watcher.objectId = g_dbus_connection_register_object(watcher.bus, kWatcherPath, node->interfaces[0], &vtable,
                                                       nullptr, nullptr, &error);
  g_dbus_node_info_unref(node);
  if (watcher.objectId == 0) {
    std::fprintf(stderr, "panel_watcher: %s\n", error->message);
    return 1;
  }
  OwnName();
  // HUP and ERR are watched as well as IN, so a closed input also wakes OnInput, whose read then
  // returns 0 or -1.
  g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, nullptr);
  watcher.loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(watcher.loop);
  // Reached once OnInput has stopped the loop at the end of input.
  g_main_loop_unref(watcher.loop);
  g_object_unref(watcher.bus);
  return 0;
}
