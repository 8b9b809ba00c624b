// The terminal screen's module: its one exported function hands out its table.
#include "terminal_screen/terminal_screen_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_terminal_screen_module() {
  static const TerminalScreenModuleTable table{ModuleHeadFor<TerminalScreenModuleTable>(), &OpenTerminalScreen};
  return &table.head;
}
