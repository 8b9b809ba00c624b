#include "observing/observing_night.h"

#include <cmath>
#include <string_view>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/spot_transits.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

ObservingNightRecord ObservingNight;
FixedText<80> SiteLine;
FixedText<80> SkyLine;
FixedText<80> NextObservableLine;

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr char kDegreeSign = '\xB0';

bool searchEnabled = true;  // see SetObservableSearch

// The UT instant (Julian day) of the day's transit in slot k.
double TransitUt(std::size_t k) {
  return kUnixEpochJulianDay + static_cast<double>(TransitMoments[k]) / kSecondsPerDay;
}

std::int64_t CalendarSecondsOf(double ut) {
  return static_cast<std::int64_t>(std::llround((ut - kUnixEpochJulianDay) * kSecondsPerDay));
}

template <std::size_t N>
void AppendDegrees(FixedText<N>& line, double degrees) {
  line.Append(FormatFixed(std::round(degrees) == 0 ? 0.0 : degrees, 0));
  line.Append(kDegreeSign);
}

void WriteSiteLine() {
  const ObservingSite& site = ObservingNight.site;
  SiteLine.Assign("Site: ");
  SiteLine.Append(DescribeSiteInUse(site));
}

void WriteSkyLine() {
  SkyLine.Clear();
  if (!ObservingNight.site.site || ObservingNight.todaysCount == 0) return;
  SkyLine.Assign("Transits seen: ");
  for (int k = 0; k < ObservingNight.todaysCount; ++k) {
    const TransitSky& sky = ObservingNight.todaysSky[static_cast<std::size_t>(k)];
    const std::int32_t minutes = TransitTable[static_cast<std::size_t>(k)];
    if (k > 0) SkyLine.Append(", ");
    SkyLine.Append(FormatPadded(minutes / 60, 2));
    SkyLine.Append(':');
    SkyLine.Append(FormatPadded(minutes % 60, 2));
    SkyLine.Append(k == 0 ? " (Jupiter " : " (");
    AppendDegrees(SkyLine, sky.jupiterAltitude);
    SkyLine.Append(sky.sunAltitude <= ObservingNight.limits.MaxSunAltitude ? ", dark)" : ", light)");
  }
}

void WriteNextLine() {
  NextObservableLine.Clear();
  if (!ObservingNight.site.site || !searchEnabled) return;
  if (!ObservingNight.next) {
    NextObservableLine.Assign("No observable transit in the next 60 days");
    return;
  }
  const auto [date, secondOfDay] = SplitCalendarSeconds(static_cast<long long>(ObservingNight.nextLocalSeconds));
  NextObservableLine.Assign("Next observable transit: ");
  NextObservableLine.Append(WeekdayAbbrevs[WeekdayOf(date)]);
  NextObservableLine.Append(' ');
  NextObservableLine.Append(MonthAbbrevs[date.month - 1]);
  NextObservableLine.Append(' ');
  NextObservableLine.Append(FormatInteger(date.day));
  NextObservableLine.Append(' ');
  NextObservableLine.Append(FormatPadded(secondOfDay / 3600, 2));
  NextObservableLine.Append(':');
  NextObservableLine.Append(FormatPadded(secondOfDay / 60 % 60, 2));
  NextObservableLine.Append(", Jupiter ");
  AppendDegrees(NextObservableLine, ObservingNight.next->sky.jupiterAltitude);
  NextObservableLine.Append(" high");
}

void SearchNext(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  night.searched = true;
  night.next.reset();
  if (!night.site.site || !searchEnabled) return;
  // The transit still counts as "now" shortly after its moment.
  const double after = nowUt - kObservableNowMinutes / 1440;
  night.next = FindNextObservableTransit(*night.site.site, night.limits, after, LocalClock.zoneOffsetHours,
                                         ProgramTransitsOfDay);
  if (night.next) night.nextLocalSeconds = static_cast<double>(LocalSecondsOf(night.next->ut));
}

}  // namespace

std::int64_t LocalSecondsOf(double ut) {
  const std::int64_t seconds = CalendarSecondsOf(ut);
  return seconds - static_cast<std::int64_t>(std::llround(ZoneOffsetAt(seconds) * 3600));
}

DayTransits ProgramTransitsOfDay(double localMidnightUt) {
  DayTransits day;
  if (IsComputerZone(Settings.TimeZoneSelection)) {
    // The transits themselves, in the day's 24 hours.
    const std::int64_t from = CalendarSecondsOf(localMidnightUt);
    const std::int64_t to = from + static_cast<std::int64_t>(kSecondsPerDay);
    for (std::int64_t transit = FirstSpotTransitFrom(from); transit < to && day.count < 3;
         transit = SpotTransitAfter(transit)) {
      day.ut[static_cast<std::size_t>(day.count++)] = kUnixEpochJulianDay + static_cast<double>(transit) / kSecondsPerDay;
    }
    return day;
  }
  // As the day's table extrapolates them from its midnight.
  const double g = EvaluateCentralMeridian(localMidnightUt, GrsLongitudeAt(localMidnightUt)).degreesToTransit;
  const double rate = SpotRotationDegreesPerDay();
  for (double degrees = std::fmod(g, 360.0); degrees < rate && day.count < 3; degrees += 360) {
    day.ut[static_cast<std::size_t>(day.count++)] = localMidnightUt + degrees / rate;
  }
  return day;
}

void RebuildObservingNight(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  night.site = SiteInUse();
  night.limits = ObservingLimits{static_cast<double>(Settings.MinJupiterAltitude),
                                 static_cast<double>(Settings.MaxSunAltitude)};
  night.todaysCount = 0;
  if (night.site.site) {
    for (std::size_t k = 0; k < night.todaysSky.size() && TransitTable[k] >= 0; ++k) {
      night.todaysSky[k] = ObserveTransit(*night.site.site, night.limits, TransitUt(k));
      ++night.todaysCount;
    }
  }
  SearchNext(nowUt);
  WriteSiteLine();
  WriteSkyLine();
  WriteNextLine();
}

void AdvanceObservingNight(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  if (!night.searched || (night.next && night.next->ut < nowUt - kObservableNowMinutes / 1440)) {
    SearchNext(nowUt);
    WriteNextLine();
  }
}

void SetObservableSearch(bool enabled) { searchEnabled = enabled; }

bool ObservableSearchEnabled() { return searchEnabled; }

void ResetObservingNight() {
  ObservingNight = ObservingNightRecord{};
  SiteLine.Clear();
  SkyLine.Clear();
  NextObservableLine.Clear();
}
