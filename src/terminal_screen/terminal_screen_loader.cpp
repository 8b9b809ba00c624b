// The terminal screen as the program has it: its module, loaded when the
// program starts on a terminal.
#include "terminal_screen/terminal_screen_module.h"

namespace {

const LoadedModule<TerminalScreenModuleTable>& Module() {
  return ModuleOnFirstUse<TerminalScreenModuleTable>(kTerminalScreenModuleFile, kTerminalScreenModuleEntry);
}

}  // namespace

std::unique_ptr<TerminalScreen> OpenTerminalScreen() {
  const LoadedModule<TerminalScreenModuleTable>& module = Module();
  return module.table != nullptr ? module.table->open() : nullptr;
}

std::string TerminalScreenProblem() { return Module().problem; }
