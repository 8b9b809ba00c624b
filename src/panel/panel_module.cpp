// The panel item's module: its one exported function hands out its table.
#include "panel/panel_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_panel_module() {
  static const PanelModuleTable table{ModuleHeadFor<PanelModuleTable>(), &CreatePanelItem};
  return &table.head;
}
