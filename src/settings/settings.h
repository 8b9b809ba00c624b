// The settings record: every persisted setting, one field per key of the
// settings file QUORVALE.INI, named exactly as its key. The [GaliSat] keys
// form the sub-record Settings.GaliSat. "Flag" fields hold 0 or 1; the flags
// of one radio group come from one group of radio buttons in a dialog.
#pragma once

#include <cstdint>
#include <string>

#include "text/fixed_text.h"

// The program's own version, written into every settings file it saves.
constexpr std::int16_t kVersionMajor = 3;
constexpr std::int16_t kVersionMinor = 7;

// [GaliSat]: how the icon shows Jupiter and its moons.
struct GaliSatSettings {
  std::int16_t Radio1 = 0;  // moons above Jupiter
  std::int16_t Radio2 = 0;  // moons below Jupiter
  std::int16_t Radio3 = 0;  // only the moons
  std::int16_t Radio4 = 0;  // only Jupiter
  std::int16_t MoonSize1 = 0;
  std::int16_t MoonSize2 = 0;
  std::int16_t JupiterSize2 = 0;
  std::int16_t JupiterSize4 = 0;
  // Colours of the marks; these alone hold their defaults before the first load.
  std::uint8_t Jupiter_Red = 255, Jupiter_Green = 255, Jupiter_Blue = 0;
  std::uint8_t Io_Red = 255, Io_Green = 0, Io_Blue = 0;
  std::uint8_t Europa_Red = 255, Europa_Green = 255, Europa_Blue = 255;
  std::uint8_t Ganymede_Red = 0, Ganymede_Green = 255, Ganymede_Blue = 0;
  std::uint8_t Callisto_Red = 192, Callisto_Green = 192, Callisto_Blue = 192;
  std::int16_t VPEarth = 0;
  std::int16_t VPJupiter = 0;
  std::int16_t VPOther = 0;
  std::int16_t InclineAngle = 0;       // degrees, -90..90 from the dialog
  std::int16_t OtherInclineAngle = 0;  // degrees, remembered for "Other"
};

// [Quorvale]: everything else.
struct SettingsRecord {
  std::int16_t VersionMajor = 0;
  std::int16_t VersionMinor = 0;
  FixedText<59> IconTitle;
  std::int32_t TimeZoneSelection = 0;  // row of ZoneTable, 0..24
  std::int16_t DaylightSavingsTime = 0;
  std::int16_t DST_RB_Manual = 0;
  std::int16_t DST_RB_US = 0;
  std::int16_t DST_RB_UK = 0;
  std::int16_t DST_RB_Europe = 0;
  std::int32_t GRSLongitude = 0;            // System II, whole degrees, as measured
  FixedText<10> GRSMeasuredOn;              // "YYYY-MM-DD" of that measurement; empty: fixed
  double GRSDriftPerMonth = 0;              // degrees per month of 365.25 / 12 days
  std::int16_t RestoredUpdateInterval = 0;  // seconds, while the window is restored
  std::int16_t Radio1 = 0;                  // "Real-Time": 60 s, real rotation
  std::int16_t Radio2 = 0;                  // "1s", animated
  std::int16_t Radio3 = 0;                  // "5s", animated
  std::int16_t Radio4 = 0;                  // "10s", animated
  std::int16_t RBNormal = 0;
  std::int16_t RBReverse = 0;
  std::int32_t BackgroundSelection = 0;  // row of the background list, 0..5
  std::int16_t AlwaysOnTop = 0;
  std::int16_t SaveIconPos = 0;
  std::int16_t IconXPos = 0;  // screen pixels
  std::int16_t IconYPos = 0;
  // On the desktop the icon, its title and the status page are drawn with
  // each pixel as IconScale x IconScale screen pixels (1 to 4, more counts as
  // 4); 0 (the key empty or missing): as the screen's density asks.
  std::int16_t IconScale = 0;
  // The observing site: decimal degrees (north and east positive) as written
  // in the file, with a point; both empty: the site comes from the computer's
  // time zone.
  FixedText<16> SiteLatitude;
  FixedText<16> SiteLongitude;
  FixedText<40> SiteName;
  // A transit is observable with Jupiter at least this high and the Sun at
  // most this high (degrees).
  std::int16_t MinJupiterAltitude = 0;
  std::int16_t MaxSunAltitude = 0;
  // The spot is well placed this many minutes either side of its transit: a
  // transit is observable when some part of that window is (0..150).
  std::int16_t SpotWindowMinutes = 0;
  // A reminder this many minutes before each observable transit (and, with
  // RemindMoonEvents, before each observable event of the moons).
  std::int16_t RemindBeforeTransit = 0;
  std::int16_t RemindMinutes = 0;
  std::int16_t RemindMoonEvents = 0;
  // How the telescope shows Jupiter: "north-up", "south-up" or "mirrored"
  // (tonight/view_orientation.h); anything else means north up.
  FixedText<10> ViewOrientation;
  GaliSatSettings GaliSat;
};

extern SettingsRecord Settings;

// Values derived from the settings, not stored in the file.
extern FixedText<50> TimeZoneLabel;
extern FixedText<12> BackgroundName;
extern std::int16_t UpdateIntervalSeconds;  // iconic refresh period: 60, 1, 5 or 10
extern std::int16_t IconTitleIsTemplate;    // IconTitle contains '~'
extern FixedText<60> WindowTitle;           // the title the main window carries

// The icon position as the settings file spelled it. SaveSettings writes that
// text back while the field still holds what was read from it, so a value
// its 16-bit field cannot hold (IconXPos=99999) stays as the user wrote it
// until the icon is moved.
struct ValueAsRead {
  bool present = false;
  std::int16_t value = 0;  // what the field was given
  std::string text;        // Windows-1252, as in the file
};
extern ValueAsRead IconXPosAsRead;
extern ValueAsRead IconYPosAsRead;

// The update timer's period for an interval in whole seconds. A period of 0
// or less (no interval flag set, or a hand-edited value) means the 60-second
// default, never a timer that spins; long periods are taken as they are.
std::uint32_t TimerPeriodMs(int seconds);

// The icon background list, indexed by BackgroundSelection.
constexpr int kBackgroundCount = 6;
extern const char* const BackgroundNames[kBackgroundCount];

// Reads every key (defaults for whatever is missing), fills the derived
// values and decides the zone offset. The file is read and parsed once; a
// file that is there but cannot be read counts as missing, and
// LastLoadFailure (settings_failure.h) says why. Without any settings file (a
// first run) the zone is the computer's own and the spot's longitude is the
// measurement the program ships; a file without those keys keeps the
// defaults it was written with (row 5, a fixed 35 degrees).
void LoadSettings();

// Writes every key in the program's order; 0 when written, -1 when the file
// could not be written whole (the old file is then left as it was), and
// LastSaveFailure (settings_failure.h) says why. A file that cannot be read
// (larger than 1 MiB, say) is never saved over.
std::int16_t SaveSettings();

// Sets IconTitleIsTemplate and, for a fixed title, WindowTitle.
void ApplyIconTitle();

// Sets UpdateIntervalSeconds from the four interval flags (the last set wins).
void DeriveUpdateInterval();

// Puts the record and the derived values back to their state at program start
// (colours at their defaults, everything else zero, no zone decided). For tests.
void ResetSettingsRecord();
