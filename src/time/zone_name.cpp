#include "time/zone_name.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/files/file_io.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestZoneLine = 256;  // bytes read from /etc/timezone

// The path with every link resolved; a dangling link gives its target; a path
// that cannot be resolved at all is returned as written.
std::string Resolved(std::string_view path) {
  std::error_code error;
  const fs::path given(path);
  const fs::path real = fs::canonical(given, error);
  if (!error) return real.string();
  if (fs::is_symlink(given, error)) {
    const fs::path target = fs::read_symlink(given, error);
    if (!error) return (given.parent_path() / target).lexically_normal().string();
  }
  return given.lexically_normal().string();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The tz database's variant folders hold the same zones under the same names.
std::string WithoutVariant(std::string name) {
  for (std::string_view variant : {"posix/", "right/"}) {
    if (StartsWith(name, variant)) return name.substr(variant.size());
  }
  return name;
}

bool IsZoneName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

// The first line of a small text file, without surrounding blanks; "" when
// the file cannot be read. (Read without the streams of the standard
// library, whose locale the program never needs otherwise.)
std::string FirstLineOf(const std::string& path) {
  std::string text;
  if (ReadWholeFile(path, text) != FileReadResult::Read) return {};
  std::string line = text.substr(0, std::min(text.find('\n'), kLongestZoneLine));
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

ZoneSources SystemZoneSources() {
  ZoneSources sources;
  if (const char* tz = std::getenv("TZ")) sources.tz = tz;
  return sources;
}

std::string ZoneNameFromPath(std::string_view path, std::string_view zoneinfoDir) {
  const std::string real = Resolved(path);
  const std::string folder = Resolved(zoneinfoDir) + "/";
  std::string name;
  if (StartsWith(real, folder)) {
    name = real.substr(folder.size());
  } else if (const std::size_t at = real.rfind("/zoneinfo/"); at != std::string::npos) {
    name = real.substr(at + std::string_view("/zoneinfo/").size());
  }
  name = WithoutVariant(name);
  return IsZoneName(name) ? name : std::string();
}

std::string ComputerZoneName(const ZoneSources& sources) {
  if (sources.tz) {
    std::string_view tz = *sources.tz;
    if (tz.empty()) return "UTC";  // the C library reads an empty TZ as Universal Time
    if (tz.front() == ':') tz.remove_prefix(1);
    if (!tz.empty()) {
      if (tz.front() == '/') return ZoneNameFromPath(tz, sources.zoneinfoDir);
      return WithoutVariant(std::string(tz));
    }
  }
  const std::string linked = ZoneNameFromPath(sources.localtimePath, sources.zoneinfoDir);
  if (!linked.empty()) return linked;
  return FirstLineOf(sources.timezonePath);
}
