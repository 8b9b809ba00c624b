// Desktop notifications through the session's notification service, by
// libnotify (over D-Bus, with GLib). A module of its own
// (quorvale-libnotify.so), which the program loads for the first
// notification; this header is all the rest of the program sees of it.
#pragma once

#include <string>

// Shows a notification (UTF-8 texts); false when it could not be shown.
bool ShowLibnotifyNotification(const std::string& summary, const std::string& body);

// Why notifications cannot be shown at all (their module could not be
// loaded); empty when they can be tried.
std::string LibnotifyProblem();
