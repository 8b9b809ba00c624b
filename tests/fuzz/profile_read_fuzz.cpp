// Reading the settings file: any bytes as the file. Every key of the program,
// every key the file shows and names made up from them are read with buffers
// of many sizes; the results must match the reference reader, stay inside
// their buffers and be terminated, and a key present with an empty value must
// never read as missing. Then the whole record is loaded and compared key by
// key, and the table rows it names must lie inside their tables.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/files/profile.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "text/number_text.h"
#include "time/computer_zone.h"
#include "time/local_clock.h"
#include "time/zone_table.h"

namespace {

// Every read and load in this fuzzer goes through this one file in the fuzz folder. The static
// builds the path once, and LLVMFuzzerInitialize points SettingsPath at the same file so
// LoadSettings reads exactly the bytes WriteBytes wrote.
const std::string& FilePath() {
  static const std::string path = FuzzFolder() + "/QUORVALE.INI";
  return path;
}

// One read through the private-profile function into a buffer of exactly
// `size` bytes (the sanitizer catches any write beyond it).
void CheckRead(const std::vector<ReferenceEntry>& entries, const std::string& section,
               const std::string& key, const std::string& defaultText, std::size_t size) {
  // At least one byte is allocated even for size 0. Filling it with 0x5A lets the check below see
  // whether a call told it had no room wrote anyway.
  std::unique_ptr<char[]> buffer(new char[size == 0 ? 1 : size]);
  std::memset(buffer.get(), 0x5A, size == 0 ? 1 : size);
  const std::size_t count = GetPrivateProfileString(section.c_str(), key.c_str(), defaultText.c_str(),
                                                    buffer.get(), size, FilePath());
  if (size == 0) {
    FUZZ_CHECK(count == 0 && buffer[0] == 0x5A, "a buffer of size 0 was touched");
    return;
  }
  // The count leaves out the terminator, so the largest allowed count is size - 1. For example,
  // size 10 holds at most 9 characters plus '\0'.
  FUZZ_CHECK(count <= size - 1, "count %zu for size %zu", count, size);
  FUZZ_CHECK(buffer[count] == '\0', "not terminated");

  const std::optional<std::string> present = ReferenceGet(entries, section, key);
  // A present key gives its own value, even an empty one, instead of the default. This is what
  // catches an empty value read as missing. Either text is cut to what the buffer holds, size - 1
  // characters.
  const std::string expected = (present ? *present : defaultText).substr(0, size - 1);
  FUZZ_CHECK(std::string(buffer.get(), count) == expected,
             "[%s] %s size %zu: got \"%.*s\", expected \"%s\" (%s)", section.c_str(), key.c_str(), size,
             static_cast<int>(count), buffer.get(), expected.c_str(), present ? "present" : "missing");

  // -12345 is passed as the default, so a missing key must return exactly it. A present key must
  // return ReferenceNumber of its text, whatever that text is.
  const int number = GetPrivateProfileInt(section.c_str(), key.c_str(), -12345, FilePath());
  const int expectedNumber = present ? ReferenceNumber(*present) : -12345;
  FUZZ_CHECK(number == expectedNumber, "[%s] %s as a number: %d, expected %d", section.c_str(),
             key.c_str(), number, expectedNumber);
}

// A name made up from another: other case, blanks around it, a cut, a byte
// changed; or a new name.
std::string MadeUpName(InputRandom& random, const std::string& from) {
  std::string name = from;
  // Six cases are drawn. Case 0 makes the name upper case, 1 wraps it in blanks, 2 keeps a prefix
  // of 0..size characters, 3 overwrites one byte, 4 builds a new name of up to 11 bytes, and 5
  // leaves it unchanged.
  switch (random.Below(6)) {
    case 0:
      for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      break;
    case 1: name = " \t" + name + "\t "; break;
    case 2: name = name.substr(0, random.Below(static_cast<std::uint32_t>(name.size()) + 1)); break;
    case 3:
      if (!name.empty()) name[random.Below(static_cast<std::uint32_t>(name.size()))] = static_cast<char>(random.Next());
      break;
    case 4: {
      name.clear();
      const std::uint32_t length = random.Below(12);
      // 1 + Below(255) gives 1..255, so a made-up name never holds a NUL byte.
      for (std::uint32_t i = 0; i < length; ++i) name.push_back(static_cast<char>(1 + random.Below(255)));
      break;
    }
    default: break;
  }
  // Case 3 can write a zero byte. A C string would end there, so zero bytes are removed and the
  // reader and the reference see the same name.
  name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());  // C strings
  return name;
}

