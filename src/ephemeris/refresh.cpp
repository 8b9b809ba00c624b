// The refresh step: clock, moons, the day's transits, the central meridian of
// the moment, the status lines, the icon title and the spot phase.
#include "ephemeris/refresh.h"

#include <charconv>
#include <compare>
#include <cmath>
#include <string_view>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/icon_title.h"
#include "ephemeris/spot_transits.h"
#include "moons/moon_positions.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

FixedText<60> TransitListText;
FixedText<80> ClockLine;
FixedText<80> MeridianLine;
FixedText<80> TransitLine;
FixedText<80> GrsLine;
FixedText<80> GrsAgeLine;
double RefreshMomentUt = 0;
std::uint8_t SpotPhase = 1;
std::uint8_t ShownPhase = 0;
FixedText<10> SpotIconName;

namespace {

constexpr char kDegreeSign = '\xB0';  // Windows-1252
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;

// A local date (year since 1900, month 0..11, day), as the clock reads it.
struct LocalDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const LocalDate&) const = default;  // in calendar order
};
LocalDate tableDate;  // the date the transit table was built for
bool tableDateKnown = false;

template <std::size_t N>
void AppendInteger(FixedText<N>& text, long long value, int width, char pad) {
  if (width == 2 && value >= 0 && value < 100) {  // the clock's fields, at every refresh
    const char two[2] = {value < 10 ? pad : static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    text.Append(std::string_view(two, 2));
    return;
  }
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<int>(result.ptr - digits);
  for (int i = length; i < width; ++i) text.Append(pad);
  text.Append(std::string_view(digits, static_cast<std::size_t>(length)));
}

LocalDate DateOf(const std::tm& t) { return {t.tm_year, t.tm_mon, t.tm_mday}; }

LocalDate ClockDate() { return DateOf(LocalClock.localTm); }

// Enters a transit at hour:minute into slot k of the table and the list text.
void AddTransit(std::size_t k, std::int32_t hour, std::int32_t minute) {
  if (!TransitListText.Empty()) TransitListText.Append(", ");
  AppendInteger(TransitListText, hour, 2, '0');
  TransitListText.Append(':');
  AppendInteger(TransitListText, minute, 2, '0');
  TransitTable[k] = hour * 60 + minute;
  TransitTable[k + 1] = -1;
}

// With the computer's own zone the offset may change during the day (or by
// half hours): each transit is the instant the spot crosses (a property of the
// instant, so it falls on one local date only), shown at the local clock time
// the zone rules give for that instant, on the day it falls on.
void BuildTodaysTransitsInComputerZone() {
  const std::tm& t = LocalClock.localTm;
  const std::int64_t dayStart = LocalDayStart({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday});
  TransitListText.Clear();
  ResetTransitTable();
  const LocalDate today = ClockDate();
  std::size_t k = 0;
  // From an hour before the day's first instant (a zone's change of offset
  // may move it); each transit is kept when its own local date is today.
  for (std::int64_t transit = FirstSpotTransitFrom(dayStart - kSecondsPerHour); k + 1 < TransitTable.size();
       transit = SpotTransitAfter(transit)) {
    const std::tm local = ToLocalTime(transit);
    const LocalDate date = DateOf(local);
    if (date == today) {
      TransitMoments[k] = transit;
      AddTransit(k++, local.tm_hour, local.tm_min);
    } else if (date > today) {
      break;
    }
  }
}

// Local midnight at the start of the clock's day: its rotation still needed
// until the transit, then the day's table at the day's one offset.
void BuildTodaysTransitsInZoneRow() {
  const double midnight = JulianDay(LocalClock.year, LocalClock.month, LocalClock.dayOfMonth,
                                    LocalClock.zoneOffsetHours);
  ComputeCentralMeridian(midnight);
  BuildTransitTable(DegreesToTransit, SpotRotationDegreesPerDay());
  const std::int64_t midnightSecond = std::llround((midnight - kUnixEpochJulianDay) * kSecondsPerDay);
  for (std::size_t k = 0; k < TransitTable.size() && TransitTable[k] >= 0; ++k) {
    TransitMoments[k] = midnightSecond + TransitTable[k] * std::int64_t{60};
  }
}

void BuildTodaysTransits() {
  if (IsComputerZone(Settings.TimeZoneSelection)) {
    BuildTodaysTransitsInComputerZone();
  } else {
    BuildTodaysTransitsInZoneRow();
  }
  tableDate = ClockDate();
  tableDateKnown = true;
}

// "Sat Jul 16 16:00:00 1994\n", from the program's own English name tables.
void WriteClockLine() {
  const std::tm& t = LocalClock.localTm;
  const int weekday = (t.tm_wday >= 0 && t.tm_wday < 7) ? t.tm_wday : 0;
  const int month = (t.tm_mon >= 0 && t.tm_mon < 12) ? t.tm_mon : 0;
  // Every abbreviation has three letters: copied as such, without measuring.
  ClockLine.Assign(std::string_view(WeekdayAbbrevs[weekday], 3));
  ClockLine.Append(' ');
  ClockLine.Append(std::string_view(MonthAbbrevs[month], 3));
  ClockLine.Append(' ');
  AppendInteger(ClockLine, t.tm_mday, 2, '0');
  ClockLine.Append(' ');
  AppendInteger(ClockLine, t.tm_hour, 2, '0');
  ClockLine.Append(':');
  AppendInteger(ClockLine, t.tm_min, 2, '0');
  ClockLine.Append(':');
  AppendInteger(ClockLine, t.tm_sec, 2, '0');
  ClockLine.Append(' ');
  AppendInteger(ClockLine, t.tm_year + 1900LL, 4, ' ');
  ClockLine.Append('\n');
}

// "Current Meridian....: 327.250000°\r\n": the spot angle, not the meridian.
void WriteMeridianLine() {
  MeridianLine.Assign("Current Meridian....: ");
  char digits[128];
  const std::size_t length = FormatFixedInto(digits, sizeof digits, SpotAngle, 6);
  MeridianLine.Append(std::string_view(digits, length));
  MeridianLine.Append(kDegreeSign);
  MeridianLine.Append("\r\n");
}

// What the two spot longitude lines are written from: the local date and the
// spot's settings. Lines written from the same inputs are the same lines.
struct GrsLinesInputs {
  CalendarDate date;
  std::int32_t longitude = 0;
  FixedText<10> measuredOn;
  double driftPerMonth = 0;
  bool operator==(const GrsLinesInputs&) const = default;
};
GrsLinesInputs grsLinesWrittenFrom;
bool grsLinesWritten = false;

// The longitude in use and where it comes from; a second line when the
// measurement is old. Both change at most once a day, or with the settings.
void WriteGrsLines() {
  const LocalDate today = ClockDate();
  const GrsLinesInputs inputs{{today.year + 1900, today.month + 1, today.day},
                              Settings.GRSLongitude,
                              Settings.GRSMeasuredOn,
                              Settings.GRSDriftPerMonth};
  if (grsLinesWritten && inputs == grsLinesWrittenFrom) return;
  WriteGrsLongitudeLine(inputs.date, GrsLine);
  WriteGrsAgeLine(inputs.date, GrsAgeLine);
  grsLinesWrittenFrom = inputs;
  grsLinesWritten = true;
}

void ChooseSpotPhase() {
  const bool normal = Settings.RBNormal != 0;
  if (Settings.Radio1) {
    SpotPhase = RealTimeSpotPhase(SpotAngle, normal);
  } else {
    SpotPhase = AnimatedSpotPhase(SpotPhase, normal);
    ShownPhase = 0;  // an animation renews the icon name at every step
  }
}

void UpdateSpotIconName() {
  if (SpotPhase == ShownPhase) return;
  ShownPhase = SpotPhase;
  if (SpotPhase < 1 || SpotPhase > 16) return;
  SpotIconName.Assign("SPOT");
  AppendInteger(SpotIconName, SpotPhase, 2, '0');
}

}  // namespace

