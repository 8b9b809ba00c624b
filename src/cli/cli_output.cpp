/*
 * Turns the program's computed state and transit lists into what quorvale-cli prints, either as
 * lines for a reader or as JSON for a program. Program texts pass through Cp1252ToUtf8 before
 * output, and instants are UT Julian days shown as UTC or as local clock text. StatusText and
 * StatusJson read global records (status lines, transit table, observing night, moon positions),
 * so they describe only what the last refresh left behind. TransitsText and TransitsJson work only
 * from the TransitDay list they are given. The JSON uses ordered_json, so keys come out in the
 * order they are set.
 */
#include "cli/cli_output.h"

#include <cmath>
#include <cstdio>

#include "display/status_page.h"
#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"
#include "settings/settings.h"
#include "text/cp1252.h"
#include "text/number_text.h"
#include "time/calendar_date.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

// Indexed by each entry's position in MoonPositions in StatusJson, so a JSON name is right only
// while the two orders agree.
constexpr const char* kMoonNames[4] = {"Io", "Europa", "Ganymede", "Callisto"};

std::string Utf8(std::string_view programText) { return Cp1252ToUtf8(programText); }

// "UTC-4" for zoneOffsetHours 4 (hours west of Greenwich), "UTC+5:30" for -5.5.
std::string UtcOffsetText(double zoneOffsetHours) {
  // Negating turns hours west into minutes east, and llround absorbs floating error. For example,
  // 4 gives -240 (so "UTC-4" with no minutes), -5.5 gives 330 (so "UTC+5" then ":30"), and 0 gives
  // "UTC+0".
  const long long eastMinutes = std::llround(-zoneOffsetHours * 60);
  const long long magnitude = eastMinutes < 0 ? -eastMinutes : eastMinutes;
  std::string text = std::string("UTC") + (eastMinutes < 0 ? "-" : "+") + FormatInteger(magnitude / 60);
  // Minutes are padded to two digits: 5 minutes gives ":05", and 45 gives ":45".
  if (magnitude % 60 != 0) text += (magnitude % 60 < 10 ? ":0" : ":") + FormatInteger(magnitude % 60);
  return text;
}

// A number rounded to two decimals, as JSON shows it.
double TwoDecimals(double value) { return std::round(value * 100) / 100; }

// These sky fields are shared by transit entries and by the next moon event in StatusJson. They
// carry no seen window.
nlohmann::ordered_json SkyJson(const TransitSky& sky) {
  nlohmann::ordered_json entry;
  entry["jupiterAltitude"] = TwoDecimals(sky.jupiterAltitude);
  entry["sunAltitude"] = TwoDecimals(sky.sunAltitude);
  entry["observable"] = sky.observable;
  return entry;
}

// A transit's sky with its viewing window.
nlohmann::ordered_json TransitSkyJson(const TransitSky& sky) {
  nlohmann::ordered_json entry = SkyJson(sky);
  // Only transits get seenFrom and seenUntil; the moon event at the SkyJson merge below takes
  // SkyJson alone.
  AddSeenJson(entry, sky);
  return entry;
}

// " (Jupiter 38°, Sun -12°, observable, seen 05:27–06:50)" in UTF-8.
std::string SkyText(const TransitSky& sky) {
  // Adding 0.0 to the rounded value turns a negative zero (for example, an altitude of -0.3) into
  // plain zero, so it does not print as negative. The seen phrase is added only when the transit
  // is observable.
  return " (Jupiter " + FormatFixed(std::round(sky.jupiterAltitude) + 0.0, 0) + "\xC2\xB0, Sun " +
         FormatFixed(std::round(sky.sunAltitude) + 0.0, 0) + "\xC2\xB0" +
         (sky.observable ? ", observable" + SeenPhrase(sky) + ")" : ")");
}

}  // namespace

std::string UtcText(double ut) {
  // Subtracting the Julian day of 1970-01-01 00:00 UT and multiplying by 86400 gives whole seconds
  // since then, rounded to the nearest second. For example, 2440588.0 gives 43200, which is
  // 12:00:00 on 1970-01-01.
  const auto [date, second] = SplitCalendarSeconds(std::llround((ut - 2440587.5) * 86400));
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", second / 3600, second / 60 % 60, second % 60);
  return FormatCalendarDate(date) + text;
}

