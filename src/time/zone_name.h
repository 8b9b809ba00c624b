// Which time zone the computer keeps, by its name in the tz database
// ("America/New_York"), decided as the C library decides it: the TZ
// environment variable when it is set, else the zone file that /etc/localtime
// links to, else the name written in /etc/timezone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the zone is looked up; tests point these at a folder of their own.
struct ZoneSources {
  std::optional<std::string> tz;  // the TZ environment variable; none when unset
  std::string localtimePath = "/etc/localtime";
  std::string timezonePath = "/etc/timezone";
  std::string zoneinfoDir = "/usr/share/zoneinfo";
};

// The system's places, with TZ as the environment holds it now.
ZoneSources SystemZoneSources();

// The zone name, or "" when none can be told. TZ may be a name ("Europe/Paris",
// also ":Europe/Paris"), a path to a zone file under the zoneinfo folder, or
// empty, which the C library reads as UTC; TZ=":" means the system's default.
// A name is returned as given, whether or not such a zone exists.
std::string ComputerZoneName(const ZoneSources& sources);

// The zone name a zone file's path stands for: the path after the zoneinfo
// folder (or after a folder named zoneinfo), without the "posix/" or "right/"
// variants' prefix, its links resolved; "" for a path outside such a folder.
std::string ZoneNameFromPath(std::string_view path, std::string_view zoneinfoDir);
