#include "cli/cli_transits.h"

#include <ctime>
#include <string_view>

#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "observing/observing_night.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;

// Local noon of a date: it exists on every day of every zone, while local
// midnight can fall into a skipped hour. The table itself is computed from
// midnight whatever time of the day the clock shows.
bool LocalNoon(CalendarDate date, std::int64_t& seconds) {
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = 12;
  if (!FromLocalTime(local, seconds)) return false;
  const std::tm back = ToLocalTime(seconds);
  return back.tm_year == local.tm_year && back.tm_mon == local.tm_mon &&
         back.tm_mday == local.tm_mday;
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const std::size_t comma = list.find(", ");
    items.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 2);
  }
  return items;
}

}  // namespace

std::vector<TransitDay> ComputeTransitDays(CalendarDate first, int count) {
  const SettingsRecord loaded = Settings;
  SetObservableSearch(false);  // each day's sky is enough
  std::vector<TransitDay> days;
  days.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const CalendarDate date = AddDays(first, i);
    std::int64_t noon = 0;
    if (!LocalNoon(date, noon)) continue;
    UseVirtualClock(noon);
    Settings = loaded;
    UpdateZoneOffset();  // reads the clock and empties the table
    Refresh();

    TransitDay day;
    day.date = date;
    day.zoneOffsetHours = LocalClock.zoneOffsetHours;
    day.grsLongitude = GrsLongitudeInUse();
    for (const std::int32_t minute : TransitTable) {
      if (minute < 0) break;
      day.minutes.push_back(minute);
    }
    day.times = SplitList(TransitListText.View());
    if (ObservingNight.site.site) {
      day.sky.assign(ObservingNight.todaysSky.begin(), ObservingNight.todaysSky.begin() + ObservingNight.todaysCount);
    }
    days.push_back(std::move(day));
  }
  Settings = loaded;
  SetObservableSearch(true);
  return days;
}

std::vector<TransitDay> ObservableOnly(const std::vector<TransitDay>& days) {
  std::vector<TransitDay> seen;
  for (const TransitDay& day : days) {
    TransitDay kept = day;
    kept.minutes.clear();
    kept.times.clear();
    kept.sky.clear();
    for (std::size_t i = 0; i < day.sky.size() && i < day.times.size(); ++i) {
      if (!day.sky[i].observable) continue;
      kept.minutes.push_back(day.minutes[i]);
      kept.times.push_back(day.times[i]);
      kept.sky.push_back(day.sky[i]);
    }
    if (!kept.times.empty()) seen.push_back(std::move(kept));
  }
  return seen;
}

double TransitUtOf(const TransitDay& day, std::size_t i) {
  const double midnight = kUnixEpochJulianDay + static_cast<double>(DayNumber(day.date));
  return midnight + (day.minutes[i] + day.zoneOffsetHours * 60) / 1440;
}

double LocalMidnightUt(CalendarDate date) {
  const auto day = static_cast<double>(DayNumber(date));
  const auto noon = static_cast<std::int64_t>(day * 86400 + 43200);
  return kUnixEpochJulianDay + day + ZoneOffsetAt(noon) / 24;
}
