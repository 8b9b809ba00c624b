#include "observing/observing_site.h"

#include "settings/settings.h"
#include "sky/zone_places.h"

namespace {

std::optional<Site> siteForRun;

}  // namespace

ObservingSite SiteFromComputerZone() {
  const ZoneSite zone = SiteFromTimeZone(SystemZoneSources());
  ObservingSite result;
  result.site = zone.site;
  result.name = zone.site ? zone.name : std::string();
  result.note = zone.note;
  return result;
}

ObservingSite SiteInUse() {
  if (siteForRun) return {siteForRun, "given for this run", false, {}};
  const SettingsRecord& s = Settings;
  if (s.SiteLatitude.Empty() && s.SiteLongitude.Empty()) return SiteFromComputerZone();
  const DegreesReading latitude = ReadLatitudeText(s.SiteLatitude.View());
  const DegreesReading longitude = ReadLongitudeText(s.SiteLongitude.View());
  ObservingSite result;
  result.fromSettings = true;
  if (!latitude.ok || !longitude.ok) {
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
