// An offset on the sky from Jupiter's centre, as the eyepiece shows it.
#pragma once

// In Jupiter's equatorial radii (71492 km, the IAU radius at the 1-bar level,
// seen at Jupiter's distance), toward the sky's east and toward the celestial
// north of the equator of date. Jupiter's axis is tilted on the sky by its
// pole's position angle, so a moon on Jupiter's equator is seldom at north 0.
struct SkyOffset {
  double east = 0;
  double north = 0;
};