// The value LoadSettings must have stored for a key, before the field's width.
std::string LoadedText(const std::vector<ReferenceEntry>& entries, const SettingsKey& key,
                       std::size_t limit) {
  const std::optional<std::string> present = ReferenceGet(entries, key.section, key.key);
  // The limit is the field's width: 59 for IconTitle, matching the template cut, and 9 for the
  // number texts below.
  std::string text = (present ? *present : std::string(key.defaultText)).substr(0, limit);
  return text.substr(0, text.find('\0'));  // the record takes the text as a C string
}

// Keeps the low 16 bits as a signed value. For example, 70000 becomes 4464 and 40000 becomes
// -25536.
std::int16_t Low16(std::int32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

// Every field of the record against what its key says.
void CheckLoadedRecord(const std::vector<ReferenceEntry>& entries) {
  const SettingsRecord& s = Settings;
  const GaliSatSettings& g = s.GaliSat;
  for (const SettingsKey& key : SettingsKeys()) {
    const std::string name = key.key;
    const bool main = std::strcmp(key.section, "Quorvale") == 0;
    if (name == "IconTitle") {
      FUZZ_CHECK(s.IconTitle.View() == LoadedText(entries, key, 59), "IconTitle");
      continue;
    }
    long long actual = 0;
    long long expected = 0;
    // These three keys are checked against the whole file text, not the 9-character cut. A missing
    // key must give 0, not the key's default text.
    if (main && (name == "SaveIconPos" || name == "IconXPos" || name == "IconYPos")) {
      const std::optional<std::string> present = ReferenceGet(entries, key.section, key.key);
      expected = Low16(present ? ReferenceNumber(*present) : 0);
      actual = name == "SaveIconPos" ? s.SaveIconPos : name == "IconXPos" ? s.IconXPos : s.IconYPos;
      FUZZ_CHECK(actual == expected, "%s: %lld, expected %lld", key.key, actual, expected);
      continue;
    }
    // The other keys are read as text cut to 9 characters, then taken as a number and kept to 16
    // bits. GRSLongitude alone is compared with the full 32-bit number.
    const std::int32_t number = ReferenceNumber(LoadedText(entries, key, 9));
    expected = Low16(number);
    if (main) {
      if (name == "VersionMajor") actual = s.VersionMajor;
      else if (name == "VersionMinor") actual = s.VersionMinor;
      else if (name == "TimeZoneSelection") actual = s.TimeZoneSelection;
      else if (name == "DaylightSavingsTime") actual = s.DaylightSavingsTime;
      else if (name == "DST_RB_Manual") actual = s.DST_RB_Manual;
      else if (name == "DST_RB_US") actual = s.DST_RB_US;
      else if (name == "DST_RB_UK") actual = s.DST_RB_UK;
      else if (name == "DST_RB_Europe") actual = s.DST_RB_Europe;
      else if (name == "GRSLongitude") actual = s.GRSLongitude, expected = number;
      else if (name == "RestoredUpdateInterval") actual = s.RestoredUpdateInterval;
      else if (name == "Radio1") actual = s.Radio1;
      else if (name == "Radio2") actual = s.Radio2;
      else if (name == "Radio3") actual = s.Radio3;
      else if (name == "Radio4") actual = s.Radio4;
      else if (name == "RBNormal") actual = s.RBNormal;
      else if (name == "RBReverse") actual = s.RBReverse;
      else if (name == "BackgroundSelection") actual = s.BackgroundSelection;
      else if (name == "AlwaysOnTop") actual = s.AlwaysOnTop;
      else FUZZ_CHECK(false, "key %s has no field here", key.key);
    } else if (name.find("_Red") != std::string::npos || name.find("_Green") != std::string::npos ||
               name.find("_Blue") != std::string::npos) {
      // Colour channels keep the low 8 bits; for example, 300 gives 44.
      expected = static_cast<std::uint8_t>(number);
      const std::uint8_t colours[] = {g.Jupiter_Red, g.Jupiter_Green, g.Jupiter_Blue, g.Io_Red,
                                      g.Io_Green, g.Io_Blue, g.Europa_Red, g.Europa_Green,
                                      g.Europa_Blue, g.Ganymede_Red, g.Ganymede_Green, g.Ganymede_Blue,
                                      g.Callisto_Red, g.Callisto_Green, g.Callisto_Blue};
      const char* const names[] = {"Jupiter_Red", "Jupiter_Green", "Jupiter_Blue", "Io_Red",
                                   "Io_Green", "Io_Blue", "Europa_Red", "Europa_Green",
                                   "Europa_Blue", "Ganymede_Red", "Ganymede_Green", "Ganymede_Blue",
                                   "Callisto_Red", "Callisto_Green", "Callisto_Blue"};
      // The key is found by name. A channel key missing from this list leaves actual at 0.
      for (std::size_t i = 0; i < 15; ++i) {
        if (name == names[i]) actual = colours[i];
      }
    } else {
      if (name == "Radio1") actual = g.Radio1;
      else if (name == "Radio2") actual = g.Radio2;
      else if (name == "Radio3") actual = g.Radio3;
      else if (name == "Radio4") actual = g.Radio4;
      else if (name == "MoonSize1") actual = g.MoonSize1;
      else if (name == "MoonSize2") actual = g.MoonSize2;
      else if (name == "JupiterSize2") actual = g.JupiterSize2;
      else if (name == "JupiterSize4") actual = g.JupiterSize4;
      else if (name == "VPEarth") actual = g.VPEarth;
      else if (name == "VPJupiter") actual = g.VPJupiter;
      else if (name == "VPOther") actual = g.VPOther;
      else if (name == "InclineAngle") actual = g.InclineAngle;
      else if (name == "OtherInclineAngle") actual = g.OtherInclineAngle;
      else FUZZ_CHECK(false, "key %s has no field here", key.key);
    }
    FUZZ_CHECK(actual == expected, "[%s] %s: %lld, expected %lld", key.section, key.key, actual, expected);
  }

  // The derived texts come from rows inside their tables; the computer's own
  // zone is the one entry made at run time.
  bool zoneLabel = false;
  // Any row's label passes. When the selection is the computer's zone, the label must instead
  // equal the one computed from the current calendar time.
  for (const ZoneRow& row : ZoneTable) zoneLabel = zoneLabel || TimeZoneLabel == row.label;
  if (IsComputerZone(s.TimeZoneSelection)) zoneLabel = TimeZoneLabel == ComputerZoneLabel(ReadCalendarTime());
  FUZZ_CHECK(zoneLabel, "TimeZoneLabel \"%s\" for selection %d is no entry of the zone list",
             std::string(TimeZoneLabel.View()).c_str(), s.TimeZoneSelection);
  bool background = false;
  for (const char* row : BackgroundNames) background = background || BackgroundName == row;
  FUZZ_CHECK(background, "BackgroundName is no row of the background list");
  // The interval must be one of 0, 1, 5, 10 or 60 seconds.
  FUZZ_CHECK(UpdateIntervalSeconds == 0 || UpdateIntervalSeconds == 1 || UpdateIntervalSeconds == 5 ||
                 UpdateIntervalSeconds == 10 || UpdateIntervalSeconds == 60,
             "UpdateIntervalSeconds %d", UpdateIntervalSeconds);
  // The flag must say exactly whether the stored template holds a '~'.
  FUZZ_CHECK(IconTitleIsTemplate == (s.IconTitle.View().find('~') != std::string_view::npos),
             "IconTitleIsTemplate");
}

}  // namespace

