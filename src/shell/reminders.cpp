#include "shell/reminders.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ephemeris/refresh.h"
#include "observing/observing_night.h"
#include "platform/windows/device.h"
#include "settings/settings.h"
#include "text/number_text.h"

namespace {

double remindedUt = 0;       // the transit last reminded of (Julian day, UT)
bool failureReported = false;

constexpr char kDegreeSign = '\xB0';

std::string ClockText(double ut) {
  const std::int64_t local = LocalSecondsOf(ut);
  const std::int64_t second = ((local % 86400) + 86400) % 86400;
  const auto hh = static_cast<int>(second / 3600), mm = static_cast<int>(second / 60 % 60);
  return (hh < 10 ? "0" : "") + FormatInteger(hh) + (mm < 10 ? ":0" : ":") + FormatInteger(mm);
}

void Remind(const ObservedTransit& transit, double now) {
  const std::string at = ClockText(transit.ut);
  const auto minutes = static_cast<long long>(std::lround((transit.ut - now) * 1440));
  const std::string summary = "Observable transit at " + at;
  const std::string body = "The Great Red Spot crosses Jupiter's central meridian at " + at + ", in " +
                           FormatInteger(minutes) + (minutes == 1 ? " minute" : " minutes") + ". Jupiter stands " +
                           FormatFixed(std::round(transit.sky.jupiterAltitude), 0) + kDegreeSign + " high.";
  if (!CurrentDevice().Notify(summary, body) && !failureReported) {
    failureReported = true;
    std::fprintf(stderr, "quorvale: no notification service answers; reminders cannot be shown\n");
  }
}

}  // namespace

void CheckReminders() {
  if (Settings.RemindBeforeTransit == 0 || !ObservingNight.next) return;
  const ObservedTransit& next = *ObservingNight.next;
  if (next.ut == remindedUt) return;
  const double now = RefreshMomentUt;
  const double lead = static_cast<double>(Settings.RemindMinutes) / 1440;
  if (now < next.ut - lead || now >= next.ut) return;  // not yet, or already under way
  remindedUt = next.ut;
  Remind(next, now);
}

void ResetReminders() {
  remindedUt = 0;
  failureReported = false;
}
