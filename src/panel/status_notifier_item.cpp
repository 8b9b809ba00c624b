// The item on the session bus: the org.kde.StatusNotifierItem object, its
// registration with the panel's org.kde.StatusNotifierWatcher, and whether a
// panel hosts it.
//
// The protocol: freedesktop.org's StatusNotifierItem specification (the KDE
// names, which every host uses), with the label of Ayatana's indicators
// (XAyatanaLabel) that some panels show beside the picture.
//
// The item follows the watcher's name on the bus: registered when the
// watcher appears (at once, or when a panel starts later), shown when the
// watcher says that a host (a panel) is there, and not shown when the watcher
// leaves the bus.
#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "panel/main_context.h"
#include "panel/panel_item.h"
#include "panel/panel_menu.h"
#include "panel/panel_text.h"

namespace {

constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
// How long registering may take before the panel counts as not answering.
constexpr int kRegisterTimeoutMs = 5000;
// How long the first answer (bus, watcher) may take before the owner hears
// that no panel answers; a later answer still counts.
constexpr unsigned kFirstAnswerSeconds = 5;

constexpr const char* kItemXml =
    "<node>"
    " <interface name='org.kde.StatusNotifierItem'>"
    "  <property name='Category' type='s' access='read'/>"
    "  <property name='Id' type='s' access='read'/>"
    "  <property name='Title' type='s' access='read'/>"
    "  <property name='Status' type='s' access='read'/>"
    "  <property name='WindowId' type='i' access='read'/>"
    "  <property name='IconThemePath' type='s' access='read'/>"
    "  <property name='IconName' type='s' access='read'/>"
    "  <property name='IconPixmap' type='a(iiay)' access='read'/>"
    "  <property name='OverlayIconName' type='s' access='read'/>"
    "  <property name='OverlayIconPixmap' type='a(iiay)' access='read'/>"
    "  <property name='AttentionIconName' type='s' access='read'/>"
    "  <property name='AttentionIconPixmap' type='a(iiay)' access='read'/>"
    "  <property name='AttentionMovieName' type='s' access='read'/>"
    "  <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>"
    "  <property name='ItemIsMenu' type='b' access='read'/>"
    "  <property name='Menu' type='o' access='read'/>"
    "  <property name='XAyatanaLabel' type='s' access='read'/>"
    "  <property name='XAyatanaLabelGuide' type='s' access='read'/>"
    "  <property name='XAyatanaOrderingIndex' type='u' access='read'/>"
    "  <method name='ContextMenu'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>"
    "  <method name='Activate'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>"
    "  <method name='SecondaryActivate'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>"
    "  <method name='Scroll'><arg name='delta' type='i' direction='in'/><arg name='orientation' type='s' direction='in'/></method>"
    "  <signal name='NewTitle'/>"
    "  <signal name='NewIcon'/>"
    "  <signal name='NewAttentionIcon'/>"
    "  <signal name='NewOverlayIcon'/>"
    "  <signal name='NewToolTip'/>"
    "  <signal name='NewStatus'><arg name='status' type='s'/></signal>"
    "  <signal name='XAyatanaNewLabel'><arg name='label' type='s'/><arg name='guide' type='s'/></signal>"
    " </interface>"
    "</node>";

bool alive = false;  // one item at a time

// The session bus's address is known without starting a bus: GLib would
// otherwise launch one of its own for the X display, a stray daemon that no
// panel listens to.
bool SessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

GVariant* EmptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

std::string ErrorText(const GError* error) {
  return error != nullptr && error->message != nullptr ? error->message : "no reason given";
}

class StatusNotifierItem final : public PanelItem {
 public:
  StatusNotifierItem(PanelItemOwner& owner, std::string_view id, std::string_view name);
  ~StatusNotifierItem() override;
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  void SetTitle(std::string_view utf8) override;
  void SetPicture(const PanelPicture& picture) override;
  void SetMenu(const std::vector<PanelMenuEntry>& entries) override {
    if (menu_) menu_->Set(entries);
  }
  PanelHostState State() const override { return state_; }
  void Dispatch() override { DispatchMainContext(); }
  PanelWait Wait() override { return MainContextWait(); }