// Runs once before any input. It sets the fuzz clock and makes the settings path this fuzzer's
// file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFuzzClock();
  SettingsPath = FilePath();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input is both the file on disk and the reference reader's input, so the two readers see
  // the same bytes. InputRandom is seeded from those bytes, so every choice below repeats for a
  // given input.
  WriteBytes(FilePath(), bytes);
  const std::vector<ReferenceEntry> entries = ReferenceEntries(bytes);
  InputRandom random(bytes);
  const std::size_t sizes[] = {0, 1, 2, 3, 9, 10, 60, 4096};

  for (const SettingsKey& key : SettingsKeys()) {
    // Half the time the size comes from the list of edge sizes; otherwise it is any size from 0 to
    // 79.
    const std::size_t chosen = random.Below(2) ? sizes[random.Below(8)] : random.Below(80);
    CheckRead(entries, key.section, key.key, key.defaultText, chosen);
  }
  // The file's own keys, as they stand and made up from them.
  for (const ReferenceEntry& e : entries) {
    // The reference's names go through Utf8ToCp1252 before being passed to the profile reader.
    // Names that come out holding a NUL are skipped, since a C string would cut them short.
    const std::string section = Utf8ToCp1252(e.section);
    const std::string key = Utf8ToCp1252(e.key);
    if (section.find('\0') != std::string::npos || key.find('\0') != std::string::npos) continue;
    // The exact name is read with an empty default. A made-up variant is then read with "default",
    // which must come back whenever the variant names no key.
    CheckRead(entries, section, key, "", random.Below(80));
    CheckRead(entries, MadeUpName(random, section), MadeUpName(random, key), "default", random.Below(80));
  }
  for (int i = 0; i < 4; ++i) {
    // Variants of the main section and the IconTitle key, tried at the edge buffer sizes.
    CheckRead(entries, MadeUpName(random, "Quorvale"), MadeUpName(random, "IconTitle"), "~N",
              sizes[random.Below(8)]);
  }

  // Settings is global and outlives each input. Resetting it first means fields the file leaves
  // alone cannot carry values over from an earlier input.
  ResetSettingsRecord();
  LoadSettings();
  CheckLoadedRecord(entries);
  return 0;
}
