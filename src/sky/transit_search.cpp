#include "sky/transit_search.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLongestReserveDays = 10000;  // room set aside at once; a longer list grows
constexpr double kMinutesPerDay = 1440;

// The lister's count kept within its array, whatever it returned.
int TransitCount(const DayTransits& day) {
  return std::clamp(day.count, 0, static_cast<int>(day.ut.size()));
}

}  // namespace

double LocalMidnightBefore(double ut, double zoneOffsetHours) {
  const double zoneDays = zoneOffsetHours / 24;
  const double localJd = ut - zoneDays;
  // A civil day begins when the Julian day's fraction is one half.
  return std::floor(localJd - 0.5) + 0.5 + zoneDays;
}

std::optional<ObservedTransit> FindNextObservableTransit(const Site& site,
                                                         const ObservingLimits& limits,
                                                         double afterUt, double zoneOffsetHours,
                                                         const DayTransitLister& dayTransits) {
  const double lastUt = afterUt + kObservableSearchDays;
  // A transit up to a window's half before afterUt may still be watched.
  const double window = std::clamp(limits.SpotWindowMinutes, 0.0, kMaxSpotWindowMinutes) / kMinutesPerDay;
  const double firstUt = afterUt - (std::isnan(window) ? 0 : window);
  const double firstMidnight = LocalMidnightBefore(firstUt, zoneOffsetHours);
  if (!std::isfinite(firstMidnight)) return std::nullopt;
  for (int day = 0; firstMidnight + day <= lastUt; ++day) {
    const DayTransits transits = dayTransits(firstMidnight + day);
    // The earliest observable one of the day, whatever order the lister keeps.
    std::optional<ObservedTransit> earliest;
    for (int i = 0; i < TransitCount(transits); ++i) {
      const double ut = transits.ut[static_cast<std::size_t>(i)];
      if (!(ut >= firstUt && ut <= lastUt)) continue;
      if (earliest && ut >= earliest->ut) continue;
      const TransitSky sky = ObserveTransit(site, limits, ut);
      if (sky.observable && sky.seen->untilUt > afterUt) earliest = ObservedTransit{ut, sky};
    }
    if (earliest) return earliest;
  }
  return std::nullopt;
}

std::vector<ObservedTransit> ListTransitSky(const Site& site, const ObservingLimits& limits,
                                            double firstLocalMidnightUt, int dayCount,
                                            const DayTransitLister& dayTransits,
                                            TransitFilter filter) {
  std::vector<ObservedTransit> list;
  if (dayCount <= 0) return list;
  list.reserve(static_cast<std::size_t>(std::min(dayCount, kLongestReserveDays)) * 3);
  for (int day = 0; day < dayCount; ++day) {
    const DayTransits transits = dayTransits(firstLocalMidnightUt + day);
    for (int i = 0; i < TransitCount(transits); ++i) {
      const double ut = transits.ut[static_cast<std::size_t>(i)];
      const TransitSky sky = ObserveTransit(site, limits, ut);
      if (filter == TransitFilter::kAll || sky.observable) list.push_back({ut, sky});
    }
  }
  return list;
}
