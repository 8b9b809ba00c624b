#include "time/local_clock.h"

#include <charconv>
#include <cmath>

#include "platform/files/clock.h"
#include "settings/settings.h"
#include "time/clock_local_time.h"
#include "time/computer_zone.h"
#include "time/dst_rules.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

LocalClockRecord LocalClock;

const char* const WeekdayAbbrevs[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const WeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const char* const MonthAbbrevs[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const MonthNames[12] = {"January", "February", "March",     "April",
                                    "May",     "June",     "July",      "August",
                                    "September", "October", "November", "December"};

const char* OrdinalSuffixFor(int dayOfMonth) {
  switch (dayOfMonth) {
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    default: return "th";
  }
}

namespace {

template <std::size_t N>
void AssignDecimal(FixedText<N>& text, long long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.Assign(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool SameDay(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_wday == b.tm_wday;
}

// The date's texts of the record, from its broken-down time: they change once
// a day, and the clock is read at every refresh.
void WriteDateTexts(LocalClockRecord& c) {
  const std::tm& t = c.localTm;
  AssignDecimal(c.yearText, t.tm_year + 1900LL);
  const std::string_view year = c.yearText.View();
  c.yearShortText.Assign(year.size() > 2 ? year.substr(2) : std::string_view{});
  AssignDecimal(c.dayText, t.tm_mday);
  const int monthIndex = (t.tm_mon >= 0 && t.tm_mon < 12) ? t.tm_mon : 0;
  c.monthAbbrev.Assign(MonthAbbrevs[monthIndex]);
  c.monthName.Assign(MonthNames[monthIndex]);
  AssignDecimal(c.monthNumberText, monthIndex + 1);
  const int weekday = (t.tm_wday >= 0 && t.tm_wday < 7) ? t.tm_wday : 0;
  c.weekdayAbbrev.Assign(WeekdayAbbrevs[weekday]);
  c.weekdayName.Assign(WeekdayNames[weekday]);
  c.ordinalSuffix.Assign(OrdinalSuffixFor(t.tm_mday));
}

// Whether daylight-saving time is in effect on a local day, by the settings'
// flags and the rule set's days of that year.
bool DaylightSavingInEffect(const std::tm& local) {
  if (Settings.DST_RB_Manual) return Settings.DaylightSavingsTime != 0;
  if (!Settings.DaylightSavingsTime) return false;

  int ruleSet = -1;  // a later set flag overrides an earlier one
  if (Settings.DST_RB_US) ruleSet = kRuleUS;
  if (Settings.DST_RB_UK) ruleSet = kRuleUK;
  if (Settings.DST_RB_Europe) ruleSet = kRuleEurope;
  // No rule set chosen (only a hand-edited file leaves all four flags clear):
  // behave as manual mode, without rewriting the flags.
  if (ruleSet < 0) return true;

  const DstDays days = DstDaysFor(ruleSet, local.tm_year + 1900);
  const int dayOfYear = local.tm_yday + 1;
  return days.first <= dayOfYear && dayOfYear <= days.last;
}

// The offset the settings give for a local moment.
double OffsetFor(std::int64_t calendarSeconds, const std::tm& local) {
  if (IsComputerZone(Settings.TimeZoneSelection)) return ComputerZoneOffsetHours(calendarSeconds);
  const bool summer = DaylightSavingInEffect(local);
  const int row = ZoneRowFor(Settings.TimeZoneSelection);
  return ZoneTable[row].hoursWest - (summer ? 1.0 : 0.0);
}

// The local day of the last decision (year since 1900, day of the year).
struct DecisionDay {
  int year = 0, yearDay = 0;
  bool operator==(const DecisionDay&) const = default;
};
DecisionDay decidedFor;
bool decided = false;

DecisionDay DayOf(const std::tm& local) { return {local.tm_year, local.tm_yday}; }

void DecideZoneOffset() {
  LocalClock.zoneOffsetHours = OffsetFor(LocalClock.timestamp, LocalClock.localTm);
  decidedFor = DayOf(LocalClock.localTm);
  decided = true;
}

}  // namespace

void ReadLocalClock() {
  LocalClockRecord& c = LocalClock;
  const std::tm previous = c.localTm;
  c.timestamp = ReadCalendarTime();
  c.localTm = ClockLocalTime(c.timestamp);
  const std::tm& t = c.localTm;

  c.year = t.tm_year + 1900.0;
  c.month = t.tm_mon + 1.0;
  c.day = t.tm_mday;
  c.hour = t.tm_hour;
  c.minute = t.tm_min;
  c.second = t.tm_sec;
  c.dayOfMonth = t.tm_mday;
  c.clockHour = static_cast<std::uint8_t>(t.tm_hour);
  c.clockMinute = static_cast<std::uint8_t>(t.tm_min);

  // The first two minutes of a local day make the day's transits stale.
  if (c.clockHour == 0 && c.clockMinute <= 1) ResetTransitTable();
  // The computer's zone gives the offset of every instant: this reading's own.
  if (IsComputerZone(Settings.TimeZoneSelection)) c.zoneOffsetHours = OffsetHoursOf(t);

  if (!SameDay(previous, t)) WriteDateTexts(c);
}

void UpdateZoneOffset() {
  ReadLocalClock();
  ResetTransitTable();
  DecideZoneOffset();
}

void RedecideZoneOffsetOnNewDay() {
  if (decided && !(DayOf(LocalClock.localTm) == decidedFor)) DecideZoneOffset();
}

void ForgetZoneDecision() {
  decided = false;
  decidedFor = {};
}

double ZoneOffsetAt(std::int64_t calendarSeconds) {
  return OffsetFor(calendarSeconds, ToLocalTime(calendarSeconds));
}

std::int64_t LocalDayStart(CalendarDate date) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  const std::int64_t utcMidnight = static_cast<std::int64_t>(DayNumber(date)) * kSecondsPerDay;
  if (IsComputerZone(Settings.TimeZoneSelection)) {
    std::tm midnight{};
    midnight.tm_year = date.year - 1900;
    midnight.tm_mon = date.month - 1;
    midnight.tm_mday = date.day;
    std::int64_t seconds = 0;
    if (FromLocalTime(midnight, seconds)) return seconds;
  }
  const std::int64_t noon = utcMidnight + kSecondsPerDay / 2;
  return utcMidnight + static_cast<std::int64_t>(std::llround(ZoneOffsetAt(noon) * 3600));
}

std::string ZoneLabelFor(std::int32_t selection, std::int64_t calendarSeconds) {
  if (IsComputerZone(selection)) return ComputerZoneLabel(calendarSeconds);
  return ZoneTable[ZoneRowFor(selection)].label;
}
