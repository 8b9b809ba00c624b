// The table of functions the notifier's module hands the program.
#pragma once

#include "notify/desktop_notifier.h"
#include "platform/modules/feature_module.h"

struct NotifyModuleTable {
  ModuleTableHead head;
  bool (*post)(const std::string& summary, const std::string& body);
  void (*setFailureReport)(NotificationFailureReport report);
  bool (*wait)(int limitMs);
  void (*stop)();
};

constexpr const char* kNotifyModuleFile = "quorvale-notify.so";
constexpr const char* kNotifyModuleEntry = "quorvale_notify_module";