 private:
  // Steps of going onto the bus, each in a callback of the one before.
  static void OnBus(GObject* source, GAsyncResult* result, gpointer data);
  static void OnNameAcquired(GDBusConnection* connection, const gchar* name, gpointer data);
  static void OnNameLost(GDBusConnection* connection, const gchar* name, gpointer data);
  static void OnWatcherAppeared(GDBusConnection* connection, const gchar* name, const gchar* owner,
                                gpointer data);
  static void OnWatcherVanished(GDBusConnection* connection, const gchar* name, gpointer data);
  static void OnRegistered(GObject* source, GAsyncResult* result, gpointer data);
  static void OnHostAnswer(GObject* source, GAsyncResult* result, gpointer data);
  static void OnHostRegistered(GDBusConnection* connection, const gchar* sender, const gchar* path,
                               const gchar* interface, const gchar* signal, GVariant* parameters,
                               gpointer data);
  static gboolean OnFirstAnswerLate(gpointer data);
  // A step that failed: the owner hears `what` with the error's message,
  // unless the item cancelled the step itself (it is going, and `data` with
  // it). Frees the error.
  static void FailStep(gpointer data, GError* error, const std::string& what);
  static gboolean OnNoBus(gpointer data);

  // The object's methods and properties.
  static void OnMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer data);
  static GVariant* OnGetProperty(GDBusConnection* connection, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* property, GError** error, gpointer data);
  GVariant* Property(std::string_view name) const;
  GVariant* Pixmaps() const;

  void StartWatching();
  void AskWhetherHosted();
  void Report(PanelHostState state, const std::string& reason);
  void Emit(const char* signal, GVariant* parameters = nullptr);

  PanelItemOwner& owner_;
  std::string id_;
  std::string name_;
  MainContextHold hold_;  // first made, last gone
  std::unique_ptr<PanelMenu> menu_;
  bool closing_ = false;  // the item is going: the owner hears nothing more
  GCancellable* cancellable_ = g_cancellable_new();
  GDBusConnection* connection_ = nullptr;
  unsigned objectId_ = 0;
  unsigned nameId_ = 0;
  unsigned watchId_ = 0;
  unsigned hostSignalId_ = 0;
  unsigned lateId_ = 0;
  unsigned noBusId_ = 0;
  std::string busName_;
  bool watcherSeen_ = false;  // the watcher was on the bus since the item started
  PanelHostState state_ = PanelHostState::kWaiting;
  std::string reason_;
  std::string title_;
  PanelPicture picture_;
};

StatusNotifierItem::StatusNotifierItem(PanelItemOwner& owner, std::string_view id, std::string_view name)
    : owner_(owner), id_(id), name_(name) {
  if (!SessionBusKnown()) {
    // Told from the first Dispatch, as every answer is.
    noBusId_ = g_idle_add(OnNoBus, this);
    return;
  }
  // The menu's server goes onto the same (shared) connection by itself.
  menu_ = std::make_unique<PanelMenu>(kMenuPath, [this](std::uint32_t command) {
    if (!closing_) owner_.PanelCommandChosen(command);
  });
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, OnBus, this);
  lateId_ = g_timeout_add_seconds(kFirstAnswerSeconds, OnFirstAnswerLate, this);
}

StatusNotifierItem::~StatusNotifierItem() {
  closing_ = true;
  g_cancellable_cancel(cancellable_);
  menu_.reset();
  if (noBusId_ != 0) g_source_remove(noBusId_);
  if (lateId_ != 0) g_source_remove(lateId_);
  if (watchId_ != 0) g_bus_unwatch_name(watchId_);
  if (nameId_ != 0) g_bus_unown_name(nameId_);
  if (connection_ != nullptr) {
    if (hostSignalId_ != 0) g_dbus_connection_signal_unsubscribe(connection_, hostSignalId_);
    if (objectId_ != 0) g_dbus_connection_unregister_object(connection_, objectId_);
    // What the item said last (the name released) reaches the bus before the
    // program goes on, so that the panel drops the item at once.
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  g_object_unref(cancellable_);
  // The cancelled calls' callbacks and the unwatching's last notifications
  // run now, while the main context is still held.
  DispatchMainContext();
  alive = false;
}

void StatusNotifierItem::OnBus(GObject* source, GAsyncResult* result, gpointer data) {
  (void)source;
  GError* error = nullptr;
  GDBusConnection* connection = g_bus_get_finish(result, &error);
  if (connection == nullptr) {
    FailStep(data, error, "the session bus cannot be reached: ");
    return;
  }
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->connection_ = connection;
  // A bus that goes away must not end the program (GLib's default for the
  // shared connection).
  g_dbus_connection_set_exit_on_close(connection, FALSE);

  static const GDBusInterfaceVTable vtable{OnMethodCall, OnGetProperty, nullptr, {}};
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kItemXml, nullptr);
  self->objectId_ = g_dbus_connection_register_object(connection, kItemPath, node->interfaces[0], &vtable, self,
                                                      nullptr, &error);
  g_dbus_node_info_unref(node);
  if (self->objectId_ == 0) {
    self->Report(PanelHostState::kNoPanel, "the item cannot be put on the session bus: " + ErrorText(error));
    g_error_free(error);
    return;
  }
  // The well-known name panels expect of an item (the process id and a
  // serial); when it cannot be had, the connection's own unique name serves
  // as well.
  static int serial = 0;
  self->busName_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  self->nameId_ = g_bus_own_name_on_connection(connection, self->busName_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                               OnNameAcquired, OnNameLost, self, nullptr);
}

