// The desktop help window's module: its one exported function hands out its
// table.
#include "fltk_help/fltk_help_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_fltk_help_module() {
  static const FltkHelpModuleTable table{ModuleHeadFor<FltkHelpModuleTable>(), &ShowFltkHelpWindow,
                                         &HideFltkHelpWindow, &CloseFltkHelpWindow};
  return &table.head;
}
