// Desktop notifications through the session's notification service
// (org.freedesktop.Notifications on the D-Bus session bus, its Notify call
// as freedesktop's protocol 1.2 has it), without ever making the program wait
// for it: a notification is handed to a thread of the notifier's own, which
// connects to the bus and calls the service with a time-out, so that a
// service that never answers (or a session bus that hangs) holds nothing but
// that thread. The thread takes no signals: they stay with the program.
//
// The notifier is a library of its own (talking D-Bus through GIO), reached
// only through this header: the program loads it as a module
// (quorvale-notify.so) for the first notification.
#pragma once

#include <string>

// How long a notification may wait for the bus and for the service's answer.
constexpr int kNotificationTimeoutMs = 5000;

// Hands a notification (UTF-8 texts) over and returns at once. False when it
// cannot even be tried: no session bus is named (DBUS_SESSION_BUS_ADDRESS
// unset or empty), or eight earlier ones still wait for their answer.
bool PostDesktopNotification(const std::string& summary, const std::string& body);

// Called once per run, on the notifier's thread, when a notification could
// not be shown (no service on the bus, no answer within the time-out, no
// bus), with what went wrong in words (UTF-8). Set it before the first post.
using NotificationFailureReport = void (*)(const char* why);
void SetNotificationFailureReport(NotificationFailureReport report);

// Waits until every notification handed over has been answered or given
// up, at most `limitMs`; false when some still wait. For tests and for a
// program that ends.
bool WaitForDesktopNotifications(int limitMs);

// Ends the notifier's thread and closes its connection; notifications still
// waiting are dropped. The next post starts afresh (and reports a failure
// again).
void StopDesktopNotifier();

// Why there is no notifier (its module could not be loaded); empty when
// there is one, or while none has been asked for.
std::string DesktopNotifierProblem();
