/*
 * Picks the observer's site in a fixed order: a site given for this run, then the latitude and
 * longitude in the settings, then the place the computer's time zone suggests. The zone lookup
 * reads the system's zone tables, so its result is cached together with the TZ value it was read
 * under.
 */
#include "observing/observing_site.h"

#include <cstdlib>

#include "settings/settings.h"
#include "sky/zone_places.h"

namespace {

// Set by UseSiteForRun and cleared by ForgetSiteForRun; while set, it wins over both the settings
// and the time zone.
std::optional<Site> siteForRun;

// The zone's site is read from the system's zone tables; it is kept for as
// long as TZ says the same.
struct ZoneSiteCache {
  bool known = false;
  std::optional<std::string> tz;
  ObservingSite site;
};
ZoneSiteCache zoneSiteCache;

std::optional<std::string> TzNow() {
  const char* tz = std::getenv("TZ");
  return tz == nullptr ? std::nullopt : std::optional<std::string>(tz);
}

}  // namespace

ObservingSite SiteFromComputerZone() {
  // The cache also holds when TZ was unset then and is unset now, since two empty optionals
  // compare equal.
  if (zoneSiteCache.known && zoneSiteCache.tz == TzNow()) return zoneSiteCache.site;
  const ZoneSite zone = SiteFromTimeZone(SystemZoneSources());
  ObservingSite result;
  result.site = zone.site;
  // A zone that yields no site leaves the name empty, so only the note is shown.
  result.name = zone.site ? zone.name : std::string();
  result.note = zone.note;
  zoneSiteCache = {true, TzNow(), result};
  return result;
}

ObservingSite SiteInUse() {
  if (siteForRun) return {siteForRun, "given for this run", false, {}};
  const SettingsRecord& s = Settings;
  // Only when both fields are empty does the zone decide; with one filled, both are read and an
  // empty one fails as unreadable.
  if (s.SiteLatitude.Empty() && s.SiteLongitude.Empty()) return SiteFromComputerZone();
  const DegreesReading latitude = ReadLatitudeText(s.SiteLatitude.View());
  const DegreesReading longitude = ReadLongitudeText(s.SiteLongitude.View());
  ObservingSite result;
  result.fromSettings = true;
  if (!latitude.ok || !longitude.ok) {
    // When both fail to read, only the latitude's error is reported.
    result.note = "the site in the settings cannot be read: " + (latitude.ok ? longitude.error : latitude.error);
    return result;
  }
  result.site = Site{latitude.degrees, longitude.degrees};
  result.name = s.SiteName.Empty() ? std::string("your site") : s.SiteName.String();
  return result;
}

void UseSiteForRun(const Site& site) { siteForRun = site; }

void ForgetSiteForRun() { siteForRun.reset(); }

std::string DescribeSiteInUse(const ObservingSite& site) {
  if (!site.site) return site.note.empty() ? std::string("no site") : site.note;
  return site.name + " (" + DescribeSite(*site.site) + ")";
}
