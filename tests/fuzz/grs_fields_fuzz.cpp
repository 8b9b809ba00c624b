// The spot's measurement as the dialog and the settings file take it: a date
// "YYYY-MM-DD" and a drift "1.75". A date read is a real date that writes
// back to the same text; a drift read is the number strtod reads from the
// same plain decimal, writes back to a text that reads as the same number to
// two decimals, and the longitude in use from any of them stays in 0..360.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ephemeris/grs_longitude.h"
#include "fuzz/fuzz_support.h"
#include "settings/grs_measurement.h"
#include "settings/settings.h"
#include "text/number_text.h"
#include "time/calendar_date.h"

namespace {

void CheckDate(std::string_view text) {
  const std::optional<CalendarDate> date = ParseCalendarDate(text);
  if (!date) return;
  FUZZ_CHECK(date->day >= 1 && date->day <= DaysInMonth(date->year, date->month), "no such day read");
  FUZZ_CHECK(FormatCalendarDate(*date) == text, "\"%.*s\" writes back as %s", static_cast<int>(text.size()),
             text.data(), FormatCalendarDate(*date).c_str());
}

void CheckDrift(std::string_view text) {
  const std::optional<double> drift = ParseDecimalText(text);
  if (!drift) return;
  // The same characters as the C library reads them (the text holds only
  // blanks, a sign, digits and one point, so strtod reads it whole).
  const std::string copy(text);
  const double expected = std::strtod(copy.c_str(), nullptr);
  FUZZ_CHECK(*drift == expected, "\"%s\": %.17g, expected %.17g", copy.c_str(), *drift, expected);
  if (std::fabs(*drift) < 1e6) {  // far beyond any drift, where two decimals still hold
    const std::optional<double> back = ParseDecimalText(FormatGrsDrift(*drift));
    FUZZ_CHECK(back && std::fabs(*back - *drift) <= 0.005 + 1e-9, "\"%s\" writes back as %s", copy.c_str(),
               FormatGrsDrift(*drift).c_str());
  }
}

void CheckLongitude(std::string_view date, std::string_view drift, std::int32_t longitude) {
  Settings.GRSLongitude = longitude;
  Settings.GRSMeasuredOn.Assign(date.substr(0, 10));
  Settings.GRSDriftPerMonth = ParseDecimalText(drift).value_or(0.0);
  for (const CalendarDate day : {CalendarDate{1, 1, 1}, CalendarDate{2026, 12, 12}, CalendarDate{9999, 12, 31}}) {
    const double inUse = GrsLongitudeOn(day);
    FUZZ_CHECK(inUse >= 0 && inUse < 360, "longitude in use %.17g", inUse);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDate(text);
  CheckDrift(text);
  const std::size_t split = text.find('|');
  const std::string_view date = text.substr(0, split);
  const std::string_view drift = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
  CheckLongitude(date, drift, size > 0 ? static_cast<std::int32_t>(data[0]) * 7919 - 1000000 : 0);
  return 0;
}
