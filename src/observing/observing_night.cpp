/*
 * Keeps the observing picture for the status page. It holds the site and limits in use, Jupiter's
 * and the Sun's altitudes at each of today's tabled transit times, and the next observable
 * transit, and writes three status lines from them. RebuildObservingNight recomputes everything
 * from the settings and the local clock. AdvanceObservingNight searches again only when no search
 * has run yet or when the next transit's seen span has ended. Instants are Julian days UT, and
 * they become local calendar seconds through ZoneOffsetAt.
 */
#include "observing/observing_night.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "observing/observing_limits.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

ObservingNightRecord ObservingNight;
StatusLineText SiteLine;
StatusLineText SkyLine;
StatusLineText NextObservableLine;

namespace {

// Turns degrees still to rotate into a fraction of a day: 360 / 870.26101 ≈ 0.4137 day, about 9 h
// 56 min, between transits.
constexpr double kRotationDegreesPerDay = 870.26101;  // as the day's table uses
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr char kDegreeSign = '\xB0';

// While false, SearchNext leaves `next` empty and WriteNextLine writes nothing; it is read only
// when those run.
bool searchEnabled = true;  // see SetObservableSearch

// The UT instant of a local clock time of the clock's day (minutes after
// local midnight), by the zone the settings give.
double TransitUt(std::int32_t minutes) {
  const std::tm& t = LocalClock.localTm;
  if (IsComputerZone(Settings.TimeZoneSelection)) {
    std::tm local = t;
    local.tm_hour = minutes / 60;
    local.tm_min = minutes % 60;
    local.tm_sec = 0;
    // -1 is the C library's "unknown" for summer time, so the reading's own flag is not carried
    // over to this hour.
    local.tm_isdst = -1;
    std::int64_t seconds = 0;
    if (FromLocalTime(local, seconds)) return kUnixEpochJulianDay + static_cast<double>(seconds) / kSecondsPerDay;
  }
  return JulianDay(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, minutes / 60.0 + LocalClock.zoneOffsetHours);
}

std::int64_t CalendarSecondsOf(double ut) {
  // Rounds to the nearest second, so an instant a hair below a whole second still lands on it.
  return static_cast<std::int64_t>(std::llround((ut - kUnixEpochJulianDay) * kSecondsPerDay));
}

// The local date whose midnight is localMidnightUt, with zone offset z hours west.
CalendarDate DateOfLocalMidnight(double localMidnightUt, double zoneOffsetHours) {
  // Adding 0.5 puts a local midnight in the middle of its day number. Day 100 at offset -1 gives
  // 100.5, which floors to 100 despite small rounding either way.
  const double localJd = localMidnightUt - zoneOffsetHours / 24;
  return DateOfDayNumber(static_cast<long long>(std::floor(localJd - kUnixEpochJulianDay + 0.5)));
}

template <std::size_t N>
void AppendDegrees(FixedText<N>& line, double degrees) {
  // A value that rounds to zero, such as -0.3, is printed from a plain 0.0, so no minus sign can
  // appear.
  line.Append(FormatFixed(std::round(degrees) == 0 ? 0.0 : degrees, 0));
  line.Append(kDegreeSign);
}

// "HH:MM" of a UT instant on the local clock.
template <std::size_t N>
void AppendClockTime(FixedText<N>& line, double ut) {
  const int second = SplitCalendarSeconds(LocalSecondsOf(ut)).second;
  // The digits come straight from the second of the day, truncated to the minute: 76440 s gives 2,
  // 1, 1, 4, that is "21:14".
  const char text[] = {static_cast<char>('0' + second / 36000), static_cast<char>('0' + second / 3600 % 10), ':',
                       static_cast<char>('0' + second / 600 % 6), static_cast<char>('0' + second / 60 % 10)};
  line.Append(std::string_view(text, sizeof text));
}

void WriteSiteLine() {
  const ObservingSite& site = ObservingNight.site;
  SiteLine.Assign("Site: ");
  SiteLine.Append(DescribeSiteInUse(site));
}

void WriteSkyLine() {
  SkyLine.Clear();
  // The line stays empty without a site or when today's table has no transit.
  if (!ObservingNight.site.site || ObservingNight.todaysCount == 0) return;
  SkyLine.Assign("Transits seen: ");
  for (int k = 0; k < ObservingNight.todaysCount; ++k) {
    const TransitSky& sky = ObservingNight.todaysSky[static_cast<std::size_t>(k)];
    const std::int32_t minutes = TransitTable[static_cast<std::size_t>(k)];
    if (k > 0) SkyLine.Append(", ");
    SkyLine.Append(FormatPadded(minutes / 60, 2));
    SkyLine.Append(':');
    SkyLine.Append(FormatPadded(minutes % 60, 2));
    // Only the first entry names Jupiter. "dark" means the Sun is at or below the limit.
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
  // nextLocalSeconds holds local calendar seconds, split here into the date and the second of that
  // day.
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
  NextObservableLine.Append(", ");
  NextObservableLine.Append(SeenText(*ObservingNight.next->sky.seen).View());
}

void SearchNext(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  // A search counts as done even when there is no site or the search is off, so Advance does not
  // repeat it every tick.
  night.searched = true;
  night.next.reset();
  if (!night.site.site || !searchEnabled) return;
  // A transit stays next until its viewing window has passed.
  night.next = FindNextObservableTransit(*night.site.site, night.limits, nowUt, LocalClock.zoneOffsetHours,
                                         ProgramTransitsOfDay);
  // Kept in local seconds so that WriteNextLine need not convert the instant again.
  if (night.next) night.nextLocalSeconds = static_cast<double>(LocalSecondsOf(night.next->ut));
}

}  // namespace

// The zone offset at that instant is in hours west, so it is subtracted: an offset of -2 moves
// local time 7200 s ahead of UT.
std::int64_t LocalSecondsOf(double ut) {
  const std::int64_t seconds = CalendarSecondsOf(ut);
  return seconds - static_cast<std::int64_t>(std::llround(ZoneOffsetAt(seconds) * 3600));
}

DayTransits ProgramTransitsOfDay(double localMidnightUt) {
  const CalendarDate date = DateOfLocalMidnight(localMidnightUt, LocalClock.zoneOffsetHours);
  const double g = EvaluateCentralMeridian(localMidnightUt, GrsLongitudeOn(date)).degreesToTransit;
  DayTransits day;
  // The first transit is g degrees after midnight, and each further one comes 360 degrees later,
  // up to three within one day's rotation. With g = 100, transits fall at 0.1149, 0.5286 and
  // 0.9422 day.
  for (double degrees = std::fmod(g, 360.0); degrees < kRotationDegreesPerDay && day.count < 3; degrees += 360) {
    day.ut[static_cast<std::size_t>(day.count++)] = localMidnightUt + degrees / kRotationDegreesPerDay;
  }
  return day;
}

void RebuildObservingNight(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  night.site = SiteInUse();
  night.limits = ObservingLimitsInUse();
  night.todaysCount = 0;
  if (night.site.site) {
    // The table ends at its first negative entry or at todaysSky's capacity; todaysCount tells the
    // lines how many entries are filled.
    for (std::size_t k = 0; k < night.todaysSky.size() && TransitTable[k] >= 0; ++k) {
      night.todaysSky[k] = ObserveTransit(*night.site.site, night.limits, TransitUt(TransitTable[k]));
      ++night.todaysCount;
    }
  }
  // The search must come before the lines, since WriteNextLine reads its result.
  SearchNext(nowUt);
  WriteSiteLine();
  WriteSkyLine();
  WriteNextLine();
}

void AdvanceObservingNight(double nowUt) {
  ObservingNightRecord& night = ObservingNight;
  if (!night.searched || (night.next && night.next->sky.seen->untilUt <= nowUt)) {
    SearchNext(nowUt);
    WriteNextLine();
  }
}

// Requires ObservingNight.next to hold a transit. The result is 0 inside the seen span; otherwise
// it is the whole minutes until the span begins, rounded up, never below 1: 90 s ahead gives 1.5,
// then 2.
double MinutesToNextObservable(double nowUt) {
  const ObservedTransit& next = *ObservingNight.next;
  const TimeSpan seen = next.sky.seen.value_or(TimeSpan{next.ut, next.ut});
  return seen.Contains(nowUt) ? 0 : std::max(1.0, std::ceil((seen.fromUt - nowUt) * 1440));
}

FixedText<24> SeenText(const TimeSpan& seen) {
  FixedText<24> text("seen ");
  AppendClockTime(text, seen.fromUt);
  // The end time is added only when it falls in another local minute, so a span from 21:14:10 to
  // 21:14:50 reads "seen 21:14".
  if (LocalSecondsOf(seen.untilUt) / 60 != LocalSecondsOf(seen.fromUt) / 60) {
    text.Append('\x96');
    AppendClockTime(text, seen.untilUt);
  }
  return text;
}

void SetObservableSearch(bool enabled) { searchEnabled = enabled; }

bool ObservableSearchEnabled() { return searchEnabled; }

// Clears the record and the lines, but leaves searchEnabled as it was.
void ResetObservingNight() {
  ObservingNight = ObservingNightRecord{};
  SiteLine.Clear();
  SkyLine.Clear();
  NextObservableLine.Clear();
}
