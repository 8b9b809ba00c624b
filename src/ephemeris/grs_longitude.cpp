/*
 * Computes the Great Red Spot's System II longitude from the settings (measured longitude, date of
 * measurement, drift per month) and writes the status page's two lines about it. GrsLongitudeAt
 * does the work: it takes the parsed date from MeasurementInUse, which parses GRSMeasuredOn again
 * only when its text changes, and carries the drift linearly from that date's 0h UT.
 * GrsLongitudeOn and GrsLongitudeInUse only turn a date or the clock reading into a Julian day for
 * it. The line writers append into FixedText buffers with FormatFixedInto and FormatPadded rather
 * than building strings.
 */
#include "ephemeris/grs_longitude.h"

#include <cmath>
#include <string_view>

#include "numeric/within_turn.h"
#include "settings/settings.h"
#include "text/number_text.h"
#include "time/local_clock.h"

namespace {

constexpr char kDegreeSign = '\xB0';  // Windows-1252

template <std::size_t N>
void AppendNumber(FixedText<N>& text, double value, int decimals) {
  char digits[64];
  text.Append(std::string_view(digits, FormatFixedInto(digits, sizeof digits, value, decimals)));
}

// Whole degrees 0..359 and the degree sign (359.6 shows as 0, not 360).
template <std::size_t N>
void AppendWholeDegrees(FixedText<N>& text, double degrees) {
  // ReduceLongitude first brings any setting, even a negative one or one past 360, below 360, so
  // only the rounding can reach 360.
  double rounded = std::round(ReduceLongitude(degrees));
  if (rounded >= 360) rounded -= 360;
  AppendNumber(text, rounded, 0);
  text.Append(kDegreeSign);
}

// The drift with its sign and at most two decimals: "+1.75", "-0.5", "+0".
template <std::size_t N>
void AppendDrift(FixedText<N>& text, double drift) {
  char digits[64];
  // A drift that is not finite shows as 0. Two decimals are formatted, then trailing zeros and a
  // bare point are cut: 1.50 gives "1.5", 2.00 gives "2".
  std::size_t length = FormatFixedInto(digits, sizeof digits, std::isfinite(drift) ? drift : 0.0, 2);
  while (length > 0 && digits[length - 1] == '0') --length;
  if (length > 0 && digits[length - 1] == '.') --length;
  std::string_view shown(digits, length);
  // A tiny negative drift such as -0.001 formats as "-0.00" and is trimmed to "-0"; it is shown as
  // "+0".
  if (shown == "-0") shown = "0";
  if (shown.front() != '-') text.Append('+');
  text.Append(shown);
}

// JulianDayOf adds DayNumber to this value, so DayNumber counts days from 1970-01-01, the same
// origin as the clock's timestamp in seconds.
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
// "2026-06-01".
template <std::size_t N>
void AppendDate(FixedText<N>& text, CalendarDate date) {
  text.Append(FormatPadded(date.year, 4));
  text.Append('-');
  text.Append(FormatPadded(date.month, 2));
  text.Append('-');
  text.Append(FormatPadded(date.day, 2));
}

// Whole days; negative when `date` is before the measurement.
double DaysSinceMeasurement(CalendarDate date, CalendarDate measuredOn) {
  return static_cast<double>(DayNumber(date) - DayNumber(measuredOn));
}

// 0h UT of a date as a Julian day.
double JulianDayOf(CalendarDate date) { return kUnixEpochJulianDay + static_cast<double>(DayNumber(date)); }

}  // namespace

// A value that is not finite gives 0, so a bad setting still yields a longitude. A negative
// remainder from WithinTurn is moved up one turn.
double ReduceLongitude(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double reduced = WithinTurn(degrees);
  if (reduced < 0) reduced += 360.0;
  return reduced >= 360.0 ? 0 : reduced;  // a tiny negative value rounds up to 360
}

