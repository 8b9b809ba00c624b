#include "sky/sky_positions.h"

#include <array>
#include <cmath>
#include <limits>

#include "numeric/within_turn.h"

namespace {

constexpr double kJ2000 = 2451545.0;        // Julian day of J2000.0, also node 0
constexpr double kFarthestFromEpoch = 1e7;  // days from J2000.0; beyond it no position is given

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

// The six weights of Lagrange's quintic through the nodes at -2 .. 3, at u:
// weight i is the product, over every other node m in turn, of
// (u - m) / (i - m). The nodes are equally spaced, so each quotient is one of
// n, n / 2, n / 3, n / 4, n / 5 of its numerator n = u - m, with the sign of
// i - m; the halves and quarters are exact as products, and a quotient's sign
// is exact as a negation, so eight divisions give every factor, and each
// product is taken in the same order as factor by factor, to the last bit.
using LagrangeWeights = std::array<double, 6>;
LagrangeWeights WeightsAt(double u) {
  const double n0 = u + 2, n1 = u + 1, n2 = u, n3 = u - 1, n4 = u - 2, n5 = u - 3;
  const double third0 = n0 / 3, third1 = n1 / 3, third2 = n2 / 3;
  const double third3 = n3 / 3, third4 = n4 / 3, third5 = n5 / 3;
  const double fifth0 = n0 / 5, fifth5 = n5 / 5;
  return {-n1 * -(n2 * 0.5) * -third3 * -(n4 * 0.25) * -fifth5,
          n0 * -n2 * -(n3 * 0.5) * -third4 * -(n5 * 0.25),
          n0 * 0.5 * n1 * -n3 * -(n4 * 0.5) * -third5,
          third0 * (n1 * 0.5) * n2 * -n4 * -(n5 * 0.5),
          n0 * 0.25 * third1 * (n2 * 0.5) * n3 * -n5,
          fifth0 * (n1 * 0.25) * third2 * (n3 * 0.5) * n4};
}

// The quintic through the six nodes p[0..5] (nodes k-2 .. k+3), evaluated at
// k + u in Lagrange's form; right ascension unwrapped around node k, so that
// a pass through 0h stays smooth.
constexpr int kFirstNode = -2, kNodesUsed = 6;
EquatorialPosition Interpolated(const EquatorialPosition* p, double u) {
  const LagrangeWeights weights = WeightsAt(u);
  const double around = p[-kFirstNode].rightAscension;
  double rightAscension = 0, declination = 0;
  for (int i = 0; i < kNodesUsed; ++i) {
    // Node k's own term adds a zero, which leaves the sum as it is.
    if (i != -kFirstNode) rightAscension += weights[i] * AngleDifference(p[i].rightAscension, around);
    declination += weights[i] * p[i].declination;
  }
  return {NormalizedDegrees(around + rightAscension), declination};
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
  // Read straight from the table when all six nodes are in it.
  const std::int64_t first = k + kFirstNode;
  const std::int64_t row = first - table_.first;
  if (row >= 0 && row <= table_.count - kNodesUsed) return Interpolated(table_.nodes + row, u);
  std::array<EquatorialPosition, kNodesUsed> kept;
  for (int i = 0; i < kNodesUsed; ++i) kept[i] = NodePosition(first + i);
  return Interpolated(kept.data(), u);
}

constinit SkyTracksRecord SkyTracks{
    PositionTrack(JupiterPositionAt, kJupiterNodeSpacingDays, TableOf(kJupiterFirstNode, kJupiterNodes)),
    PositionTrack(SunPositionAt, kSunNodeSpacingDays, TableOf(kSunFirstNode, kSunNodes))};

SkyPositions SkyPositionsAt(double jdUt) {
  return {SkyTracks.jupiter.At(jdUt), SkyTracks.sun.At(jdUt)};
}
