#include "sky/sky_positions.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kJ2000 = 2451545.0;        // Julian day of J2000.0, also node 0
constexpr double kFarthestFromEpoch = 1e7;  // days from J2000.0; beyond it no position is given

// x modulo 360 with the sign of x, as std::fmod gives it: right ascensions
// and their differences lie within a turn already, where fmod is x itself,
// and it is slow.
double WithinTurn(double x) { return x > -360 && x < 360 ? x : std::fmod(x, 360.0); }

// a - b folded into -180..180 degrees.
double AngleDifference(double a, double b) {
  double d = WithinTurn(a - b);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

double NormalizedDegrees(double angle) {
  double a = WithinTurn(angle);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

// The build's node table (node_table/generate_sky_node_table.cpp):
// kJupiterFirstNode, kJupiterNodes, kSunFirstNode, kSunNodes.
#include "sky_node_table.inc"

template <std::size_t N>
constexpr NodeTable TableOf(std::int64_t first, const EquatorialPosition (&nodes)[N]) {
  return {first, nodes, static_cast<std::int64_t>(N)};
}

}  // namespace

void PositionTrack::Forget() {
  for (Node& node : slots_) node = Node{};
  evaluated_ = 0;
}

const EquatorialPosition& PositionTrack::NodePosition(std::int64_t index) {
  const std::int64_t row = index - table_.first;
  if (row >= 0 && row < table_.count) return table_.nodes[row];
  Node& node = slots_[((index % kSlots) + kSlots) % kSlots];
  if (!node.filled || node.index != index) {
    node.index = index;
    node.filled = true;
    node.position = source_(kJ2000 + static_cast<double>(index) * spacingDays_);
    ++evaluated_;
  }
  return node.position;
}

EquatorialPosition PositionTrack::At(double jdUt) {
  const double nodes = (jdUt - kJ2000) / spacingDays_;
  if (!std::isfinite(nodes) || std::fabs(jdUt - kJ2000) > kFarthestFromEpoch) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  const double base = std::floor(nodes);
  const auto k = static_cast<std::int64_t>(base);
  const double u = nodes - base;  // 0..1 between node k and node k + 1

  // The quintic through the six nodes k-2 .. k+3, evaluated at k + u in
  // Lagrange's form; right ascension unwrapped around node k, so that a pass
  // through 0h stays smooth.
  constexpr int kFirst = -2, kCount = 6;
  EquatorialPosition p[kCount];
  for (int i = 0; i < kCount; ++i) p[i] = NodePosition(k + kFirst + i);
  double rightAscension = 0, declination = 0;
  for (int i = 0; i < kCount; ++i) {
    double weight = 1;
    for (int m = 0; m < kCount; ++m) {
      if (m != i) weight *= (u - (kFirst + m)) / (i - m);
    }
    rightAscension += weight * AngleDifference(p[i].rightAscension, p[-kFirst].rightAscension);
    declination += weight * p[i].declination;
  }
  return {NormalizedDegrees(p[-kFirst].rightAscension + rightAscension), declination};
}

constinit SkyTracksRecord SkyTracks{
    PositionTrack(JupiterPositionAt, kJupiterNodeSpacingDays, TableOf(kJupiterFirstNode, kJupiterNodes)),
    PositionTrack(SunPositionAt, kSunNodeSpacingDays, TableOf(kSunFirstNode, kSunNodes))};

SkyPositions SkyPositionsAt(double jdUt) {
  return {SkyTracks.jupiter.At(jdUt), SkyTracks.sun.At(jdUt)};
}
