// Whether a moon's centre is on Jupiter's disk or inside Jupiter's shadow, as a
// signed contact function: negative inside, zero at the contact, positive
// outside, roughly the distance from the edge in Jupiter equatorial radii
// (exactly so along the equator).
//
// The disk is the oblate outline of kDiskEquatorialRadius and
// kDiskPolarRadius (satellite_theory.h). The shadow is the cone drawn from the
// Sun's centre past Jupiter's limb: it widens behind the planet, and its edge
// runs through the middle of the penumbra, where a moon has lost half its
// light. In the Sun-centred perspective of the fromSun coordinates that edge
// is the disk's own outline. Published eclipse times (IMCCE's, as printed by
// Sky & Telescope) are the moments of half light: the umbra, narrower by
// z (Rsun - RJ) / d at z radii behind Jupiter, would end Callisto's eclipses
// some five minutes early and begin them as late.
#pragma once

#include "moons/satellite_theory.h"

// Seen from the Earth: negative while the moon's centre is on the disk
// (transit when z < 0, occultation when z > 0).
double EarthDiskContact(const SatellitePosition& fromEarth);

// Seen from the Sun: negative while the moon's shadow centre falls on the disk
// (z < 0) or the moon's centre is in Jupiter's shadow (z > 0).
double SunShadowContact(const SatellitePosition& fromSun);

// Seen from the Earth: negative while the moon's shadow is on the disk, that
// is on the globe (SunShadowContact, moon in front) and on the hemisphere that
// faces the Earth. Away from opposition one end of a shadow transit lies on
// the far side of the terminator, and the shadow shows only when it comes
// round the limb: a minute or two after it reaches the globe for Io and
// Europa, more for Ganymede and Callisto. Published times count from there.
double ShadowOnDiskContact(const MoonViews& views);
