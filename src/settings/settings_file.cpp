// Reading and writing the settings file: every key, in the program's order.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/clock.h"
#include "platform/files/profile.h"
#include "settings/grs_measurement.h"
#include "settings/settings.h"
#include "settings/settings_failure.h"
#include "settings/settings_path.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/zone_table.h"

namespace {

constexpr const char* kMain = "Quorvale";
constexpr const char* kMoons = "GaliSat";

// A numeric key's value: its text (at most 9 characters, the default text
// when missing) read as a decimal integer.
std::int32_t ReadNumber(const char* section, const char* key, const char* defaultText) {
  // Ten bytes hold at most nine characters and the terminator, so a longer value is cut to its
  // first nine characters before it is parsed.
  char buffer[10];
  GetPrivateProfileString(section, key, defaultText, buffer, sizeof buffer, SettingsPath);
  return ReadDecimalNumber(buffer);
}

// Keeps the low 16 bits as a two's-complement value: 70000 becomes 4464, and 65535 becomes -1.
std::int16_t Low16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

std::int16_t Read16(const char* section, const char* key, const char* defaultText) {
  return Low16(ReadNumber(section, key, defaultText));
}

// Colour components keep their low 8 bits: 300 reads as 44, -1 as 255.
std::uint8_t ReadColour(const char* key, const char* defaultText) {
  return static_cast<std::uint8_t>(ReadNumber(kMoons, key, defaultText));
}

// A text key into its field, at most the field's capacity.
template <std::size_t N>
void ReadText(const char* section, const char* key, const char* defaultText, FixedText<N>& field) {
  // N + 1 leaves room for the terminator, so a text is cut to the field's capacity N.
  char buffer[N + 1];
  GetPrivateProfileString(section, key, defaultText, buffer, sizeof buffer, SettingsPath);
  field.Assign(buffer);
}

std::int16_t ReadInt16(const char* key) {
  // Goes through GetPrivateProfileInt with 0 as the default, not through the nine-character text
  // path of ReadNumber.
  return Low16(GetPrivateProfileInt(kMain, key, 0, SettingsPath));
}

// An icon coordinate, with the file's own text kept beside it.
std::int16_t ReadIconPosition(const ProfileSnapshot& file, const char* key, ValueAsRead& asRead) {
  const std::int16_t value = ReadInt16(key);
  // The raw text comes from the snapshot already in memory, not from another read of the file.
  const std::optional<std::string> text = file.Document().Get(kMain, key);
  // A NUL would be left out on writing, and the rest read as another number.
  const bool writable = text && text->find('\0') == std::string::npos;
  // present is false when the key is missing or its text holds a NUL; SaveSettings then writes the
  // number instead.
  asRead = ValueAsRead{writable, value, writable ? *text : std::string()};
  return value;
}

// A coordinate as read when it is still what was read, else its number.
std::string IconPositionText(std::int16_t value, const ValueAsRead& asRead) {
  // If IconXPos=99999 was read and the icon has not moved, value still equals asRead.value, so
  // "99999" is written back unchanged; once the icon moves, the new number is written.
  return asRead.present && asRead.value == value ? asRead.text : FormatInteger(value);
}

}  // namespace