std::string LocalText(double ut) {
  // Seconds are dropped, not rounded: a local 02:09:59 shows as 02:09.
  const auto [date, second] = SplitCalendarSeconds(LocalSecondsOf(ut));
  char text[32];
  std::snprintf(text, sizeof text, " %02d:%02d", second / 3600, second / 60 % 60);
  return FormatCalendarDate(date) + text;
}

std::string SeenPhrase(const TransitSky& sky) {
  // SeenText is Windows-1252 and is converted here. The ", " prefix lets callers append the phrase
  // straight after other text.
  return sky.seen ? ", " + Utf8(SeenText(*sky.seen).View()) : std::string();
}

void AddSeenJson(nlohmann::ordered_json& entry, const TransitSky& sky) {
  // Both keys are always present, either as a UTC text or as null, so the set of keys does not
  // depend on whether the transit is observable.
  entry["seenFrom"] = sky.seen ? nlohmann::ordered_json(UtcText(sky.seen->fromUt)) : nlohmann::ordered_json(nullptr);
  entry["seenUntil"] = sky.seen ? nlohmann::ordered_json(UtcText(sky.seen->untilUt)) : nlohmann::ordered_json(nullptr);
}

std::string ReaderLine(std::string_view programText) {
  std::string line;
  for (const char c : programText) {
    // Every CR and LF is removed wherever it appears, not only at the end, so a text broken over
    // lines is joined with no separator. Filtering runs on the Windows-1252 bytes before
    // conversion.
    if (c != '\r' && c != '\n') line += c;
  }
  return Utf8(line);
}

std::string StatusText() {
  std::string text;
  const StatusLines page = StatusPageLines();
  for (std::size_t i = 0; i < page.count; ++i) {
    // A line marked as continued is indented by kContinuationIndentChars spaces so it reads as
    // part of the line before it; other lines start at column zero.
    text += std::string(page.continued[i] ? kContinuationIndentChars : 0, ' ') + ReaderLine(page.lines[i]) + "\n";
  }
  text += "Icon title: " + ReaderLine(WindowTitle.View()) + "\n";
  return text;
}

