// The table of functions the terminal screen's module hands the program.
#pragma once

#include "platform/modules/feature_module.h"
#include "terminal_screen/terminal_screen.h"

struct TerminalScreenModuleTable {
  ModuleTableHead head;
  std::unique_ptr<TerminalScreen> (*open)();
};

constexpr const char* kTerminalScreenModuleFile = "quorvale-terminal-screen.so";
constexpr const char* kTerminalScreenModuleEntry = "quorvale_terminal_screen_module";
