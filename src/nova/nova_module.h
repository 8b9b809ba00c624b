// The table of functions libnova's module hands the program.
#pragma once

#include "nova/nova.h"
#include "platform/modules/feature_module.h"

// The head comes first because the entry point hands out only a pointer to it. The function
// pointers must stay in the order nova_module.cpp fills them, since both sides read one layout.
struct NovaModuleTable {
  ModuleTableHead head;
  NovaEquatorial (*jupiterEquatorial)(double jd);
  NovaEquatorial (*sunEquatorial)(double jd);
  NovaEquatorial (*precessed)(const NovaEquatorial& position, double fromJd, double toJd);
  NovaHeliocentric (*earthHeliocentric)(double jd);
  NovaHeliocentric (*jupiterHeliocentric)(double jd);
  double (*meanSiderealTime)(double jd);
  double (*altitude)(const NovaEquatorial& position, double longitude, double latitude, double siderealHours);
  double (*refraction)(double altitude, double pressureHectopascals, double temperatureCelsius);
};

// The file the loader opens and the symbol it looks up; the symbol must match the entry function's
// name in nova_module.cpp.
constexpr const char* kNovaModuleFile = "quorvale-nova.so";
constexpr const char* kNovaModuleEntry = "quorvale_nova_module";
