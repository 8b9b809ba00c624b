// A site for the observer from the computer's time zone: the zone's principal
// place in the system's zone table, e.g. America/New_York gives 40.71 N,
// 74.01 W, "near New York, from your time zone".
//
// The tables are tzdata's zone1970.tab and the older zone.tab in the zoneinfo
// folder. Each line holds country codes, the place's coordinates in ISO 6709
// (+-DDMM+-DDDMM or +-DDMMSS+-DDDMMSS), the zone name and an optional
// comment, separated by tabs; a line starting with '#' is a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time/zone_name.h"
#include "sky/site.h"

struct ZonePlace {
  std::string zone;  // "America/New_York"
  Site site;         // the zone's principal place
};

// The places of a zone table's text, in its order. A line that is not a good
// table line (too few fields, coordinates out of form or range, no zone name)
// is left out.
std::vector<ZonePlace> ReadZoneTable(std::string_view text);

// ISO 6709 coordinates as the zone tables write them: "+404251-0740023" is
// 40 deg 42' 51" N, 74 deg 0' 23" W. None for anything else.
std::optional<Site> ReadIso6709(std::string_view text);

// The place of a zone: looked up in zone1970.tab, then in zone.tab, and when
// neither lists the name (an old alias such as US/Eastern), under the zone
// its zone file links to.
std::optional<ZonePlace> FindZonePlace(std::string_view zoneName, std::string_view zoneinfoDir);

// The city of a zone name: its last part, underscores as blanks
// ("America/Argentina/Buenos_Aires" gives "Buenos Aires").
std::string PlaceNameOfZone(std::string_view zoneName);

// The site the computer's time zone suggests.
struct ZoneSite {
  std::string zoneName;      // the computer's zone as found; "" when unknown
  std::optional<Site> site;  // none for UTC, Etc/..., and zones the tables do not list
  std::string name;          // with a site: "near New York, from your time zone"
  std::string note;          // without one: a line that says why
};

ZoneSite SiteFromTimeZone(const ZoneSources& sources);
