// Writes the build's table of the position tracks' nodes (sky_node_table.inc):
// every Jupiter and Sun node from 1980 to 2100, evaluated by libnova as the
// program would evaluate it (libnova_positions.cpp), in hexadecimal floating
// point so that the program reads back exactly the bits computed here.
//
// Usage: generate_sky_node_table OUTPUT
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "sky/sky_positions.h"

namespace {

constexpr double kJ2000 = 2451545.0;

bool WriteTrack(std::FILE* out, const char* name, PositionTrack::Source source, double spacingDays) {
  const auto first = static_cast<std::int64_t>(std::ceil((kFirstTabulatedDay - kJ2000) / spacingDays));
  const auto last = static_cast<std::int64_t>(std::floor((kLastTabulatedDay - kJ2000) / spacingDays));
  std::fprintf(out, "constexpr std::int64_t k%sFirstNode = %" PRId64 ";\n", name, first);
  std::fprintf(out, "constexpr EquatorialPosition k%sNodes[] = {\n", name);
  for (std::int64_t index = first; index <= last; ++index) {
    const EquatorialPosition p = source(kJ2000 + static_cast<double>(index) * spacingDays);
    std::fprintf(out, "    {%a, %a},\n", p.rightAscension, p.declination);
  }
  return std::fprintf(out, "};\n") > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written by generate_sky_node_table at build time: libnova's positions at the nodes.\n");
  const bool written = WriteTrack(out, "Jupiter", JupiterPositionAt, kJupiterNodeSpacingDays) &&
                       WriteTrack(out, "Sun", SunPositionAt, kSunNodeSpacingDays);
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
