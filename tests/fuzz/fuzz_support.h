// What the fuzz targets share: a scratch folder, a fixed clock and zone, the
// keys of the settings file, a small reference reader of INI text written
// from the file's documented rules (independent of the program's reader), a
// reference number reader, the writes of the targets that write the file, and
// a hard stop that libFuzzer reports as a crash.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/clock.h"
#include "text/cp1252.h"

// Stops the run with a message; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition, ...)                                          \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "check failed at %s:%d: %s\n", __FILE__, __LINE__, \
                   #condition);                                             \
      std::fprintf(stderr, "" __VA_ARGS__);                                 \
      std::fprintf(stderr, "\n");                                           \
      std::abort();                                                         \
    }                                                                       \
  } while (0)

// A folder of this process for the settings file, removed at exit: in
// memory (/dev/shm) when the machine has it, as every save flushes its file
// and folder to the disk.
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/quorvale-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const bool cleanup = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolder(), ignored);
    }) == 0;
  }();
  (void)cleanup;
  return folder;
}

// The zone and the clock every target runs with: UTC, 16 July 1994 noon (a
// year inside the daylight-saving tables, so loading never changes a rule).
inline void UseFuzzClock() {
  setenv("TZ", "UTC", 1);
  tzset();
  UseVirtualClock(774360000);  // 1994-07-16 12:00:00 UTC
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- The keys of the settings file ----

struct SettingsKey {
  const char* section;
  const char* key;
  const char* defaultText;
};

inline const std::vector<SettingsKey>& SettingsKeys() {
  static const std::vector<SettingsKey> keys = {
      {"Quorvale", "VersionMajor", "3"}, {"Quorvale", "VersionMinor", "7"},
      {"Quorvale", "IconTitle", "~N"}, {"Quorvale", "TimeZoneSelection", "5"},
      {"Quorvale", "DaylightSavingsTime", "1"}, {"Quorvale", "DST_RB_Manual", "0"},
      {"Quorvale", "DST_RB_US", "1"}, {"Quorvale", "DST_RB_UK", "0"},
      {"Quorvale", "DST_RB_Europe", "0"}, {"Quorvale", "GRSLongitude", "35"},
      {"Quorvale", "RestoredUpdateInterval", "5"}, {"Quorvale", "Radio1", "1"},
      {"Quorvale", "Radio2", "0"}, {"Quorvale", "Radio3", "0"}, {"Quorvale", "Radio4", "0"},
      {"Quorvale", "RBNormal", "1"}, {"Quorvale", "RBReverse", "0"},
      {"Quorvale", "BackgroundSelection", "0"}, {"Quorvale", "AlwaysOnTop", "0"},
      {"Quorvale", "SaveIconPos", "0"}, {"Quorvale", "IconXPos", "0"},
      {"Quorvale", "IconYPos", "0"},
      {"GaliSat", "Radio1", "0"}, {"GaliSat", "Radio2", "1"}, {"GaliSat", "Radio3", "0"},
      {"GaliSat", "Radio4", "0"}, {"GaliSat", "MoonSize1", "1"}, {"GaliSat", "MoonSize2", "0"},
      {"GaliSat", "JupiterSize2", "1"}, {"GaliSat", "JupiterSize4", "0"},
      {"GaliSat", "Jupiter_Red", "255"}, {"GaliSat", "Jupiter_Green", "255"},
      {"GaliSat", "Jupiter_Blue", "0"}, {"GaliSat", "Io_Red", "255"}, {"GaliSat", "Io_Green", "0"},
      {"GaliSat", "Io_Blue", "0"}, {"GaliSat", "Europa_Red", "255"},
      {"GaliSat", "Europa_Green", "255"}, {"GaliSat", "Europa_Blue", "255"},
      {"GaliSat", "Ganymede_Red", "0"}, {"GaliSat", "Ganymede_Green", "255"},
      {"GaliSat", "Ganymede_Blue", "0"}, {"GaliSat", "Callisto_Red", "192"},
      {"GaliSat", "Callisto_Green", "192"}, {"GaliSat", "Callisto_Blue", "192"},
      {"GaliSat", "VPEarth", "1"}, {"GaliSat", "VPJupiter", "0"}, {"GaliSat", "VPOther", "0"},
      {"GaliSat", "InclineAngle", "3"}, {"GaliSat", "OtherInclineAngle", "15"},
  };
  return keys;
}

// ---- Reference number reader ----

// A decimal integer as the C library reads it (blanks, sign, digits up to the
// first other character; 0 without digits), held to 32 bits.
inline std::int32_t ReferenceNumber(std::string_view text) {
  const std::string copy(text.substr(0, text.find('\0')));
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// ---- Reference INI reader ----
//
// The file's rules: an optional UTF-8 byte-order mark; lines end in LF, CR
// LF or a CR alone; a section header is a line
// whose text, without blanks (space, tab) at its ends, starts with "[" and
// holds a "]", naming what lies between them without blanks at its ends; a
// key line lies inside a section, is not blank, does not start with ";" or
// "[", and holds "=" with a name before it. Names match without regard to
// ASCII case; the first section of a name and its first key of a name count.
// A value is the text after the first "=" without blanks at its ends, and
// without one pair of double quotes around it.

struct ReferenceEntry {
  std::string section;  // as in the file (UTF-8), trimmed
  std::string key;
  std::string value;    // Windows-1252
  std::size_t line = 0; // index of the key's line
};

struct ReferenceLine {
  std::string text;
  std::string ending;
};

inline std::vector<ReferenceLine> ReferenceLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<ReferenceLine> lines;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') {
      text.push_back(c);
      continue;
    }
    std::string ending(1, c);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ending = "\r\n";
      ++i;
    }
    lines.push_back({std::move(text), std::move(ending)});
    text.clear();
  }
  if (!text.empty()) lines.push_back({std::move(text), ""});
  return lines;
}