// Unlike StatusText, these texts skip ReaderLine, so their line ends stay and JSON escapes them.
// Values come from the globals that RefreshLikeStartUp leaves behind.
nlohmann::ordered_json StatusJson() {
  nlohmann::ordered_json status;
  status["zoneOffsetHours"] = LocalClock.zoneOffsetHours;
  status["CentralMeridian"] = CentralMeridian;
  status["SpotAngle"] = SpotAngle;
  status["DegreesToTransit"] = DegreesToTransit;
  status["TransitTable"] = nlohmann::ordered_json::array();
  // Each slot of the transit table is copied as a plain integer, in table order.
  for (const std::int32_t slot : TransitTable) status["TransitTable"].push_back(slot);
  status["ClockLine"] = Utf8(ClockLine.View());
  status["MeridianLine"] = Utf8(MeridianLine.View());
  status["TransitLine"] = Utf8(TransitLine.View());
  status["MoonText"] = Utf8(MoonText.View());
  status["WindowTitle"] = Utf8(WindowTitle.View());
  status["GRSLongitudeInUse"] = TwoDecimals(GrsLongitudeInUse());
  if (const std::optional<CalendarDate> measuredOn = GrsMeasurementDate()) {
    status["GRSMeasuredOn"] = FormatCalendarDate(*measuredOn);
  } else {
    status["GRSMeasuredOn"] = nullptr;
  }
  // Drift is reported as 0 whenever there is no measurement date, whatever
  // Settings.GRSDriftPerMonth holds.
  status["GRSDriftPerMonth"] = GrsMeasurementDate() ? Settings.GRSDriftPerMonth : 0.0;
  status["GrsLine"] = Utf8(GrsLine.View());
  status["GrsAgeLine"] = Utf8(GrsAgeLine.View());
  const ObservingNightRecord& night = ObservingNight;
  // Without a site, Site, TransitSky and NextObservableTransit are all set to null rather than
  // left out, so a reader always finds the same keys.
  if (night.site.site) {
    nlohmann::ordered_json site;
    site["latitude"] = night.site.site->latitude;
    site["longitude"] = night.site.site->longitude;
    site["name"] = Utf8(night.site.name);
    site["fromSettings"] = night.site.fromSettings;
    status["Site"] = site;
    status["TransitSky"] = nlohmann::ordered_json::array();
    // Only the first todaysCount entries of todaysSky are today's transits.
    for (int k = 0; k < night.todaysCount; ++k) {
      status["TransitSky"].push_back(TransitSkyJson(night.todaysSky[static_cast<std::size_t>(k)]));
    }
    if (night.next) {
      nlohmann::ordered_json next = TransitSkyJson(night.next->sky);
      next["utc"] = UtcText(night.next->ut);
      next["local"] = LocalText(night.next->ut);
      status["NextObservableTransit"] = next;
    } else {
      status["NextObservableTransit"] = nullptr;
    }
  } else {
    status["Site"] = nullptr;
    status["TransitSky"] = nullptr;
    status["NextObservableTransit"] = nullptr;
  }
  // The next event is sought from the refresh moment, not from the present time. A null pointer
  // gives a null entry.
  if (const ObservedEvent* event = NextObservableEvent(RefreshMomentUt)) {
    nlohmann::ordered_json next;
    next["utc"] = UtcText(event->event.jdUT);
    next["local"] = LocalText(event->event.jdUT);
    next["moon"] = MoonName(event->event.moon);
    next["event"] = MoonEventKey(event->event.kind);
    if (event->skyKnown) {
      const nlohmann::ordered_json sky = SkyJson(event->sky);
      // The sky keys are copied in flat beside utc, local, moon and event, and only when the
      // event's sky is known.
      for (const auto& [key, value] : sky.items()) next[key] = value;
    }
    status["NextMoonEvent"] = next;
  } else {
    status["NextMoonEvent"] = nullptr;
  }
  status["SpotPhase"] = SpotPhase;
  status["SpotIconName"] = Utf8(SpotIconName.View());
  status["Moons"] = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < MoonPositions.size(); ++k) {
    nlohmann::ordered_json moon;
    moon["name"] = kMoonNames[k];
    moon["OrbitAngle"] = MoonPositions[k].OrbitAngle;
    moon["Column"] = MoonPositions[k].Column;
    moon["RowOffset"] = MoonPositions[k].RowOffset;
    status["Moons"].push_back(std::move(moon));
  }
  return status;
}

std::string TransitsText(const std::vector<TransitDay>& days) {
  std::string text;
  for (const TransitDay& day : days) {
    // The trailing space plus the first time's leading space puts two spaces before the first
    // time. A day with no times ends in a single space.
    text += FormatCalendarDate(day.date) + " " + WeekdayAbbrevs[WeekdayOf(day.date)] + " " +
            UtcOffsetText(day.zoneOffsetHours) + " ";
    for (std::size_t i = 0; i < day.times.size(); ++i) {
      text += (i == 0 ? " " : ", ") + day.times[i];
      // A time gets its sky text only when day.sky has an entry at the same index, so days
      // computed without a site list bare times.
      if (i < day.sky.size()) text += SkyText(day.sky[i]);
    }
    text += "\n";
  }
  return text;
}

std::string NothingListedText(const std::string& what, CalendarDate first, int days) {
  // For example, 1 day gives "on 2026-12-13", and 7 days give "in the 7 days from 2026-12-13".
  const std::string span = days == 1 ? "on " : "in the " + FormatInteger(days) + " days from ";
  return "No " + what + " " + span + FormatCalendarDate(first) + ".\n";
}

nlohmann::ordered_json TransitsJson(const std::vector<TransitDay>& days) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TransitDay& day : days) {
    nlohmann::ordered_json entry;
    entry["date"] = FormatCalendarDate(day.date);
    entry["zoneOffsetHours"] = day.zoneOffsetHours;
    entry["grsLongitude"] = TwoDecimals(day.grsLongitude);
    entry["minutes"] = day.minutes;
    entry["times"] = day.times;
    // Null means there are transit times but no sky for them. An empty array means there were no
    // transits at all, or an array holds one sky per time.
    if (day.sky.empty() && !day.times.empty()) {
      entry["sky"] = nullptr;
    } else {
      entry["sky"] = nlohmann::ordered_json::array();
      for (const TransitSky& sky : day.sky) entry["sky"].push_back(TransitSkyJson(sky));
    }
    list.push_back(std::move(entry));
  }
  return list;
}