void LoadSettings() {
  // Read and parsed once; every key below is looked up in memory.
  const ProfileSnapshot file(SettingsPath);
  // The outcome is noted before any key is read, so LastLoadFailure describes this load even when
  // every key then falls back to its default.
  NoteLoadOutcome(SettingsPath, file.Reading());
  SettingsRecord& s = Settings;
  // A first run (no file, or none that can be read) starts from today's sky:
  // the computer's zone and the latest measured longitude of the spot with
  // its drift.
  const bool firstRun = file.Document().WasMissing() || !file.Reading();
  // The defaults are built as text because every read below parses a default text. A file that
  // exists but lacks these keys gets kDefaultZoneRow, longitude 35, an empty date and drift "0".
  const std::string zoneDefault = FormatInteger(firstRun ? kComputerZoneSelection : kDefaultZoneRow);
  const std::string longitudeDefault = FormatInteger(firstRun ? ShippedGrsMeasurement.longitude : 35);
  const std::string measuredOnDefault = firstRun ? ShippedGrsMeasurement.measuredOn : "";
  const std::string driftDefault = firstRun ? FormatGrsDrift(ShippedGrsMeasurement.driftPerMonth) : "0";
  s.VersionMajor = Read16(kMain, "VersionMajor", "3");
  s.VersionMinor = Read16(kMain, "VersionMinor", "7");

  // 60 bytes are IconTitle's 59 characters plus the terminator.
  char title[60];
  GetPrivateProfileString(kMain, "IconTitle", "~N", title, sizeof title, SettingsPath);
  s.IconTitle.Assign(title);
  // Must follow the Assign, since it derives the template flag and WindowTitle from
  // Settings.IconTitle.
  ApplyIconTitle();

  // Converted as a 16-bit value, then widened with its sign.
  s.TimeZoneSelection = Read16(kMain, "TimeZoneSelection", zoneDefault.c_str());
  TimeZoneLabel.Assign(ZoneLabelFor(s.TimeZoneSelection, ReadCalendarTime()));

  s.DaylightSavingsTime = Read16(kMain, "DaylightSavingsTime", "1");
  s.DST_RB_Manual = Read16(kMain, "DST_RB_Manual", "0");
  s.DST_RB_US = Read16(kMain, "DST_RB_US", "1");
  s.DST_RB_UK = Read16(kMain, "DST_RB_UK", "0");
  s.DST_RB_Europe = Read16(kMain, "DST_RB_Europe", "0");
  // Runs only after the zone row and all five daylight-saving fields of this load are in the
  // record.
  UpdateZoneOffset();

  // The 32-bit field takes ReadNumber's value without Low16, so a longitude is never wrapped to 16
  // bits.
  s.GRSLongitude = ReadNumber(kMain, "GRSLongitude", longitudeDefault.c_str());
  ReadText(kMain, "GRSMeasuredOn", measuredOnDefault.c_str(), s.GRSMeasuredOn);
  char drift[24];
  GetPrivateProfileString(kMain, "GRSDriftPerMonth", driftDefault.c_str(), drift, sizeof drift, SettingsPath);
  // Text that does not parse as a decimal gives a drift of 0.
  s.GRSDriftPerMonth = ParseDecimalText(drift).value_or(0.0);
  s.RestoredUpdateInterval = Read16(kMain, "RestoredUpdateInterval", "5");
  s.Radio1 = Read16(kMain, "Radio1", "1");
  s.Radio2 = Read16(kMain, "Radio2", "0");
  s.Radio3 = Read16(kMain, "Radio3", "0");
  s.Radio4 = Read16(kMain, "Radio4", "0");
  // Follows the four flags; with none of them set, UpdateIntervalSeconds keeps the value it held
  // before this load.
  DeriveUpdateInterval();

  s.RBNormal = Read16(kMain, "RBNormal", "1");
  s.RBReverse = Read16(kMain, "RBReverse", "0");
  // Read16 widens with the sign, so "65535" arrives as -1 and fails the range check below.
  s.BackgroundSelection = Read16(kMain, "BackgroundSelection", "0");
  // A hand-edited row outside the list shows the first background.
  const bool knownRow = s.BackgroundSelection >= 0 && s.BackgroundSelection < kBackgroundCount;
  BackgroundName.Assign(BackgroundNames[knownRow ? s.BackgroundSelection : 0]);

  s.AlwaysOnTop = Read16(kMain, "AlwaysOnTop", "0");
  s.SaveIconPos = ReadInt16("SaveIconPos");
  s.IconXPos = ReadIconPosition(file, "IconXPos", IconXPosAsRead);
  s.IconYPos = ReadIconPosition(file, "IconYPos", IconYPosAsRead);
  // The empty default makes a missing key read as 0, the density-based scale.
  s.IconScale = Read16(kMain, "IconScale", "");
  ReadText(kMain, "SiteLatitude", "", s.SiteLatitude);
  ReadText(kMain, "SiteLongitude", "", s.SiteLongitude);
  ReadText(kMain, "SiteName", "", s.SiteName);
  s.MinJupiterAltitude = Read16(kMain, "MinJupiterAltitude", "15");
  s.MaxSunAltitude = Read16(kMain, "MaxSunAltitude", "-6");
  s.SpotWindowMinutes = Read16(kMain, "SpotWindowMinutes", "50");
  s.RemindBeforeTransit = Read16(kMain, "RemindBeforeTransit", "1");
  s.RemindMinutes = Read16(kMain, "RemindMinutes", "15");
  s.RemindMoonEvents = Read16(kMain, "RemindMoonEvents", "0");
  ReadText(kMain, "ViewOrientation", "north-up", s.ViewOrientation);

  // The [GaliSat] section; its colour defaults match the initializers in GaliSatSettings.
  GaliSatSettings& g = s.GaliSat;
  g.Radio1 = Read16(kMoons, "Radio1", "0");
  g.Radio2 = Read16(kMoons, "Radio2", "1");
  g.Radio3 = Read16(kMoons, "Radio3", "0");
  g.Radio4 = Read16(kMoons, "Radio4", "0");
  g.MoonSize1 = Read16(kMoons, "MoonSize1", "1");
  g.MoonSize2 = Read16(kMoons, "MoonSize2", "0");
  g.JupiterSize2 = Read16(kMoons, "JupiterSize2", "1");
  g.JupiterSize4 = Read16(kMoons, "JupiterSize4", "0");
  g.Jupiter_Red = ReadColour("Jupiter_Red", "255");
  g.Jupiter_Green = ReadColour("Jupiter_Green", "255");
  g.Jupiter_Blue = ReadColour("Jupiter_Blue", "0");
  g.Io_Red = ReadColour("Io_Red", "255");
  g.Io_Green = ReadColour("Io_Green", "0");
  g.Io_Blue = ReadColour("Io_Blue", "0");
  g.Europa_Red = ReadColour("Europa_Red", "255");
  g.Europa_Green = ReadColour("Europa_Green", "255");
  g.Europa_Blue = ReadColour("Europa_Blue", "255");
  g.Ganymede_Red = ReadColour("Ganymede_Red", "0");
  g.Ganymede_Green = ReadColour("Ganymede_Green", "255");
  g.Ganymede_Blue = ReadColour("Ganymede_Blue", "0");
  g.Callisto_Red = ReadColour("Callisto_Red", "192");
  g.Callisto_Green = ReadColour("Callisto_Green", "192");
  g.Callisto_Blue = ReadColour("Callisto_Blue", "192");
  g.VPEarth = Read16(kMoons, "VPEarth", "1");
  g.VPJupiter = Read16(kMoons, "VPJupiter", "0");
  g.VPOther = Read16(kMoons, "VPOther", "0");
  g.InclineAngle = Read16(kMoons, "InclineAngle", "3");
  g.OtherInclineAngle = Read16(kMoons, "OtherInclineAngle", "15");
}

