// The desktop help window as the program has it: its module, loaded when
// help is first shown. Hiding and closing load nothing.
#include "fltk_help/fltk_help_module.h"

namespace {

bool loadTried = false;

const LoadedModule<FltkHelpModuleTable>& Module() {
  loadTried = true;
  return ModuleOnFirstUse<FltkHelpModuleTable>(kFltkHelpModuleFile, kFltkHelpModuleEntry);
}

const FltkHelpModuleTable* LoadedTable() { return loadTried ? Module().table : nullptr; }

}  // namespace

bool ShowFltkHelpWindow(const std::string& target) {
  const LoadedModule<FltkHelpModuleTable>& module = Module();
  return module.table != nullptr && module.table->show(target);
}

bool HideFltkHelpWindow() {
  const FltkHelpModuleTable* table = LoadedTable();
  return table != nullptr && table->hide();
}

void CloseFltkHelpWindow() {
  if (const FltkHelpModuleTable* table = LoadedTable()) table->close();
}

std::string FltkHelpWindowProblem() { return Module().problem; }
