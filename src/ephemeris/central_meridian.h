// Jupiter's System II central meridian as seen from Earth, and the two angles
// that relate it to the Great Red Spot's longitude.
#pragma once

// Results of the last ComputeCentralMeridian, in degrees; 0 before the first.
extern double CentralMeridian;   // System II longitude of the central meridian, 0..360
extern double SpotAngle;         // how far the meridian has passed the spot, 0..360
extern double DegreesToTransit;  // rotation left until the spot reaches the meridian

// Julian day of the instant utHours hours after 0h Universal Time of the
// calendar date year-month-day (utHours may reach into the next or previous
// day).
double JulianDay(double year, double month, double day, double utHours);

// Evaluates the central meridian for Julian day jd with the spot longitude
// Settings.GRSLongitude and stores the three results above.
void ComputeCentralMeridian(double jd);