std::int16_t SaveSettings() {
  // All keys go into the file's text in memory and the file is written once
  // (ReplaceFileSafely), so a failure anywhere leaves the old file as it was.
  ProfileDocument file;
  // The current file is loaded first so the keys are set into its text. If it cannot be read,
  // nothing is written and the failure is noted for LastSaveFailure.
  if (const FileOutcome read = file.Load(SettingsPath); !read) {
    NoteSaveOutcome(SettingsPath, read);
    return -1;
  }
  // Every numeric key is written through FormatInteger; long long takes int16, int32 and uint8
  // values alike.
  auto put = [&file](const char* section, const char* key, long long value) {
    file.Set(section, key, FormatInteger(value));
  };
  const SettingsRecord& s = Settings;
  // The program's own version is written, not the version that was read, so after a save
  // WrittenByOlderVersion no longer holds.
  put(kMain, "VersionMajor", kVersionMajor);
  put(kMain, "VersionMinor", kVersionMinor);
  file.Set(kMain, "IconTitle", s.IconTitle.View());
  // Narrowed the way LoadSettings reads it, so the value written is the one that reads back.
  put(kMain, "TimeZoneSelection", Low16(s.TimeZoneSelection));
  put(kMain, "DaylightSavingsTime", s.DaylightSavingsTime);
  put(kMain, "DST_RB_Manual", s.DST_RB_Manual);
  put(kMain, "DST_RB_US", s.DST_RB_US);
  put(kMain, "DST_RB_UK", s.DST_RB_UK);
  put(kMain, "DST_RB_Europe", s.DST_RB_Europe);
  // Written at full 32-bit width, matching ReadNumber on load.
  put(kMain, "GRSLongitude", s.GRSLongitude);
  file.Set(kMain, "GRSMeasuredOn", s.GRSMeasuredOn.View());
  // A non-finite drift is written as 0, with at most two decimals.
  file.Set(kMain, "GRSDriftPerMonth", FormatGrsDrift(s.GRSDriftPerMonth));
  put(kMain, "RestoredUpdateInterval", s.RestoredUpdateInterval);
  put(kMain, "Radio1", s.Radio1);
  put(kMain, "Radio2", s.Radio2);
  put(kMain, "Radio3", s.Radio3);
  put(kMain, "Radio4", s.Radio4);
  put(kMain, "RBNormal", s.RBNormal);
  put(kMain, "RBReverse", s.RBReverse);
  put(kMain, "BackgroundSelection", Low16(s.BackgroundSelection));
  put(kMain, "AlwaysOnTop", s.AlwaysOnTop);
  put(kMain, "SaveIconPos", s.SaveIconPos);
  file.Set(kMain, "IconXPos", IconPositionText(s.IconXPos, IconXPosAsRead));
  file.Set(kMain, "IconYPos", IconPositionText(s.IconYPos, IconYPosAsRead));
  // 0 is written as an empty value, which reads back as 0 through the empty default.
  file.Set(kMain, "IconScale", s.IconScale == 0 ? std::string() : FormatInteger(s.IconScale));
  file.Set(kMain, "SiteLatitude", s.SiteLatitude.View());
  file.Set(kMain, "SiteLongitude", s.SiteLongitude.View());
  file.Set(kMain, "SiteName", s.SiteName.View());
  put(kMain, "MinJupiterAltitude", s.MinJupiterAltitude);
  put(kMain, "MaxSunAltitude", s.MaxSunAltitude);
  put(kMain, "SpotWindowMinutes", s.SpotWindowMinutes);
  put(kMain, "RemindBeforeTransit", s.RemindBeforeTransit);
  put(kMain, "RemindMinutes", s.RemindMinutes);
  put(kMain, "RemindMoonEvents", s.RemindMoonEvents);
  file.Set(kMain, "ViewOrientation", s.ViewOrientation.View());

  const GaliSatSettings& g = s.GaliSat;
  put(kMoons, "Radio1", g.Radio1);
  put(kMoons, "Radio2", g.Radio2);
  put(kMoons, "Radio3", g.Radio3);
  put(kMoons, "Radio4", g.Radio4);
  put(kMoons, "MoonSize1", g.MoonSize1);
  put(kMoons, "MoonSize2", g.MoonSize2);
  put(kMoons, "JupiterSize2", g.JupiterSize2);
  put(kMoons, "JupiterSize4", g.JupiterSize4);
  // The uint8 fields write as 0..255; an out-of-range value from the file was already cut to its
  // low 8 bits on load.
  put(kMoons, "Jupiter_Red", g.Jupiter_Red);
  put(kMoons, "Jupiter_Green", g.Jupiter_Green);
  put(kMoons, "Jupiter_Blue", g.Jupiter_Blue);
  put(kMoons, "Io_Red", g.Io_Red);
  put(kMoons, "Io_Green", g.Io_Green);
  put(kMoons, "Io_Blue", g.Io_Blue);
  put(kMoons, "Europa_Red", g.Europa_Red);
  put(kMoons, "Europa_Green", g.Europa_Green);
  put(kMoons, "Europa_Blue", g.Europa_Blue);
  put(kMoons, "Ganymede_Red", g.Ganymede_Red);
  put(kMoons, "Ganymede_Green", g.Ganymede_Green);
  put(kMoons, "Ganymede_Blue", g.Ganymede_Blue);
  put(kMoons, "Callisto_Red", g.Callisto_Red);
  put(kMoons, "Callisto_Green", g.Callisto_Green);
  put(kMoons, "Callisto_Blue", g.Callisto_Blue);
  put(kMoons, "VPEarth", g.VPEarth);
  put(kMoons, "VPJupiter", g.VPJupiter);
  put(kMoons, "VPOther", g.VPOther);
  put(kMoons, "InclineAngle", g.InclineAngle);
  put(kMoons, "OtherInclineAngle", g.OtherInclineAngle);
  // The one write of the whole text; a failure leaves the old file in place and its cause is noted
  // for LastSaveFailure.
  const FileOutcome written = file.Commit(SettingsPath);
  NoteSaveOutcome(SettingsPath, written);
  return written ? 0 : -1;
}
