// Delta T = TT - UT, the difference between dynamical time (in which the moons'
// theory and the planetary positions run) and Universal Time (in which the
// program reports).
//
// Source: the polynomial expressions of F. Espenak and J. Meeus, "Five
// Millennium Canon of Solar Eclipses: -1999 to +3000" (NASA/TP-2006-214141),
// section 2.6, for the years 1860 to 2150 and their long-term parabola
// outside. Against the measured values the 2005-2050 piece runs a few seconds
// high in the 2020s, far below the minute that matters to a moon event.
#pragma once

// Delta T in seconds at the decimal year `year` (2000.0 is 2000 January 1).
double DeltaTSeconds(double year);

// The decimal year of Julian day jd (either time scale: the difference is far
// below what Delta T depends on).
double DecimalYearOfJulianDay(double jd);

// Julian Ephemeris Day (TT) of Universal-Time Julian day jdUT, and back.
double JulianEphemerisDay(double jdUT);
double UniversalJulianDay(double jde);