void StatusNotifierItem::OnNameAcquired(GDBusConnection* connection, const gchar* name, gpointer data) {
  (void)connection, (void)name;
  static_cast<StatusNotifierItem*>(data)->StartWatching();
}

void StatusNotifierItem::OnNameLost(GDBusConnection* connection, const gchar* name, gpointer data) {
  (void)name;
  auto* self = static_cast<StatusNotifierItem*>(data);
  if (connection == nullptr || g_dbus_connection_is_closed(connection)) {
    self->Report(PanelHostState::kNoPanel, "the session bus closed");
    return;
  }
  self->busName_ = g_dbus_connection_get_unique_name(connection);
  self->StartWatching();
}

void StatusNotifierItem::StartWatching() {
  if (watchId_ != 0) return;
  watchId_ = g_bus_watch_name_on_connection(connection_, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                            OnWatcherAppeared, OnWatcherVanished, this, nullptr);
  hostSignalId_ = g_dbus_connection_signal_subscribe(connection_, kWatcherName, kWatcherInterface,
                                                     "StatusNotifierHostRegistered", kWatcherPath, nullptr,
                                                     G_DBUS_SIGNAL_FLAGS_NONE, OnHostRegistered, this, nullptr);
}

void StatusNotifierItem::OnWatcherAppeared(GDBusConnection* connection, const gchar* name, const gchar* owner,
                                           gpointer data) {
  (void)name, (void)owner;
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->watcherSeen_ = true;
  g_dbus_connection_call(connection, kWatcherName, kWatcherPath, kWatcherInterface, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", self->busName_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE,
                         kRegisterTimeoutMs, self->cancellable_, OnRegistered, self);
}

void StatusNotifierItem::OnWatcherVanished(GDBusConnection* connection, const gchar* name, gpointer data) {
  (void)name;
  auto* self = static_cast<StatusNotifierItem*>(data);
  if (connection == nullptr || g_dbus_connection_is_closed(connection)) {
    self->Report(PanelHostState::kNoPanel, "the session bus closed");
  } else if (self->watcherSeen_) {
    self->Report(PanelHostState::kNoPanel, "the panel's status area (org.kde.StatusNotifierWatcher) left the bus");
  } else {
    self->Report(PanelHostState::kNoPanel,
                 "no panel shows status items (nothing owns org.kde.StatusNotifierWatcher on the session bus)");
  }
}

void StatusNotifierItem::OnRegistered(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    FailStep(data, error, "the panel did not take the item: ");
    return;
  }
  g_variant_unref(reply);
  static_cast<StatusNotifierItem*>(data)->AskWhetherHosted();
}

// A watcher without a host (no panel that shows its items) shows nothing.
void StatusNotifierItem::AskWhetherHosted() {
  g_dbus_connection_call(connection_, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kRegisterTimeoutMs, cancellable_,
                         OnHostAnswer, this);
}

void StatusNotifierItem::OnHostAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    // A watcher that keeps no such property takes its items all the same.
    if (!cancelled) static_cast<StatusNotifierItem*>(data)->Report(PanelHostState::kShown, "");
    return;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  const bool hosted = !g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(value) != FALSE;
  g_variant_unref(value);
  g_variant_unref(reply);
  static_cast<StatusNotifierItem*>(data)->Report(
      hosted ? PanelHostState::kShown : PanelHostState::kNoPanel,
      hosted ? "" : "the session bus has a StatusNotifierWatcher, but no panel that shows its items");
}

void StatusNotifierItem::OnHostRegistered(GDBusConnection* connection, const gchar* sender, const gchar* path,
                                          const gchar* interface, const gchar* signal, GVariant* parameters,
                                          gpointer data) {
  (void)connection, (void)sender, (void)path, (void)interface, (void)signal, (void)parameters;
  auto* self = static_cast<StatusNotifierItem*>(data);
  if (self->state_ != PanelHostState::kShown && self->watcherSeen_) self->AskWhetherHosted();
}

