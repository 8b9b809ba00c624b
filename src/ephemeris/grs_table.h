// A table of measured Great Red Spot longitudes, as observers publish them,
// and the straight line that fits its latest two years: the three settings
// (GRSLongitude, GRSMeasuredOn, GRSDriftPerMonth) that follow the spot.
//
// The text form: one measurement a line, "YYYY MM DD longitude" or
// "YYYY-MM-DD longitude", anything after the longitude a comment; '#' starts
// a comment anywhere; blank lines are skipped. Longitudes are System II degrees and may run past 360 (or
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

// The bad lines a fit keeps, the first ones of the table; the others are
// only counted, so that a file of junk costs no more memory than a good one.
constexpr std::size_t kGrsTableProblemsKept = 20;

// The longest line read as a line; the rest of a longer one is junk.
constexpr std::size_t kGrsTableLongestLine = 4096;

struct GrsTableFit {
  std::vector<GrsTableProblem> problems;  // the first bad lines (at most kGrsTableProblemsKept), in order
  long long moreProblems = 0;             // bad lines after those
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

// Reads a table one line at a time, then fits the drift by least squares
// over the measurements of the two years before the latest one. Bad lines
// are listed (the first ones) and counted, and nothing is fitted while there
// are any.
class GrsTableReader {
 public:
  // One line, without its end. A line cut because it was too long is bad.
  void AddLine(std::string_view line, bool cut = false);
  GrsTableFit Finish();

 private:
  GrsTableFit fit_;
  int number_ = 0;
};

// The whole text at once: lines end in "\n", "\r\n" or "\r".
GrsTableFit FitGrsTable(std::string_view text);
