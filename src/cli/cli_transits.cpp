#include "cli/cli_transits.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "ephemeris/spot_transits.h"
#include "observing/observing_limits.h"
#include "observing/observing_site.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "time/local_clock.h"
#include "time/local_noon.h"
#include "time/transit_table.h"
#include "time/zone_table.h"
#include "time/zone_offset_walk.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
static_assert(kMostTransitsPerDay == TransitTable.size() - 1, "a day holds as many transits as the day's table");

// "06:58", as the status page lists a transit.
std::string ClockText(int hour, int minute) {
  return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
          static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
}

// What every day of the list shares: the site and the limits of the settings.
struct ListSky {
  std::optional<Site> site;
  ObservingLimits limits;
};

void AddTransit(TransitDay& day, std::int64_t moment, int hour, int minute, const ListSky& sky) {
  day.minutes.push_back(hour * 60 + minute);
  day.moments.push_back(moment);
  day.times.push_back(ClockText(hour, minute));
  if (sky.site) day.sky.push_back(ObserveTransit(*sky.site, sky.limits, TransitUtOf(day, day.moments.size() - 1)));
}

TransitDay NewDay(CalendarDate date, double zoneOffsetHours) {
  TransitDay day;
  day.date = date;
  day.zoneOffsetHours = zoneOffsetHours;
  day.grsLongitude = GrsLongitudeOn(date);
  return day;
}

// The computer's own zone: the transits themselves, one after the other
// across the whole span, each on the local date of its instant at its local
// clock time (a day keeps its first three). A day's offset is the one of its
// noon.
std::vector<TransitDay> ComputerZoneDays(CalendarDate first, int count, const ListSky& sky) {
  std::vector<TransitDay> days;
  days.reserve(static_cast<std::size_t>(count));
  ZoneOffsetWalk zone;
  // From an hour before the first day's first instant (a zone's change of
  // offset may move it).
  SpotTransitWalk transits(FirstSpotTransitFrom(LocalDayStart(first) - kSecondsPerHour));
  LocalFace local = zone.At(transits.Current());
  CalendarDate date = DateOfDayNumber(DayNumber(first));
  for (long long dayNumber = DayNumber(first), last = dayNumber + count - 1; dayNumber <= last;
       ++dayNumber, date = NextDay(date)) {
    long noonOffset = 0;
    if (!zone.Noon(date, noonOffset)) continue;
    TransitDay day = NewDay(date, -static_cast<double>(noonOffset) / 3600.0);
    // Transits of earlier dates (before the list, or beyond a full day) pass.
    for (; local.dayNumber <= dayNumber; transits.Next(), local = zone.At(transits.Current())) {
      if (local.dayNumber == dayNumber && day.moments.size() < kMostTransitsPerDay) {
        AddTransit(day, transits.Current(), local.hour, local.minute, sky);
      }
    }
    days.push_back(std::move(day));
  }
  return days;
}

// One of the program's own zones: each day's table extrapolated from its
// local midnight at the offset decided for the day, as the day's table is.
std::vector<TransitDay> ZoneRowDays(CalendarDate first, int count, const ListSky& sky) {
  std::vector<TransitDay> days;
  days.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const CalendarDate date = AddDays(first, i);
    std::int64_t noon = 0;
    std::tm noonTm{};
    if (!LocalNoon(date, noon, noonTm)) continue;
    TransitDay day = NewDay(date, ZoneOffsetAt(noon));
    const double midnight = JulianDay(noonTm.tm_year + 1900.0, noonTm.tm_mon + 1.0, noonTm.tm_mday, day.zoneOffsetHours);
    BuildTransitTable(EvaluateCentralMeridian(midnight, GrsLongitudeAt(midnight)).degreesToTransit,
                      SpotRotationDegreesPerDay());
    const std::int64_t midnightSecond = std::llround((midnight - kUnixEpochJulianDay) * kSecondsPerDay);
    for (std::size_t k = 0; k < TransitTable.size() && TransitTable[k] >= 0; ++k) {
      AddTransit(day, midnightSecond + TransitTable[k] * std::int64_t{60}, TransitTable[k] / 60, TransitTable[k] % 60,
                 sky);
    }
    days.push_back(std::move(day));
  }
  return days;
}

}  // namespace

std::vector<TransitDay> ComputeTransitDays(CalendarDate first, int count) {
  if (count <= 0) return {};
  const ListSky sky{SiteInUse().site, ObservingLimitsInUse()};
  // The zone rows' days go through the day's table; the program's own day
  // stays as it was.
  const auto table = TransitTable;
  const auto moments = TransitMoments;
  const FixedText<60> listText = TransitListText;
  std::vector<TransitDay> days = IsComputerZone(Settings.TimeZoneSelection) ? ComputerZoneDays(first, count, sky)
                                                                            : ZoneRowDays(first, count, sky);
  TransitTable = table;
  TransitMoments = moments;
  TransitListText = listText;
  return days;
}

std::vector<TransitDay> ObservableOnly(const std::vector<TransitDay>& days) {
  std::vector<TransitDay> seen;
  for (const TransitDay& day : days) {
    TransitDay kept;
    kept.date = day.date;
    kept.zoneOffsetHours = day.zoneOffsetHours;
    kept.grsLongitude = day.grsLongitude;
    for (std::size_t i = 0; i < day.sky.size() && i < day.times.size(); ++i) {
      if (!day.sky[i].observable) continue;
      kept.minutes.push_back(day.minutes[i]);
      kept.moments.push_back(day.moments[i]);
      kept.times.push_back(day.times[i]);
      kept.sky.push_back(day.sky[i]);
    }
    if (!kept.times.empty()) seen.push_back(std::move(kept));
  }
  return seen;
}

double TransitUtOf(const TransitDay& day, std::size_t i) {
  return kUnixEpochJulianDay + static_cast<double>(day.moments[i]) / 86400;
}

double LocalMidnightUt(CalendarDate date) {
  return kUnixEpochJulianDay + static_cast<double>(LocalDayStart(date)) / 86400;
}
