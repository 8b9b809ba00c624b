// libnova's module: its one exported function hands out its table.
#include "nova/nova_module.h"

// The entry point named by kNovaModuleEntry builds its table once, as a function-local static, and
// returns its head. The program reads the remaining pointers through NovaModuleTable, so the
// initializer's order must match the struct's.
QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_nova_module() {
  static const NovaModuleTable table{ModuleHeadFor<NovaModuleTable>(),
                                     &NovaJupiterEquatorial,
                                     &NovaSunEquatorial,
                                     &NovaPrecessed,
                                     &NovaEarthHeliocentric,
                                     &NovaJupiterHeliocentric,
                                     &NovaMeanSiderealTime,
                                     &NovaAltitude,
                                     &NovaRefraction};
  return &table.head;
}
