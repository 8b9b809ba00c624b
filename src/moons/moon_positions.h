// Where the four Galilean moons stand: orbit angles, and the pixel positions
// of their marks in the icon's moon field.
#pragma once

#include <array>
#include <cstdint>

#include "text/fixed_text.h"

struct MoonPosition {
  double OrbitAngle = 0;     // degrees, 0 <= angle < 360; 0 in front of Jupiter, 180 behind
  std::int16_t Column = 0;   // pixel column in the moon field, 0..35
  std::int16_t RowOffset = 0;  // pixel row relative to Jupiter's mark, positive downwards
};

// Index 0..3: Io, Europa, Ganymede, Callisto.
extern std::array<MoonPosition, 4> MoonPositions;

// "Io: %.2lf°  Europa: ..." with the degree sign as the byte 0xB0, and "\r\n".
extern FixedText<80> MoonText;

// The fixed scale of the moons' display.
extern double OrbitScale;  // km drawn as half the field's width: Callisto's orbit radius
extern double KmPerPixel;  // OrbitScale / MoonFieldWidth

constexpr int MoonFieldWidth = 36;
constexpr int MoonFieldHeight = 36;

// Sets OrbitScale and KmPerPixel (once, at program start).
void SetMoonScale();

// Julian day of the clock reading in LocalClock, as a whole part and a day
// fraction in -1..1.
struct MoonJulianDate {
  double wholeDay;  // JD0
  double fraction;  // F
};
MoonJulianDate MoonJulianDay();

// Computes MoonPositions and MoonText for the clock reading in LocalClock.
void ComputeMoonPositions();

// Pixel column of a moon's mark for orbit radius r (km) at angle theta
// (radians, the orbit angle plus half a turn), kept within 0..35.
std::int16_t MoonColumn(double radiusKm, double theta);

// Pixel row of a moon's mark relative to Jupiter's, for the viewing incline
// Settings.GaliSat.InclineAngle (degrees), one lower with MoonSize1 set.
std::int16_t MoonRowOffset(double radiusKm, double theta);
