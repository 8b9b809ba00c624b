// The notifier's thread: a GLib main loop of its own, a private connection
// to the session bus (made asynchronously, given up after the time-out) and
// one asynchronous Notify call per notification, each with the time-out.
//
// A connection of our own rather than the process's shared session bus: the
// shared one ends the program when the bus goes away, and its set-up could
// block whoever asks for it first.
#include "notify/desktop_notifier.h"

#include <gio/gio.h>
#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdlib>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr int kMostWaiting = 8;
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

struct Notification {
  std::string summary, body;
};

// What the program's thread and the notifier's thread share (under `mutex`),
// and what the notifier's thread alone touches (below).
struct Notifier {
  std::mutex mutex;
  std::condition_variable settled;
  int unsettled = 0;  // handed over, not yet answered or given up
  NotificationFailureReport report = nullptr;
  bool reported = false;

  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  std::thread thread;

  // The notifier's thread only.
  GDBusConnection* connection = nullptr;
  GCancellable* connecting = nullptr;  // while a connection is being made
  GSource* connectTimeout = nullptr;
  std::deque<Notification> waiting;    // for the connection
};

// Made at the first post and kept until StopDesktopNotifier; a program that
// ends does not wait for its thread.
Notifier* notifier = nullptr;
std::mutex notifierMutex;

void Settle(Notifier& n, int count, const std::string& failure) {
  NotificationFailureReport report = nullptr;
  {
    std::lock_guard<std::mutex> lock(n.mutex);
    n.unsettled -= count;
    if (!failure.empty() && !n.reported && n.report != nullptr) {
      n.reported = true;
      report = n.report;
    }
  }
  if (report != nullptr) report(failure.c_str());
  n.settled.notify_all();
}

std::string Why(const GError* error) { return error != nullptr ? error->message : "unknown error"; }

void OnAnswered(GObject* source, GAsyncResult* result, gpointer data) {
  auto* n = static_cast<Notifier*>(data);
  GError* error = nullptr;
  GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (answer != nullptr) g_variant_unref(answer);
  Settle(*n, 1, error != nullptr ? Why(error) : std::string());
  if (error != nullptr) g_error_free(error);
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
void Call(Notifier& n, const Notification& notification) {
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("quorvale"));
  GVariant* arguments =
      g_variant_new("(susss@asa{sv}i)", "Quorvale", 0u, "quorvale", notification.summary.c_str(),
                    notification.body.c_str(), g_variant_new_array(G_VARIANT_TYPE_STRING, nullptr, 0), &hints, -1);
  g_dbus_connection_call(n.connection, kService, kPath, kService, "Notify", arguments, G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, kNotificationTimeoutMs, nullptr, OnAnswered, &n);
}

void EndConnecting(Notifier& n) {
  if (n.connectTimeout != nullptr) {
    g_source_destroy(n.connectTimeout);
    g_source_unref(n.connectTimeout);
    n.connectTimeout = nullptr;
  }
  if (n.connecting != nullptr) {
    g_object_unref(n.connecting);
    n.connecting = nullptr;
  }
}

void GiveUpWaiting(Notifier& n, const std::string& why) {
  const int count = static_cast<int>(n.waiting.size());
  n.waiting.clear();
  if (count > 0) Settle(n, count, why);
}

void OnClosed(GDBusConnection* connection, gboolean, GError*, gpointer data) {
  auto* n = static_cast<Notifier*>(data);
  if (n->connection != connection) return;
  g_signal_handlers_disconnect_by_data(connection, n);
  g_object_unref(connection);
  n->connection = nullptr;  // the next notification connects again
}

// One attempt to connect; a late answer to an attempt given up (or
// cancelled) finds it no longer the current one.
struct Attempt {
  Notifier* notifier;
  GCancellable* cancellable;
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data) {
  auto* attempt = static_cast<Attempt*>(data);
  Notifier& n = *attempt->notifier;
  const bool current = n.connecting == attempt->cancellable;
  g_object_unref(attempt->cancellable);
  delete attempt;
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error);
  if (!current) {
    if (connection != nullptr) g_object_unref(connection);
    if (error != nullptr) g_error_free(error);
    return;
  }
  EndConnecting(n);
  if (connection == nullptr) {
    GiveUpWaiting(n, "the session bus cannot be reached: " + Why(error));
    g_error_free(error);
    return;
  }
  g_dbus_connection_set_exit_on_close(connection, FALSE);
  n.connection = connection;
  g_signal_connect(connection, "closed", G_CALLBACK(OnClosed), &n);
  while (!n.waiting.empty()) {
    Call(n, n.waiting.front());
    n.waiting.pop_front();
  }
}

