/*
 * Turns the system's zone rules into the program's hours-west offset and into the zone list's
 * label, reading TZ afresh at each call. The offset label worked through: -5.5 hours west is 330
 * east minutes, shown as "+5:30", and 5 west is "-5:00".
 */
#include "time/computer_zone.h"

#include <cmath>
#include <cstdio>

#include "platform/files/clock.h"
#include "time/zone_name.h"

std::string ComputerZoneName() { return ComputerZoneName(SystemZoneSources()); }

double ComputerZoneOffsetHours(std::int64_t calendarSeconds) { return OffsetHoursOf(ToLocalTime(calendarSeconds)); }

double OffsetHoursOf(const std::tm& local) { return -static_cast<double>(local.tm_gmtoff) / 3600.0; }

std::string UtcOffsetLabel(double zoneOffsetHours) {
  // Rounding to whole minutes keeps a half-hour offset from losing a minute to float error; the
  // sign comes from eastMinutes, so zero prints as "+0:00".
  const long long eastMinutes = std::llround(-zoneOffsetHours * 60.0);
  const long long magnitude = eastMinutes < 0 ? -eastMinutes : eastMinutes;
  char text[32];
  std::snprintf(text, sizeof text, "%c%lld:%02lld", eastMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string ComputerZoneLabel(std::int64_t calendarSeconds) {
  const std::string offset = UtcOffsetLabel(ComputerZoneOffsetHours(calendarSeconds));
  const std::string name = ComputerZoneName();
  return "Computer's time zone (" + (name.empty() ? offset : name + ", " + offset) + ")";
}
