// The observer's site the program uses: the one in the settings, or else the
// principal place of the computer's time zone; none when neither gives one
// (observability is then not shown).
#pragma once

#include <optional>
#include <string>

#include "sky/site.h"

struct ObservingSite {
  std::optional<Site> site;
  std::string name;    // Windows-1252: "Home", "near New York, from your time zone"
  bool fromSettings = false;
  std::string note;    // without a site: why (one line)
};

// The site in use by the current settings (SiteLatitude, SiteLongitude,
// SiteName). A pair that cannot be read counts as no site.
ObservingSite SiteInUse();

// The site the computer's time zone suggests (the system's zone table).
ObservingSite SiteFromComputerZone();

// A site given for one run (quorvale-cli --site) replaces the settings'.
void UseSiteForRun(const Site& site);
void ForgetSiteForRun();

// "near New York, from your time zone (40.71°N 74.01°W)", Windows-1252.
std::string DescribeSiteInUse(const ObservingSite& site);