void BuildTransitTable(double degreesToTransitAtMidnight, double degreesPerDay) {
  // Within one turn: a spot longitude outside 0..359 (a hand-edited settings
  // file) names the same meridian as its value modulo 360, and the day then
  // still has its two or three transits.
  double g = std::fmod(degreesToTransitAtMidnight, 360.0);
  if (g < 0) g += 360.0;
  if (!(g >= 0 && g < 360.0)) g = 0;  // not a number, or rounded up to 360

  TransitListText.Clear();
  ResetTransitTable();
  std::size_t k = 0;
  // The last slot always stays -1, after the last transit.
  while (g < degreesPerDay && k + 1 < TransitTable.size()) {
    const double hours = g / degreesPerDay * 24;
    // Truncated, never rounded, so that no time reaches 24:00.
    const double hh = std::floor(hours);
    const double mm = std::floor((hours - hh) * 60);
    AddTransit(k++, static_cast<std::int32_t>(hh), static_cast<std::int32_t>(mm));
    g += 360.0;
  }
}

std::uint8_t RealTimeSpotPhase(double spotAngle, bool normal) {
  // Sectors of 22.5 degrees centred on multiples of 22.5, from the top; a
  // value on a boundary belongs to the sector below it.
  static const double kLowerBounds[16] = {348.75, 326.25, 303.75, 281.25, 258.75, 236.25,
                                          213.75, 191.25, 168.75, 146.25, 123.75, 101.25,
                                          78.75,  56.25,  33.75,  11.25};
  if (spotAngle > kLowerBounds[0]) return 1;
  for (int sector = 1; sector < 16; ++sector) {
    if (spotAngle > kLowerBounds[sector]) {
      return static_cast<std::uint8_t>(normal ? 17 - sector : sector + 1);
    }
  }
  return 1;
}

