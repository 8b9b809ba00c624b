// Settings and clock for the Tonight model's tests: the computer's zone (a
// TZ of the test's choosing), a site, the default limits, the spot's shipped
// measurement; everything put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "observing/observing_site.h"
#include "settings/settings.h"
#include "support/default_settings.h"
#include "time/calendar_date.h"
#include "time/local_clock.h"

// "2026-12-13T21:28:59Z" as a Julian day (UT).
inline double JulianDayOfUtc(const std::string& text) {
  const std::optional<CalendarDate> date = ParseCalendarDate(text.substr(0, 10));
  const int hour = std::atoi(text.substr(11, 2).c_str());
  const int minute = std::atoi(text.substr(14, 2).c_str());
  const int second = std::atoi(text.substr(17, 2).c_str());
  return 2440587.5 + static_cast<double>(DayNumber(date.value_or(CalendarDate{}))) +
         (hour * 3600 + minute * 60 + second) / 86400.0;
}

class TonightSettings {
 public:
  TonightSettings() { Use(); }
  ~TonightSettings() {
    ResetSettingsRecord();
    ForgetSiteForRun();
  }
  TonightSettings(const TonightSettings&) = delete;
  TonightSettings& operator=(const TonightSettings&) = delete;

  // The defaults of a first run (the computer's zone), with the site for this run.
  static void Use(const Site* site = nullptr) {
    Settings = DefaultRecord();
    if (site) {
      UseSiteForRun(*site);
    } else {
      ForgetSiteForRun();
    }
    UpdateZoneOffset();
  }
};
