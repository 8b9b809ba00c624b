// Which turn of Jupiter a transit of the Great Red Spot belongs to: the
// number of System II rotations from J2000.0 to the transit, as the central
// meridian of EvaluateCentralMeridian counts them. A transit keeps its number
// when the spot's longitude is corrected by a few degrees (the transit then
// moves by minutes within the same turn), so the number names the transit
// across runs with newer measurements; consecutive transits differ by one.
// (A longitude corrected across 0/360 degrees moves the count by one.)
#pragma once

#include <cstdint>

// The rotation of the transit at Julian day jdUt (UT) of the spot at System
// II longitude grsLongitude (degrees).
std::int64_t TransitRotation(double jdUt, double grsLongitude);
