// The notifier's module: its one exported function hands out its table.
#include "libnotify/libnotify_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_libnotify_module() {
  static const LibnotifyModuleTable table{ModuleHeadFor<LibnotifyModuleTable>(), &ShowLibnotifyNotification};
  return &table.head;
}
