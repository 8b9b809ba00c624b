// libnova as the program has it: its module, loaded when the sky is computed
// and let go when the program is at rest. Without it every value is NaN, and
// the program says once on standard error why.
#include <cstdio>
#include <limits>

#include "nova/nova_module.h"

namespace {

// A quiet NaN carries through any arithmetic, so a sky computed without the module ends as NaN
// instead of a plausible number.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A function-local static, built on the first call; every wrapper and NovaProblem share this one
// instance.
ReleasableModule& Module() {
  static ReleasableModule module(kNovaModuleFile, kNovaModuleEntry);
  return module;
}

// Every wrapper asks for the table afresh, so the module is acquired on demand at each call. The
// `told` flag keeps the message to the first failure of the run; later failures only return null.
const NovaModuleTable* Table() {
  const NovaModuleTable* table = Module().Acquire<NovaModuleTable>();
  static bool told = false;
  if (table == nullptr && !told) {
    told = true;
    std::fprintf(stderr, "quorvale: no sky positions (%s); Jupiter's and the Sun's altitudes are unknown\n",
                 Module().Problem().c_str());
  }
  return table;
}

}  // namespace

// Each wrapper follows one pattern: the module's function when the table is at hand, otherwise NaN
// in every field.
NovaEquatorial NovaJupiterEquatorial(double jd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->jupiterEquatorial(jd) : NovaEquatorial{kNoValue, kNoValue};
}

NovaEquatorial NovaSunEquatorial(double jd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->sunEquatorial(jd) : NovaEquatorial{kNoValue, kNoValue};
}

NovaEquatorial NovaPrecessed(const NovaEquatorial& position, double fromJd, double toJd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->precessed(position, fromJd, toJd) : NovaEquatorial{kNoValue, kNoValue};
}

NovaHeliocentric NovaEarthHeliocentric(double jd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->earthHeliocentric(jd) : NovaHeliocentric{kNoValue, kNoValue, kNoValue};
}

NovaHeliocentric NovaJupiterHeliocentric(double jd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->jupiterHeliocentric(jd) : NovaHeliocentric{kNoValue, kNoValue, kNoValue};
}

double NovaMeanSiderealTime(double jd) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->meanSiderealTime(jd) : kNoValue;
}

double NovaAltitude(const NovaEquatorial& position, double longitude, double latitude, double siderealHours) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->altitude(position, longitude, latitude, siderealHours) : kNoValue;
}

double NovaRefraction(double altitude, double pressureHectopascals, double temperatureCelsius) {
  const NovaModuleTable* table = Table();
  return table != nullptr ? table->refraction(altitude, pressureHectopascals, temperatureCelsius) : kNoValue;
}

// Calls Table() first so that a load has been attempted, and its one message printed, before the
// module's problem is read.
std::string NovaProblem() {
  Table();
  return Module().Problem();
}
