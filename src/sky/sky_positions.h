// Where Jupiter and the Sun stand among the stars: geocentric right ascension
// and declination referred to the mean equator and equinox of date, in degrees.
//
// Source: libnova (Debian libnova-dev). Its planets follow VSOP87 (Bretagnon
// and Francou 1988) with light time; its Sun follows Meeus, Astronomical
// Algorithms (1998), chapter 25, with aberration. libnova gives both referred
// to J2000.0; they are carried to the date with libnova's precession (Meeus
// chapter 21), as sidereal time counts from the equinox of date. Nutation,
// under 0.005 degrees, is left out.
//
// A libnova evaluation is slow (Jupiter about 130 us, the Sun about 35 us),
// while both bodies move slowly, so the positions used for the sky are
// sampled at fixed nodes and interpolated: Jupiter every 24 days, the Sun
// every 12 days, by a polynomial of the fifth degree through the six nearest
// nodes. Over 2026-2036 the interpolated positions stay within 0.005 degrees
// of libnova's own. The nodes from 1980 to 2100 are evaluated once, when the
// program is built (node_table/), and read from a table; only a node outside
// those years costs a libnova evaluation when it is used.
//
// Time scale: the Julian day is taken as Universal Time; libnova expects
// dynamical time, about 70 s later, which moves the Sun by 0.001 degrees and
// Jupiter by less.
#pragma once

#include <cstdint>

struct EquatorialPosition {
  double rightAscension = 0;  // degrees, 0..360
  double declination = 0;     // degrees, -90..90
};

struct SkyPositions {
  EquatorialPosition jupiter;
  EquatorialPosition sun;
};

// Straight from libnova (and precessed), for Julian day jdUt.
EquatorialPosition JupiterPositionAt(double jdUt);
EquatorialPosition SunPositionAt(double jdUt);

// A body's position sampled every `spacingDays` days from JD 2451545.0 and
// interpolated by a quintic through the three nodes on each side of the instant.
// Nodes are evaluated when first needed and kept in a small ring, so a walk
// forward in time evaluates each node once and a look back costs nothing.
// The result depends only on the instant, not on what was asked before (to
// 1e-9 degrees: libnova's own caches leave the last digits to chance).
// Nodes given beforehand: nodes[i] is node first + i, as source gives it.
struct NodeTable {
  std::int64_t first = 0;
  const EquatorialPosition* nodes = nullptr;
  std::int64_t count = 0;
};

class PositionTrack {
 public:
  using Source = EquatorialPosition (*)(double jdUt);

  constexpr PositionTrack(Source source, double spacingDays, NodeTable table = {})
      : source_(source), spacingDays_(spacingDays), table_(table) {}

  // Interpolated position; NaN right ascension and declination for a Julian
  // day that is not finite or lies more than 10 million days from J2000.
  EquatorialPosition At(double jdUt);

  // Nodes evaluated since the track was made or forgotten (not those read
  // from its table).
  std::int64_t NodesEvaluated() const { return evaluated_; }
  // Drops every kept node.
  void Forget();

 private:
  static constexpr int kSlots = 8;  // six in use, two more for a look back
  struct Node {
    std::int64_t index = 0;
    bool filled = false;
    EquatorialPosition position;
  };

  const EquatorialPosition& NodePosition(std::int64_t index);

  Source source_;
  double spacingDays_;
  NodeTable table_;
  Node slots_[kSlots];
  std::int64_t evaluated_ = 0;
};

// The process-wide tracks of the two bodies, shared by every sky computation.
struct SkyTracksRecord {
  PositionTrack jupiter;
  PositionTrack sun;
};
extern SkyTracksRecord SkyTracks;

constexpr double kJupiterNodeSpacingDays = 24;
constexpr double kSunNodeSpacingDays = 12;

// The years whose nodes the build tabulates for SkyTracks, as Julian days:
// 1980-01-01 and 2100-01-01, 0h UT.
constexpr double kFirstTabulatedDay = 2444239.5;
constexpr double kLastTabulatedDay = 2488069.5;

// Both bodies' interpolated positions for Julian day jdUt, from SkyTracks.
SkyPositions SkyPositionsAt(double jdUt);
