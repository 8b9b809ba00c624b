// The notifier as the program has it: its module, loaded for the first
// notification.
#include "libnotify/libnotify_module.h"

namespace {

const LoadedModule<LibnotifyModuleTable>& Module() {
  return ModuleOnFirstUse<LibnotifyModuleTable>(kLibnotifyModuleFile, kLibnotifyModuleEntry);
}

}  // namespace

bool ShowLibnotifyNotification(const std::string& summary, const std::string& body) {
  const LoadedModule<LibnotifyModuleTable>& module = Module();
  return module.table != nullptr && module.table->show(summary, body);
}

std::string LibnotifyProblem() { return Module().problem; }
