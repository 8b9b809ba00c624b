// The Great Red Spot's System II longitude as the program uses it. The spot
// drifts in System II: a measured longitude holds for the day it was measured,
// and the longitude in use on a local date follows the drift from there:
//   L(date) = GRSLongitude + GRSDriftPerMonth * (date - GRSMeasuredOn) / (365.25 / 12),
// reduced to 0..360 (a real number of degrees, not rounded). Without a date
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

// The longitude in use on a local date, from the settings.
double GrsLongitudeOn(CalendarDate date);

// The longitude in use on the local date of the last clock reading.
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
