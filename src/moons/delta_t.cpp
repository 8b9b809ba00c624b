// Delta T by the polynomials of Espenak and Meeus (NASA/TP-2006-214141).
#include "moons/delta_t.h"

namespace {

constexpr double kJulianDayOf2000 = 2451544.5;  // 2000 January 1, 0h
constexpr double kDaysPerYear = 365.25;
constexpr double kSecondsPerDay = 86400;

// The long-term parabola, used before 1860 and after 2150.
double LongTermDeltaT(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

double DeltaTSeconds(double year) {
  if (year < 1860) return LongTermDeltaT(year);
  if (year < 1900) {
    const double t = year - 1860;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (year < 1920) {
    const double t = year - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 + t * -0.000197)));
  }
  if (year < 1941) {
    const double t = year - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (year < 1961) {
    const double t = year - 1950;
    return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
  }
  if (year < 1986) {
    const double t = year - 1975;
    return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718));
  }
  if (year < 2005) {
    const double t = year - 2000;
    return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (year < 2050) {
    const double t = year - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  if (year < 2150) return LongTermDeltaT(year) - 0.5628 * (2150 - year);
  return LongTermDeltaT(year);
}

double DecimalYearOfJulianDay(double jd) {
  return 2000 + (jd - kJulianDayOf2000) / kDaysPerYear;
}

double JulianEphemerisDay(double jdUT) {
  return jdUT + DeltaTSeconds(DecimalYearOfJulianDay(jdUT)) / kSecondsPerDay;
}

double UniversalJulianDay(double jde) {
  // Delta T changes by well under a second a year, so one step back from the
  // TT reading lands within microseconds of the UT whose TT it is.
  const double firstGuess = jde - DeltaTSeconds(DecimalYearOfJulianDay(jde)) / kSecondsPerDay;
  return jde - DeltaTSeconds(DecimalYearOfJulianDay(firstGuess)) / kSecondsPerDay;
}