std::uint8_t AnimatedSpotPhase(std::uint8_t phase, bool normal) {
  if (normal) return static_cast<std::uint8_t>(phase >= 16 ? 1 : phase + 1);
  return static_cast<std::uint8_t>(phase <= 1 || phase > 16 ? 16 : phase - 1);
}

void Refresh() {
  const bool tableWasFilled = TransitTable[0] >= 0;
  ReadLocalClock();
  RedecideZoneOffsetOnNewDay();
  ComputeMoonPositions();
  // A table from another local day is stale as well: a computer that slept
  // across midnight never read the clock at 00:00 or 00:01.
  const bool builtToday = tableDateKnown && tableDate == ClockDate();
  const bool newTable = TransitTable[0] < 0 || (tableDateKnown && !builtToday);
  // During 00:00 and 00:01 every clock reading empties the table, and it is
  // built again the same as before. The night and the moons' week were made
  // for this date and these settings (a change of either empties the table
  // before the refresh), so they are not searched again at every tick.
  const bool newDay = newTable && !(tableWasFilled && builtToday);
  if (newTable) BuildTodaysTransits();

  LocalClockRecord& c = LocalClock;
  const double utHours = c.minute / 60 + c.hour + c.second / 3600 + c.zoneOffsetHours;
  const double now = JulianDay(c.year, c.month, c.dayOfMonth, utHours);
  // The clock record keeps the working values of the Julian day (January and
  // February as months 13 and 14 of the year before, the day with its
  // fraction) until the next clock reading; nothing reads them meanwhile.
  if (c.month < 3) {
    c.year -= 1;
    c.month += 12;
  }
  c.day = c.dayOfMonth + utHours / 24;
  ComputeCentralMeridian(now);
  RefreshMomentUt = now;
  if (newDay) {
    RebuildObservingNight(now);
    if (ObservableSearchEnabled()) RebuildMoonEventsNight(now);
  } else {
    AdvanceObservingNight(now);
    if (ObservableSearchEnabled()) AdvanceMoonEventsNight(now);
  }

  WriteClockLine();
  WriteMeridianLine();
  TransitLine.Assign("Local Transit times: ");
  TransitLine.Append(TransitListText.View());
  WriteGrsLines();
  BuildIconTitle();
  ChooseSpotPhase();
  RepaintPending = true;
  UpdateSpotIconName();
}

void ResetRefreshState() {
  TransitListText.Clear();
  ClockLine.Clear();
  MeridianLine.Clear();
  TransitLine.Clear();
  GrsLine.Clear();
  GrsAgeLine.Clear();
  grsLinesWritten = false;
  RefreshMomentUt = 0;
  ResetObservingNight();
  ResetMoonEventsNight();
  SpotPhase = 1;
  ShownPhase = 0;
  SpotIconName.Clear();
  tableDate = {};
  tableDateKnown = false;
}
