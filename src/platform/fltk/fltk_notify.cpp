// Desktop notifications through the session's notification service
// (libnotify, over D-Bus).
#include <libnotify/notify.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/fltk/fltk_state.h"
#include "text/cp1252.h"

namespace {

// libnotify is set up on the first notification and kept until the end.
bool InitialisedNotify() {
  static const bool initialised = notify_init("Quorvale") != FALSE;
  return initialised;
}

}  // namespace

bool ShowDesktopNotification(std::string_view summary, std::string_view body) {
  LogShown("notification|" + std::string(summary) + "|" + std::string(body));
  // Without a session bus GLib would try to start one of its own on the X
  // display; a notification is not worth a stray daemon.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0' || !InitialisedNotify()) return false;
  const std::string summaryUtf8 = Cp1252ToUtf8(summary);
  const std::string bodyUtf8 = Cp1252ToUtf8(body);
  NotifyNotification* notification = notify_notification_new(summaryUtf8.c_str(), bodyUtf8.c_str(), "quorvale");
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error) != FALSE;
  if (error != nullptr) g_error_free(error);
  g_object_unref(G_OBJECT(notification));
  return shown;
}