gboolean StatusNotifierItem::OnFirstAnswerLate(gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->lateId_ = 0;
  if (self->state_ == PanelHostState::kWaiting) {
    self->Report(PanelHostState::kNoPanel, "neither the session bus nor a panel answered within " +
                                               std::to_string(kFirstAnswerSeconds) + " seconds");
  }
  return G_SOURCE_REMOVE;
}

void StatusNotifierItem::FailStep(gpointer data, GError* error, const std::string& what) {
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    static_cast<StatusNotifierItem*>(data)->Report(PanelHostState::kNoPanel, what + ErrorText(error));
  }
  g_error_free(error);
}

gboolean StatusNotifierItem::OnNoBus(gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->noBusId_ = 0;
  self->Report(PanelHostState::kNoPanel, "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
  return G_SOURCE_REMOVE;
}

void StatusNotifierItem::Report(PanelHostState state, const std::string& reason) {
  if (closing_ || (state == state_ && reason == reason_)) return;
  // Answered: no need to wake up for the deadline.
  if (lateId_ != 0) {
    g_source_remove(lateId_);
    lateId_ = 0;
  }
  state_ = state;
  reason_ = reason;
  owner_.PanelHostChanged(state, reason);
}

void StatusNotifierItem::Emit(const char* signal, GVariant* parameters) {
  if (connection_ == nullptr || objectId_ == 0) {
    if (parameters != nullptr) g_variant_unref(g_variant_ref_sink(parameters));
    return;
  }
  g_dbus_connection_emit_signal(connection_, nullptr, kItemPath, kItemInterface, signal, parameters, nullptr);
}

void StatusNotifierItem::SetTitle(std::string_view utf8) {
  if (utf8 == title_) return;
  title_ = utf8;
  Emit("NewToolTip");
  Emit("XAyatanaNewLabel", g_variant_new("(ss)", title_.c_str(), title_.c_str()));
}

void StatusNotifierItem::SetPicture(const PanelPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  Emit("NewIcon");
}

void StatusNotifierItem::OnMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* path,
                                      const gchar* interface, const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer data) {
  (void)connection, (void)sender, (void)path, (void)interface, (void)parameters;
  auto* self = static_cast<StatusNotifierItem*>(data);
  const std::string_view name(method);
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // The menu is in the Menu property, which hosts show themselves
  // (ContextMenu is for hosts without one); the middle button and the wheel
  // do nothing.
  if (name == "Activate" && !self->closing_) self->owner_.PanelActivated();
}

GVariant* StatusNotifierItem::OnGetProperty(GDBusConnection* connection, const gchar* sender, const gchar* path,
                                            const gchar* interface, const gchar* property, GError** error,
                                            gpointer data) {
  (void)connection, (void)sender, (void)path, (void)interface;
  GVariant* value = static_cast<const StatusNotifierItem*>(data)->Property(property);
  if (value == nullptr) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
  return value;
}

GVariant* StatusNotifierItem::Property(std::string_view name) const {
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string(id_.c_str());
  if (name == "Title") return g_variant_new_string(name_.c_str());
  if (name == "Status") return g_variant_new_string("Active");
  if (name == "WindowId") return g_variant_new_int32(0);
  if (name == "IconPixmap") return Pixmaps();
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return EmptyPixmaps();
  if (name == "IconThemePath" || name == "IconName" || name == "OverlayIconName" || name == "AttentionIconName" ||
      name == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  if (name == "ToolTip") {
    return g_variant_new("(s@a(iiay)ss)", "", EmptyPixmaps(), title_.c_str(), "");
  }
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (name == "Menu") return g_variant_new_object_path(kMenuPath);
  if (name == "XAyatanaLabel" || name == "XAyatanaLabelGuide") return g_variant_new_string(title_.c_str());
  if (name == "XAyatanaOrderingIndex") return g_variant_new_uint32(0);
  return nullptr;
}

GVariant* StatusNotifierItem::Pixmaps() const {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  for (const int scale : PixmapScales(picture_)) {
    const std::vector<std::uint8_t> bytes = PixmapBytes(picture_, scale);
    if (bytes.empty()) break;
    g_variant_builder_add(&builder, "(ii@ay)", picture_.width * scale, picture_.height * scale,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1));
  }
  return g_variant_builder_end(&builder);
}

}  // namespace

std::unique_ptr<PanelItem> CreatePanelItem(PanelItemOwner& owner, std::string_view id, std::string_view name) {
  if (alive) return nullptr;
  alive = true;
  return std::make_unique<StatusNotifierItem>(owner, id, name);
}
