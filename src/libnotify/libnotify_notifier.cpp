// Notifications by libnotify (Debian libnotify-dev).
#include "libnotify/libnotify_notifier.h"

#include <libnotify/notify.h>

namespace {

// libnotify is set up on the first notification and kept until the end.
bool InitialisedNotify() {
  static const bool initialised = notify_init("Quorvale") != FALSE;
  return initialised;
}

}  // namespace

bool ShowLibnotifyNotification(const std::string& summary, const std::string& body) {
  if (!InitialisedNotify()) return false;
  NotifyNotification* notification = notify_notification_new(summary.c_str(), body.c_str(), "quorvale");
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error) != FALSE;
  if (error != nullptr) g_error_free(error);
  g_object_unref(G_OBJECT(notification));
  return shown;
}

std::string LibnotifyProblem() { return {}; }
