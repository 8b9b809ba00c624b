#include "settings/grs_measurement.h"

#include <cmath>

#include "text/number_text.h"

// The spot's longitude as measured by amateur observers and collected in the
// JUPOS database (Jupiter Observations Positional Survey, jupos.org): 91
// degrees System II on 2026-06-01, drifting about +1.75 degrees a month.
const GrsMeasurement ShippedGrsMeasurement{91, "2026-06-01", 1.75};

std::string FormatGrsDrift(double driftPerMonth) {
  return FormatDecimalShort(std::isfinite(driftPerMonth) ? driftPerMonth : 0.0, 2);
}
