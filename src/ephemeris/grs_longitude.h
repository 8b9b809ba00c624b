// The Great Red Spot's System II longitude as the program uses it. The spot
// drifts in System II: a measured longitude holds at the start (0h UT) of the
// day it was measured, and the longitude at any instant follows the drift
// from there, continuously:
//   L(t) = GRSLongitude + GRSDriftPerMonth * (t - GRSMeasuredOn 0h UT) / (365.25 / 12),
// t in days, reduced to 0..360 (a real number of degrees, not rounded). A
// transit is where the central meridian meets L at the transit's own instant,
// so a transit is the same instant whichever day asks for it. Without a date
// of measurement L is GRSLongitude itself, fixed, as settings files written
// before the drift was known expect.
#pragma once

#include <optional>

#include "text/fixed_text.h"

#include "settings/grs_measurement.h"
#include "time/calendar_date.h"

constexpr double kDaysPerMonth = 365.25 / 12;

// A longitude reduced to 0 <= degrees < 360 (a value that is not a number gives 0).
double ReduceLongitude(double degrees);

// The longitude at an instant, Julian day in Universal Time.
double GrsLongitudeAt(double jdUt);

// The drift in degrees per day (0 for a fixed longitude): how fast L(t) grows.
double GrsDriftDegreesPerDay();

// The longitude at the start (0h UT) of a date: the day's figure that the
// status page and the transit list show.
double GrsLongitudeOn(CalendarDate date);

// The longitude at the instant of the last clock reading.
double GrsLongitudeInUse();

// The date of measurement in the settings, when there is a valid one.
std::optional<CalendarDate> GrsMeasurementDate();

// The measurement counts as old after this many months.
constexpr long long kGrsMeasurementMaxAgeMonths = 12;

// The status page's lines about the longitude, Windows-1252, written without
// allocating: "GRS longitude 102° (91° on 2026-06-01, +1.75°/month)" or
// "GRS longitude 35° (fixed)"; and, for a measurement more than 12 months
// old, "measured 14 months ago: check a current value", for a date before the
// measurement "before its measurement on 2026-06-01: extrapolated backwards"
// (empty otherwise).
void WriteGrsLongitudeLine(CalendarDate date, FixedText<80>& line);
void WriteGrsAgeLine(CalendarDate date, FixedText<80>& line);
