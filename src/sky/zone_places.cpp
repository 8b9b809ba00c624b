/*
 * Reads tzdata's zone tables into zone names with sites and turns the computer's time zone into an
 * observer site. SiteFromTimeZone takes the name from ComputerZoneName and passes it to
 * FindZonePlace. That reads each table file whole through ReadWholeFile, splits it into lines and
 * tab fields with ReadZoneTable and searches zone1970.tab before zone.tab, then tries the zone
 * that the name's zone file links to. Nothing is cached, so each lookup reads both files again. A
 * failure at any step yields a ZoneSite with a note in place of a site.
 */
#include "sky/zone_places.h"

#include <cmath>
#include <iterator>

#include "platform/files/file_io.h"

namespace {

constexpr std::size_t kLongestEchoedZone = 40;  // characters of a zone name quoted in a note
// Searched in this order, so zone1970.tab's place wins when both tables list a zone.
const char* const kZoneTables[] = {"zone1970.tab", "zone.tab"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// The caller has already checked that every character is a digit, and at most three arrive, so the
// int cannot overflow; "074" gives 74.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// One signed angle of ISO 6709: sign, degreeDigits digits of degrees, two of
// minutes, and optionally two of seconds.
std::optional<double> ReadAngle(std::string_view field, std::size_t degreeDigits) {
  if (field.empty() || !IsSign(field.front())) return std::nullopt;
  const std::string_view digits = field.substr(1);
  // Only the two ISO 6709 lengths pass: 4 or 6 digits for a latitude, 5 or 7 for a longitude.
  if (digits.size() != degreeDigits + 2 && digits.size() != degreeDigits + 4) return std::nullopt;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
  }
  const int degrees = DigitsValue(digits.substr(0, degreeDigits));
  const int minutes = DigitsValue(digits.substr(degreeDigits, 2));
  const int seconds = digits.size() > degreeDigits + 2 ? DigitsValue(digits.substr(degreeDigits + 2)) : 0;
  // Degrees are not range-checked here; ReadIso6709 checks the whole angle. "+404251" gives 40 +
  // 42/60 + 51/3600 = 40.714 degrees.
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  const double angle = degrees + minutes / 60.0 + seconds / 3600.0;
  return field.front() == '-' ? -angle : angle;
}

// The fields of a table line, split at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Each tab ends a field, and the text after the last tab, possibly empty, is the final one:
  // "a\t\tb" gives three fields, and a line without tabs gives one.
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Refuses an empty name, one starting with '/', one containing "..", and any byte that is a
// control, a blank or outside ASCII; FindZonePlace joins the name to the folder's path.
bool IsTableZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return name.find("..") == std::string_view::npos;
}

std::optional<ZonePlace> ReadTableLine(std::string_view line) {
  // Drops a trailing carriage return, so a table with CRLF line ends reads the same.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const std::vector<std::string_view> fields = Fields(line);
  // Field 0 holds the country codes and is not checked; a comment field after the zone name is
  // ignored.
  if (fields.size() < 3 || !IsTableZoneName(fields[2])) return std::nullopt;
  const std::optional<Site> site = ReadIso6709(fields[1]);
  if (!site) return std::nullopt;
  return ZonePlace{std::string(fields[2]), *site};
}

// A table file's places; none when it is missing, unreadable or too large to
// be a zone table.
std::vector<ZonePlace> ReadZoneTableFile(const std::string& path) {
  // The file layer reads a regular file of at most 1 MiB into a string of
  // its size (without the standard library's streams and their locale).
  std::string text;
  if (ReadWholeFile(path, text) != FileReadResult::Read) return {};
  return ReadZoneTable(text);
}

std::optional<ZonePlace> FindIn(const std::vector<ZonePlace>& places, std::string_view zone) {
  for (const ZonePlace& place : places) {
    // The first entry with the name wins; a later duplicate is never returned.
    if (place.zone == zone) return place;
  }
  return std::nullopt;
}

// A zone name as a note quotes it: printable ASCII only, a long name cut.
std::string EchoZone(std::string_view zone) {
  std::string echo;
  for (char c : zone.substr(0, kLongestEchoedZone)) {
    const auto byte = static_cast<unsigned char>(c);
    // Each control or non-ASCII byte becomes '?', so a UTF-8 character shows as one '?' per byte.
    echo += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  if (zone.size() > kLongestEchoedZone) echo += "...";
  return echo;
}

}  // namespace

std::optional<Site> ReadIso6709(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The search starts at 1 so that the latitude's own sign is not taken for the split:
  // "+404251-0740023" splits at 7.
  const std::size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return std::nullopt;
  const std::optional<double> latitude = ReadAngle(text.substr(0, split), 2);
  const std::optional<double> longitude = ReadAngle(text.substr(split), 3);
  if (!latitude || !longitude) return std::nullopt;
  if (std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
  return Site{*latitude, *longitude};
}

std::vector<ZonePlace> ReadZoneTable(std::string_view text) {
  std::vector<ZonePlace> places;
  std::size_t start = 0;
  // A last line without a newline is still read, and a text ending in '\n' gives no empty line
  // after it.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (std::optional<ZonePlace> place = ReadTableLine(text.substr(start, end - start))) {
      places.push_back(std::move(*place));
    }
    start = end + 1;
  }
  return places;
}

std::optional<ZonePlace> FindZonePlace(std::string_view zoneName, std::string_view zoneinfoDir) {
  if (!IsTableZoneName(zoneName)) return std::nullopt;
  const std::string folder(zoneinfoDir);
  std::vector<ZonePlace> tables[std::size(kZoneTables)];
  for (std::size_t i = 0; i < std::size(kZoneTables); ++i) {
    tables[i] = ReadZoneTableFile(folder + "/" + kZoneTables[i]);
  }
  auto lookUp = [&tables](std::string_view name) -> std::optional<ZonePlace> {
    for (const std::vector<ZonePlace>& table : tables) {
      if (std::optional<ZonePlace> place = FindIn(table, name)) return place;
    }
    return std::nullopt;
  };
  // An alias's zone file leads ZoneNameFromPath to another name; the lookup is repeated once, only
  // when that name is non-empty and differs.
  if (std::optional<ZonePlace> place = lookUp(zoneName)) return place;
  // An alias is a link to the zone it stands for (US/Eastern to America/New_York).
  const std::string linked = ZoneNameFromPath(folder + "/" + std::string(zoneName), zoneinfoDir);
  if (!linked.empty() && linked != zoneName) return lookUp(linked);
  return std::nullopt;
}

std::string PlaceNameOfZone(std::string_view zoneName) {
  const std::size_t slash = zoneName.rfind('/');
  // A name without a slash is taken whole: "UTC" gives "UTC".
  std::string place(slash == std::string_view::npos ? zoneName : zoneName.substr(slash + 1));
  for (char& c : place) {
    if (c == '_') c = ' ';
  }
  return place;
}

ZoneSite SiteFromTimeZone(const ZoneSources& sources) {
  ZoneSite result;
  result.zoneName = ComputerZoneName(sources);
  if (result.zoneName.empty()) {
    result.note = "The computer's time zone is not known; it gives no site.";
    return result;
  }
  const std::optional<ZonePlace> place = FindZonePlace(result.zoneName, sources.zoneinfoDir);
  if (!place) {
    // The name is quoted through EchoZone, cut to 40 printable characters.
    result.note = "The time zone " + EchoZone(result.zoneName) + " names no place; it gives no site.";
    return result;
  }
  result.site = place->site;
  result.name = "near " + PlaceNameOfZone(place->zone) + ", from your time zone";
  return result;
}
