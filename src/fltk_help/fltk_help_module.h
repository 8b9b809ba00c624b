// The table of functions the desktop help window's module hands the program.
#pragma once

#include "fltk_help/fltk_help_window.h"
#include "platform/modules/feature_module.h"

struct FltkHelpModuleTable {
  ModuleTableHead head;
  bool (*show)(const std::string& target);
  bool (*hide)();
  void (*close)();
};

constexpr const char* kFltkHelpModuleFile = "quorvale-fltk-help.so";
constexpr const char* kFltkHelpModuleEntry = "quorvale_fltk_help_module";
