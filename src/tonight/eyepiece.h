// The eyepiece view of Jupiter at one instant: the disk as the telescope
// shows it (its axis on the sky, its flattening as seen), the four Galilean
// moons at their places from the theory of their events (satellite_theory.h,
// not the icon's simpler model), hidden behind the disk or in Jupiter's
// shadow, in transit, with their shadows on the disk, and the Great Red Spot
// at its longitude in use that day relative to the central meridian.
//
// A plain model: no drawing. Every offset is a SkyOffset (sky_offset.h): sky
// east and celestial north, in Jupiter's equatorial radii; a picture turns
// it by a ViewOrientation (view_orientation.h).
#pragma once

#include <array>
#include <optional>

#include "tonight/sky_offset.h"

// The Great Red Spot's latitude, degrees planetographic: its centre lies near
// 22 degrees south (J.H. Rogers, The Giant Planet Jupiter, Cambridge 1995,
// chapter 10).
constexpr double kGrsLatitude = -22;

struct EyepieceMoon {
  int moon = 0;            // 1 Io, 2 Europa, 3 Ganymede, 4 Callisto
  SkyOffset place;         // the moon's centre
  double distance = 0;     // from Jupiter's centre on the sky, equatorial radii
  bool behindDisk = false; // occulted: behind Jupiter's disk
  bool inShadow = false;   // eclipsed: inside Jupiter's shadow (half light or less)
  bool inTransit = false;  // in front of the disk
  // The moon's shadow on the disk, on the side that faces the Earth; none
  // while it falls beside Jupiter or on the far side.
  std::optional<SkyOffset> shadow;

  bool Hidden() const { return behindDisk || inShadow; }
};

struct EyepieceSpot {
  double longitude = 0;      // System II, degrees, the longitude in use that day
  double fromMeridian = 0;   // longitude - central meridian, degrees -180..180: east of it when positive
  SkyOffset place;           // where its centre projects, on the disk or behind it
  bool facing = false;       // on the hemisphere that faces the Earth (visible)
  double foreshortening = 0; // cosine of the angle between the line of sight and the
                             // surface's normal at the spot: 1 at the disk's centre, 0 on the limb,
                             // negative on the far side
};

struct EyepieceView {
  double ut = 0;                // Julian day, UT
  double centralMeridian = 0;   // System II, degrees 0..360
  double poleAngle = 0;         // position angle of Jupiter's north pole, degrees from
                                // the celestial north toward the east, -180..180
  double earthLatitude = 0;     // the Earth's planetocentric latitude on Jupiter, degrees
  double polarRadius = 1;       // the disk's apparent polar semi-axis, equatorial radii
                                // (0.935 seen from the equator's plane); 1 - flattening
  std::array<EyepieceMoon, 4> moons{};  // Io, Europa, Ganymede, Callisto
  EyepieceSpot spot;
};

// The view at Julian day ut (Universal Time) with the spot at System II
// longitude grsLongitude (degrees).
EyepieceView ComputeEyepieceView(double ut, double grsLongitude);

// The same with the spot's longitude in use on the local date of ut (by the
// settings' zone and the spot's drift: grs_longitude.h).
EyepieceView EyepieceViewAt(double ut);
