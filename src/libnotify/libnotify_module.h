// The table of functions the notifier's module hands the program.
#pragma once

#include "libnotify/libnotify_notifier.h"
#include "platform/modules/feature_module.h"

struct LibnotifyModuleTable {
  ModuleTableHead head;
  bool (*show)(const std::string& summary, const std::string& body);
};

constexpr const char* kLibnotifyModuleFile = "quorvale-libnotify.so";
constexpr const char* kLibnotifyModuleEntry = "quorvale_libnotify_module";
