// A table of measured Great Red Spot longitudes, as observers publish them,
// and the straight line that fits its latest two years: the three settings
// (GRSLongitude, GRSMeasuredOn, GRSDriftPerMonth) that follow the spot.
//
// The text form: one measurement a line, "YYYY MM DD longitude", anything
// after the longitude a comment; '#' starts a comment anywhere; blank lines
// are skipped. Longitudes are System II degrees and may run past 360 (or
// below 0) as one unwrapped series; a table that wraps at 360 is unwrapped
// here between neighbouring dates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "time/calendar_date.h"

struct GrsTableProblem {
  int line = 0;          // counted from 1
  std::string message;   // what is wrong with it
};

struct GrsMeasurementRow {
  CalendarDate date;
  double longitude = 0;  // degrees, as written
};

struct GrsTableFit {
  std::vector<GrsTableProblem> problems;  // one per bad line, in order
  std::vector<GrsMeasurementRow> rows;    // the good lines, in file order
  bool fitted = false;                    // a line could be fitted (see `failure` when not)
  std::string failure;                    // why not, when there were no bad lines
  int measurementsUsed = 0;               // within two years of the latest one
  CalendarDate firstUsed, latest;
  int longitude = 0;                      // the fit at `latest`, whole degrees 0..359
  double driftPerMonth = 0;               // the fit's slope, degrees per month, two decimals
};

// The measurements within this many days before the latest one are fitted.
constexpr double kGrsFitWindowDays = 2 * 365.25;

// Reads the table and fits the drift by least squares over the measurements
// of the two years before the latest one. Bad lines are listed and nothing is
// fitted while there are any.
GrsTableFit FitGrsTable(std::string_view text);
