// The Galilean moons' events: transits across Jupiter's disk, their shadows'
// transits, occultations behind the disk and eclipses in Jupiter's shadow.
//
// Each event is the moment a moon's centre (or its shadow's centre) crosses
// the edge of the oblate disk or of its shadow (disk_contact.h), computed with the moons' theory
// of satellite_theory.h and timed as seen from the Earth, in Universal Time.
// Everything here is a pure function of its arguments.
#pragma once

#include <array>
#include <vector>

#include "moons/satellite_theory.h"

enum class MoonEventKind {
  kTransitBegins,      // the moon's centre enters the disk, the moon in front
  kTransitEnds,
  kShadowBegins,       // the centre of the moon's shadow shows on the disk (disk_contact.h)
  kShadowEnds,
  kOccultationBegins,  // the moon's centre goes behind the disk
  kOccultationEnds,
  kEclipseBegins,      // the moon's centre enters Jupiter's shadow (half light)
  kEclipseEnds,
};

struct MoonEvent {
  double jdUT = 0;     // Julian day, Universal Time
  int moon = 0;        // 1 Io, 2 Europa, 3 Ganymede, 4 Callisto
  MoonEventKind kind = MoonEventKind::kTransitBegins;
  // False for an occultation that begins or ends while the moon is eclipsed
  // and for an eclipse that begins or ends while the moon is behind the disk:
  // nobody can see those.
  bool visible = true;
};

// Every event with fromJdUT <= jdUT < toJdUT, in time order (ties: by moon,
// then by kind). A year of events costs a few tens of milliseconds.
std::vector<MoonEvent> FindMoonEvents(double fromJdUT, double toJdUT);

// What is going on at one moment, for each moon (index moon - 1).
struct MoonPhenomena {
  bool inTransit = false;     // the moon is in front of the disk
  bool shadowOnDisk = false;  // its shadow is on the disk
  bool occulted = false;      // it is behind the disk
  bool eclipsed = false;      // it is in Jupiter's shadow
};
std::array<MoonPhenomena, 4> MoonPhenomenaAt(double jdUT);

// The same for one moon's views.
MoonPhenomena PhenomenaOf(const MoonViews& views);

// Texts, Windows-1252 (plain ASCII here).
const char* MoonName(int moon);                 // "Io", "Europa", "Ganymede", "Callisto"; "" otherwise
const char* MoonEventKey(MoonEventKind kind);     // "transit-begins", "shadow-ends", ...
const char* MoonEventPhrase(MoonEventKind kind);  // "transit begins", "shadow transit ends", ...
const char* MoonEventShortName(MoonEventKind kind);  // "transit", "shadow", "occultation", "eclipse"

// True for the four kinds that begin a phenomenon.
bool IsBeginning(MoonEventKind kind);