gboolean OnConnectTimeout(gpointer data) {
  auto* n = static_cast<Notifier*>(data);
  g_cancellable_cancel(n->connecting);
  EndConnecting(*n);
  GiveUpWaiting(*n, "the session bus did not answer within " + std::to_string(kNotificationTimeoutMs / 1000) +
                        " seconds");
  return G_SOURCE_REMOVE;
}

void Connect(Notifier& n) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  n.connecting = g_cancellable_new();
  g_dbus_connection_new_for_address(
      address != nullptr ? address : "",
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, n.connecting, OnConnected, new Attempt{&n, G_CANCELLABLE(g_object_ref(n.connecting))});
  n.connectTimeout = g_timeout_source_new(kNotificationTimeoutMs);
  g_source_set_callback(n.connectTimeout, OnConnectTimeout, &n, nullptr);
  g_source_attach(n.connectTimeout, n.context);
}

// On the notifier's thread: a notification handed over.
struct Posted {
  Notifier* notifier;
  Notification notification;
};

gboolean OnPosted(gpointer data) {
  auto* posted = static_cast<Posted*>(data);
  Notifier& n = *posted->notifier;
  if (n.connection != nullptr) {
    Call(n, posted->notification);
  } else {
    n.waiting.push_back(std::move(posted->notification));
    if (n.connecting == nullptr) Connect(n);
  }
  return G_SOURCE_REMOVE;
}

void DeletePosted(gpointer data) { delete static_cast<Posted*>(data); }

gboolean OnStop(gpointer data) {
  auto* n = static_cast<Notifier*>(data);
  if (n->connecting != nullptr) g_cancellable_cancel(n->connecting);
  EndConnecting(*n);
  GiveUpWaiting(*n, {});
  if (n->connection != nullptr) {
    g_signal_handlers_disconnect_by_data(n->connection, n);
    g_object_unref(n->connection);
    n->connection = nullptr;
  }
  g_main_loop_quit(n->loop);
  return G_SOURCE_REMOVE;
}

void Run(Notifier* n) {
  g_main_context_push_thread_default(n->context);
  g_main_loop_run(n->loop);
  g_main_context_pop_thread_default(n->context);
}

// The thread and GDBus's own worker (made by the first connection, from
// this thread) inherit a mask that blocks every signal, so that a signal
// meant to end the program always reaches the program's thread.
Notifier* StartNotifier() {
  auto* n = new Notifier();
  n->context = g_main_context_new();
  n->loop = g_main_loop_new(n->context, FALSE);
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  n->thread = std::thread(Run, n);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return n;
}

}  // namespace

bool PostDesktopNotification(const std::string& summary, const std::string& body) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || address[0] == '\0') return false;
  std::lock_guard<std::mutex> started(notifierMutex);
  if (notifier == nullptr) notifier = StartNotifier();
  Notifier& n = *notifier;
  {
    std::lock_guard<std::mutex> lock(n.mutex);
    if (n.unsettled >= kMostWaiting) return false;
    ++n.unsettled;
  }
  g_main_context_invoke_full(n.context, G_PRIORITY_DEFAULT, OnPosted, new Posted{&n, {summary, body}},
                             DeletePosted);
  return true;
}

void SetNotificationFailureReport(NotificationFailureReport report) {
  std::lock_guard<std::mutex> started(notifierMutex);
  if (notifier == nullptr) notifier = StartNotifier();
  std::lock_guard<std::mutex> lock(notifier->mutex);
  notifier->report = report;
}

bool WaitForDesktopNotifications(int limitMs) {
  Notifier* n = nullptr;
  {
    std::lock_guard<std::mutex> started(notifierMutex);
    n = notifier;
  }
  if (n == nullptr) return true;
  std::unique_lock<std::mutex> lock(n->mutex);
  return n->settled.wait_for(lock, std::chrono::milliseconds(limitMs), [n] { return n->unsettled == 0; });
}

void StopDesktopNotifier() {
  std::lock_guard<std::mutex> started(notifierMutex);
  Notifier* n = notifier;
  if (n == nullptr) return;
  g_main_context_invoke(n->context, OnStop, n);
  n->thread.join();
  notifier = nullptr;
  g_main_loop_unref(n->loop);
  g_main_context_unref(n->context);
  delete n;
}

std::string DesktopNotifierProblem() { return {}; }
