// The text of an iCalendar file (RFC 5545) from plain entries, written
// through libical; this header holds no libical type, so the library stays
// behind it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CalendarEntry {
  std::string uid;                  // the same for the same event on every run
  std::int64_t start = 0;           // seconds since 1970, UTC
  std::int64_t end = 0;
  std::string summary;              // UTF-8
  std::string description;          // UTF-8, lines broken by "\n"
  std::string location;             // UTF-8; none when empty
  std::optional<double> latitude;   // degrees north, with longitude: the place (GEO)
  std::optional<double> longitude;  // degrees east
  std::optional<int> alarmMinutes;  // a displayed alarm this long before the start
};

// One calendar (VCALENDAR, version 2.0, published) holding one VEVENT per
// entry, in the given order: UID, DTSTAMP (`stamp`, seconds since 1970),
// DTSTART and DTEND in UTC, SUMMARY, DESCRIPTION, LOCATION, GEO, shown as
// free time, and a VALARM when the entry has one. Lines end in CR LF and are
// folded at 75 octets, as the format wants.
std::string FormatICalendar(const std::vector<CalendarEntry>& entries, std::int64_t stamp);