namespace {

// The measurement's date and its 0h UT as a Julian day.
struct Measurement {
  std::optional<CalendarDate> date;
  double julianDay = 0;
};

// Returns a reference to the static cache, which stays valid until a later call parses a changed
// text. `known` makes the first call parse, whatever lastText starts as.
const Measurement& MeasurementInUse() {
  // Every transit search asks for it many times, always for the same text:
  // the last text read and its date are kept.
  static FixedText<10> lastText;
  static Measurement last;
  static bool known = false;
  const std::string_view text = Settings.GRSMeasuredOn.View();
  if (!known || text != lastText.View()) {
    lastText.Assign(text);
    last.date = ParseCalendarDate(text);
    // julianDay is 0 without a date; GrsLongitudeAt tests the date first, so this 0 is never used.
    last.julianDay = last.date ? JulianDayOf(*last.date) : 0;
    known = true;
  }
  return last;
}

}  // namespace

std::optional<CalendarDate> GrsMeasurementDate() { return MeasurementInUse().date; }

double GrsDriftDegreesPerDay() {
  if (!GrsMeasurementDate()) return 0;
  return std::isfinite(Settings.GRSDriftPerMonth) ? Settings.GRSDriftPerMonth / kDaysPerMonth : 0.0;
}

// Example: 91 measured on a date with a drift of +1.75 a month gives 92.75 at 0h UT 30.4375 days
// later.
double GrsLongitudeAt(double jdUt) {
  const double measured = Settings.GRSLongitude;
  const Measurement& measurement = MeasurementInUse();
  if (!measurement.date) return ReduceLongitude(measured);
  const double drift = std::isfinite(Settings.GRSDriftPerMonth) ? Settings.GRSDriftPerMonth : 0.0;
  return ReduceLongitude(measured + drift * (jdUt - measurement.julianDay) / kDaysPerMonth);
}

double GrsLongitudeOn(CalendarDate date) { return GrsLongitudeAt(JulianDayOf(date)); }

// The timestamp is in seconds, so dividing by 86400 gives days from the Unix epoch.
double GrsLongitudeInUse() {
  return GrsLongitudeAt(kUnixEpochJulianDay + static_cast<double>(LocalClock.timestamp) / kSecondsPerDay);
}

// The leading figure is the longitude at 0h UT of `date`. The parenthesis repeats the raw
// settings, with the longitude rounded the same way.
void WriteGrsLongitudeLine(CalendarDate date, FixedText<80>& line) {
  line.Assign("GRS longitude ");
  AppendWholeDegrees(line, GrsLongitudeOn(date));
  const std::optional<CalendarDate> measuredOn = GrsMeasurementDate();
  if (!measuredOn) {
    line.Append(" (fixed)");
    return;
  }
  line.Append(" (");
  AppendWholeDegrees(line, Settings.GRSLongitude);
  line.Append(" on ");
  AppendDate(line, *measuredOn);
  line.Append(", ");
  AppendDrift(line, Settings.GRSDriftPerMonth);
  line.Append(kDegreeSign);
  line.Append("/month)");
}

void WriteGrsAgeLine(CalendarDate date, FixedText<80>& line) {
  line.Clear();
  const std::optional<CalendarDate> measuredOn = GrsMeasurementDate();
  if (!measuredOn) return;
  // The test compares day numbers, so the day of the measurement itself is not "before".
  if (DayNumber(date) < DayNumber(*measuredOn)) {
    // The drift was measured forwards; taken back in time it is a guess.
    line.Assign("before its measurement on ");
    AppendDate(line, *measuredOn);
    line.Append(": extrapolated backwards");
    return;
  }
  const double months = DaysSinceMeasurement(date, *measuredOn) / kDaysPerMonth;
  // Up to 12 months nothing is shown. For example, 400 days is 13.14 months and gives "measured 13
  // months ago"; 365 days is 11.99 months and gives nothing.
  if (months <= static_cast<double>(kGrsMeasurementMaxAgeMonths)) return;
  line.Assign("measured ");
  AppendNumber(line, std::trunc(months), 0);
  line.Append(" months ago: check a current value");
}