inline std::string ReferenceTrim(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return std::string(text.substr(a, b - a));
}

inline std::string ReferenceFold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

inline std::optional<std::string> ReferenceSectionName(const std::string& line) {
  const std::string trimmed = ReferenceTrim(line);
  if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return ReferenceTrim(std::string_view(trimmed).substr(1, close - 1));
}

// Every key the file shows, in file order (first section and first key of a
// name only).
inline std::vector<ReferenceEntry> ReferenceEntries(std::string_view bytes) {
  const std::vector<ReferenceLine> lines = ReferenceLines(bytes);
  std::vector<ReferenceEntry> entries;
  std::vector<std::string> sectionsSeen;
  std::vector<std::string> keysSeen;
  bool inUsedSection = false;
  std::string section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    if (const auto name = ReferenceSectionName(text)) {
      const std::string folded = ReferenceFold(*name);
      inUsedSection = true;
      for (const std::string& seen : sectionsSeen) inUsedSection = inUsedSection && seen != folded;
      sectionsSeen.push_back(folded);
      section = *name;
      keysSeen.clear();
      continue;
    }
    if (!inUsedSection) continue;
    const std::string trimmed = ReferenceTrim(text);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[') continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = ReferenceTrim(std::string_view(text).substr(0, equals));
    if (key.empty()) continue;
    bool first = true;
    for (const std::string& seen : keysSeen) first = first && seen != ReferenceFold(key);
    if (!first) continue;
    keysSeen.push_back(ReferenceFold(key));
    std::string value = ReferenceTrim(std::string_view(text).substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    entries.push_back({section, key, Utf8ToCp1252(value), i});
  }
  return entries;
}

// The value of a key (section and key in Windows-1252), nothing when missing.
inline std::optional<std::string> ReferenceGet(const std::vector<ReferenceEntry>& entries,
                                               std::string_view section, std::string_view key) {
  const std::string s = ReferenceFold(ReferenceTrim(Cp1252ToUtf8(section)));
  const std::string k = ReferenceFold(ReferenceTrim(Cp1252ToUtf8(key)));
  for (const ReferenceEntry& e : entries) {
    if (ReferenceFold(e.section) == s && ReferenceFold(e.key) == k) return e.value;
  }
  return std::nullopt;
}

// The input of the targets that write the settings file: the file's bytes,
// then for each write "@@@" section "@@@" key "@@@" value.
struct Write {
  std::string section, key, value;
};

inline std::pair<std::string, std::vector<Write>> SplitWrites(std::string_view bytes) {
  constexpr std::string_view kSeparator = "@@@";
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = bytes.find(kSeparator, start);
    parts.emplace_back(bytes.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + kSeparator.size();
  }
  std::vector<Write> writes;
  for (std::size_t i = 1; i + 1 < parts.size(); i += 3) {
    writes.push_back({parts[i], parts[i + 1], i + 2 < parts.size() ? parts[i + 2] : ""});
  }
  return {parts[0], writes};
}

// A small deterministic generator, seeded from the input, for choices that
// must not take bytes away from a file (so that plain INI files seed well).
struct InputRandom {
  std::uint64_t state;
  explicit InputRandom(std::string_view bytes) : state(1469598103934665603ull) {
    for (unsigned char c : bytes) state = (state ^ c) * 1099511628211ull;
  }
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 16);
  }
  std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : Next() % n; }
};
