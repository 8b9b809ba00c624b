#include "time/computer_zone.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/files/clock.h"

namespace {

// The zone's name within a path into the zone database
// (/usr/share/zoneinfo/Europe/Paris gives Europe/Paris).
std::string AfterZoneinfo(std::string_view path) {
  const std::string_view marker = "zoneinfo/";
  const std::size_t at = path.rfind(marker);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(at + marker.size()));
}

std::string FromEnvironment() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return {};
  std::string_view value = tz;
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  if (!value.empty() && value.front() == '/') return AfterZoneinfo(value);
  return std::string(value);
}

std::string FromLocaltimeLink() {
  char target[4096];
  const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
  if (length <= 0) return {};
  return AfterZoneinfo(std::string_view(target, static_cast<std::size_t>(length)));
}

std::string FromTimezoneFile() {
  std::ifstream file("/etc/timezone");
  std::string line;
  if (!std::getline(file, line)) return {};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace

std::string ComputerZoneName() {
  // TZ set but empty means Universal Time to the C library.
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    const std::string name = FromEnvironment();
    return name.empty() ? std::string("UTC") : name;
  }
  if (std::string name = FromLocaltimeLink(); !name.empty()) return name;
  return FromTimezoneFile();
}

double ComputerZoneOffsetHours(std::int64_t calendarSeconds) {
  const std::tm local = ToLocalTime(calendarSeconds);
  return -static_cast<double>(local.tm_gmtoff) / 3600.0;
}

std::string UtcOffsetLabel(double zoneOffsetHours) {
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
