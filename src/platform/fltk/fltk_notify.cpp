// Desktop notifications through the session's notification service, handed
// to the notifier (notify/desktop_notifier.h), which never makes the program
// wait for the service.
#include <cstdio>
#include <string>
#include <string_view>

#include "notify/desktop_notifier.h"
#include "platform/fltk/fltk_state.h"
#include "text/cp1252.h"
#include "text/visible_controls.h"

namespace {

// On the notifier's thread, once: the program goes on without reminders.
void ReportNoService(const char* why) {
  const std::string shown = ShowControls(why);  // the words of another program
  std::fprintf(stderr, "quorvale: no notification service answers (%s); reminders cannot be shown\n",
               shown.c_str());
}

}  // namespace

bool ShowDesktopNotification(std::string_view summary, std::string_view body) {
  LogShown("notification|" + std::string(summary) + "|" + std::string(body));
  static const bool reportSet = (SetNotificationFailureReport(ReportNoService), true);
  (void)reportSet;
  if (PostDesktopNotification(Cp1252ToUtf8(summary), Cp1252ToUtf8(body))) return true;
  // Once: the notifier's module is missing or refused.
  static bool problemReported = false;
  if (const std::string problem = DesktopNotifierProblem(); !problem.empty() && !problemReported) {
    problemReported = true;
    std::fprintf(stderr, "quorvale: no notifier: %s; reminders cannot be shown\n", problem.c_str());
  }
  return false;
}
