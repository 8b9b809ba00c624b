/*
 * Builds the noon-to-noon night of a local date and answers which night and instant to show. Local
 * clock times of a date are turned into UT Julian days by LocalTimeUt, which the noons, the
 * midnight and the transit search all share. BuildTonight fills the span first, then the sky, then
 * the transits, which read the span, site and limits already stored.
 */
#include "tonight/tonight.h"

#include "observing/observing_limits.h"
#include "observing/observing_night.h"
#include "time/local_clock.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr std::int64_t kNoonSecond = 43200;

// The UT Julian day of a local clock time of `date` (seconds after local
// midnight) in the zone the settings give.
double LocalTimeUt(CalendarDate date, std::int64_t secondOfDay) {
  const std::int64_t local = DayNumber(date) * static_cast<std::int64_t>(kSecondsPerDay) + secondOfDay;
  // ZoneOffsetAt's hours are added to the local clock to get UT. Example: 1970-01-01 noon with 5
  // gives 43200 + 18000 = 61200 s, Julian day 2440587.5 + 0.7083 = 2440588.2083.
  const double ut = static_cast<double>(local) + ZoneOffsetAt(local) * 3600;
  return kUnixEpochJulianDay + ut / kSecondsPerDay;
}

// The spot's transits inside span, from the local days that overlap it.
std::vector<TonightTransit> TransitsOf(const Tonight& night) {
  std::vector<TonightTransit> transits;
  const TimeSpan& span = night.sky.span;
  // A noon-to-noon span overlaps two local dates, so transits are asked for the date and the next,
  // each from its local midnight, and only those inside the span are kept.
  for (int day = 0; day <= 1; ++day) {
    const DayTransits listed = ProgramTransitsOfDay(LocalTimeUt(AddDays(night.date, day), 0));
    // Bounded by the array's size as well, in case count exceeds it.
    for (int i = 0; i < listed.count && i < static_cast<int>(listed.ut.size()); ++i) {
      const double ut = listed.ut[static_cast<std::size_t>(i)];
      if (!span.Contains(ut)) continue;
      TonightTransit transit;
      transit.ut = ut;
      if (night.site.site) transit.sky = ObserveTransit(*night.site.site, night.limits, ut);
      transits.push_back(transit);
    }
  }
  return transits;
}

}  // namespace

double LocalNoonUt(CalendarDate date) { return LocalTimeUt(date, kNoonSecond); }

CalendarDate TonightDateAt(double ut) {
  const DateAndSecond local = SplitCalendarSeconds(LocalSecondsOf(ut));
  // Before local noon the instant still belongs to the night that began on the previous date.
  return local.second < kNoonSecond ? AddDays(local.date, -1) : local.date;
}

Tonight BuildTonight(CalendarDate date) {
  Tonight night;
  night.date = date;
  night.site = SiteInUse();
  night.limits = ObservingLimitsInUse();
  const TimeSpan span{LocalNoonUt(date), LocalNoonUt(AddDays(date, 1))};
  // Stored first so a night without a site still carries its span; with a site the computed sky
  // replaces it.
  night.sky.span = span;
  if (night.site.site) night.sky = ComputeSkyNight(*night.site.site, night.limits, span);
  night.midnightUt = LocalTimeUt(AddDays(date, 1), 0);
  night.transits = TransitsOf(night);
  night.events = ObserveMoonEvents(span.fromUt, span.untilUt, night.site.site, night.limits);
  return night;
}

double DefaultViewInstant(const Tonight& night, double nowUt) {
  if (night.sky.span.Contains(nowUt)) return nowUt;
  const TimeSpan* longest = nullptr;
  for (const TimeSpan& window : night.sky.observingWindows) {
    // Strict comparison: among equally long windows the first one wins.
    if (longest == nullptr || window.Days() > longest->Days()) longest = &window;
  }
  return longest != nullptr ? longest->Middle() : night.midnightUt;
}
