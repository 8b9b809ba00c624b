// Desktop notifications through the session's notification service, by the
// notifier module (libnotify/libnotify_notifier.h), loaded for the first one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "libnotify/libnotify_notifier.h"
#include "platform/fltk/fltk_state.h"
#include "text/cp1252.h"

bool ShowDesktopNotification(std::string_view summary, std::string_view body) {
  LogShown("notification|" + std::string(summary) + "|" + std::string(body));
  // Without a session bus GLib would try to start one of its own on the X
  // display; a notification is not worth a stray daemon.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') return false;
  if (ShowLibnotifyNotification(Cp1252ToUtf8(summary), Cp1252ToUtf8(body))) return true;
  static bool problemReported = false;
  if (const std::string problem = LibnotifyProblem(); !problem.empty() && !problemReported) {
    problemReported = true;
    std::fprintf(stderr, "quorvale: no notifier: %s\n", problem.c_str());
  }
  return false;
}
