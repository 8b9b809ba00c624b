// The Great Red Spot measurement the program ships, which a first run writes
// into its settings file, and the text form of the spot's drift in the file.
#pragma once

#include <string>

struct GrsMeasurement {
  int longitude;           // System II, whole degrees
  const char* measuredOn;  // "YYYY-MM-DD"
  double driftPerMonth;    // degrees per month of 365.25 / 12 days
};
extern const GrsMeasurement ShippedGrsMeasurement;

// The drift a user may enter, degrees per month: more than the spot has ever
// drifted.
constexpr double kMaxGrsDriftPerMonth = 10.0;

// The drift as the settings file and the dialog write it, with a point in
// every locale and at most two decimals: "1.75", "-0.5", "0".
std::string FormatGrsDrift(double driftPerMonth);
