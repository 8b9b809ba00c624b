/*
 * Builds the iCalendar text of the calendar command. RunCalendar first checks the settings file
 * and the output path, stops the clock and loads the settings and the site. It then makes one
 * CalendarEntry for each observable spot transit and, with --events, one for each visible and
 * observable moon event. Every entry is filled from one shared CalendarContext: the site, its
 * place text and the two alarm lead times. With --events the entries are sorted by start minute,
 * then handed to FormatICalendar and written to the output stream or to the --output file.
 */
#include "cli/cli_calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_calendar_file.h"
#include "cli/cli_output.h"
#include "cli/cli_output_file.h"
#include "cli/cli_run.h"
#include "cli/cli_start.h"
#include "cli/cli_transits.h"
#include "ephemeris/spot_rotation.h"
#include "observing/moon_events_night.h"
#include "observing/observing_limits.h"
#include "observing/observing_site.h"
#include "platform/files/clock.h"
#include "settings/settings.h"
#include "text/cp1252.h"
#include "text/number_text.h"
#include "time/calendar_date.h"

namespace {

// The Julian day of 1970-01-01 00:00 UT: subtracting it and multiplying by 86400 turns a UT
// instant into seconds since 1970.
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr std::int64_t kMinuteSeconds = 60;
constexpr const char* kDegrees = "\xC2\xB0";  // UTF-8
// The right-hand part of every UID: the events are Quorvale's.
constexpr const char* kUidDomain = "@quorvale";

// What every event of one run shares.
struct CalendarContext {
  Site site;
  std::string location;                  // UTF-8
  std::optional<int> transitAlarm;       // minutes ahead
  std::optional<int> moonEventAlarm;
};

// A UT instant (Julian day) as whole seconds since 1970, down to its minute
// (the minute the lists show), or up to the next whole minute.
std::int64_t MinuteOf(double ut) {
  // Rounds to the nearest whole second, then drops the seconds into the minute. The doubled modulo
  // keeps the remainder non-negative, so instants before 1970 also go down: 125 s gives 125 - 5 =
  // 120, and -30 s gives -30 - 30 = -60.
  const auto seconds = static_cast<std::int64_t>(std::llround((ut - kUnixEpochJulianDay) * 86400));
  return seconds - ((seconds % kMinuteSeconds) + kMinuteSeconds) % kMinuteSeconds;
}
// The same minute when the instant falls exactly on one (120 s stays 120), otherwise the next
// minute (125 s gives 180). It takes the rounding again so that both sides compare whole seconds.
std::int64_t MinuteAfter(double ut) {
  const std::int64_t minute = MinuteOf(ut);
  return minute == static_cast<std::int64_t>(std::llround((ut - kUnixEpochJulianDay) * 86400)) ? minute
                                                                                               : minute + kMinuteSeconds;
}

// "2026-12-13 02:09" as "02:09".
std::string ClockOf(double ut) { return LocalText(ut).substr(11); }

// Adding 0.0 turns the -0.0 that rounding gives for values such as -0.3 into +0.0 before it is
// formatted.
std::string WholeDegrees(double degrees) { return FormatFixed(std::round(degrees) + 0.0, 0) + kDegrees; }

// "<what> at 02:09 local time (07:09 UTC) on 2026-12-13.\nJupiter 49° high, Sun -56°"
std::string MomentAndSky(const std::string& what, double ut, const TransitSky& sky) {
  // The slices depend on these two layouts: substr(11) of the local text is "HH:MM", substr(0, 10)
  // is the date, and substr(11, 5) of the UTC text is its "HH:MM".
  const std::string local = LocalText(ut);  // "2026-12-13 02:09"
  const std::string utc = UtcText(ut);      // "2026-12-13T07:09:00Z"
  return what + " at " + local.substr(11) + " local time (" + utc.substr(11, 5) + " UTC) on " + local.substr(0, 10) +
         ".\nJupiter " + WholeDegrees(sky.jupiterAltitude) + " high, Sun " + WholeDegrees(sky.sunAltitude);
}

// Minutes ahead from the command line, else from the reminder settings: the
// program reminds of transits with RemindBeforeTransit and of the moons'
// events with RemindMoonEvents, RemindMinutes ahead.
std::optional<int> AlarmFor(const CliRequest& request, std::int16_t remindFlag) {
  // A minute count given on the command line applies to both kinds of event and wins even when the
  // settings' reminder flag is off.
  if (request.alarmMinutes) return request.alarmMinutes;
  if (remindFlag == 0) return std::nullopt;
  // A stored RemindMinutes outside the range is clamped, so a negative value becomes 0 minutes
  // ahead.
  return std::clamp(static_cast<int>(Settings.RemindMinutes), 0, kMaxAlarmMinutes);
}

// A one-minute event starting at the instant's minute, carrying the site's place for LOCATION and
// GEO; the callers fill in the UID, texts and alarm.
CalendarEntry EntryAt(double ut, const CalendarContext& context) {
  CalendarEntry entry;
  entry.start = MinuteOf(ut);
  entry.end = entry.start + kMinuteSeconds;
  entry.location = context.location;
  entry.latitude = context.site.latitude;
  entry.longitude = context.site.longitude;
  return entry;
}

// A transit lasts its viewing window's observable part: the spot well
// placed, Jupiter high enough and the sky dark enough (from the first whole
// minute of that part to the end of its last); it is named by the turn of
// Jupiter it falls in.
CalendarEntry TransitEntry(const TransitDay& day, std::size_t i, const CalendarContext& context) {
  const double ut = TransitUtOf(day, i);
  const TransitSky& sky = day.sky[i];
  // Without a seen window, the event stays the transit's own minute from EntryAt.
  CalendarEntry entry = EntryAt(ut, context);
  std::string seen;
  if (sky.seen) {
    entry.start = MinuteOf(sky.seen->fromUt);
    // The max keeps the event at least one minute long: with from and until both exactly 02:09:00,
    // MinuteAfter gives 02:09 and the end becomes 02:10.
    entry.end = std::max(MinuteAfter(sky.seen->untilUt), entry.start + kMinuteSeconds);
    seen = "\nWell placed and observable " + ClockOf(sky.seen->fromUt) + " to " + ClockOf(sky.seen->untilUt);
  }
  // The UID is keyed by the integer TransitRotation gives for this instant and spot longitude, not
  // by the clock time of the transit.
  entry.uid = "grs-transit-" + FormatInteger(TransitRotation(ut, day.grsLongitude)) + kUidDomain;
  entry.summary = "Great Red Spot transit (Jupiter " + WholeDegrees(sky.jupiterAltitude) + ")";
  entry.description = MomentAndSky("The Great Red Spot crosses Jupiter's central meridian", ut, sky) + seen +
                      "\nSpot longitude " + FormatFixed(std::round(day.grsLongitude) + 0.0, 0) + kDegrees +
                      " (System II)";
  // An empty transitAlarm leaves the event without a VALARM.
  entry.alarmMinutes = context.transitAlarm;
  return entry;
}

// "io-shadow-begins-20261213T0709Z": the moon, the kind and the minute; the
// moons' events do not depend on any setting.
std::string MoonEventUid(const MoonEvent& event, std::int64_t startSeconds) {
  std::string name = MoonName(event.moon);
  // Only ASCII capitals are lowered; every other byte is kept as it is.
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  const auto [date, second] = SplitCalendarSeconds(startSeconds);
  char minute[32];
  // Hours and minutes come from the seconds into the day: 25740 s gives 25740 / 3600 = 7 and 25740
  // / 60 % 60 = 9, so "0709".
  std::snprintf(minute, sizeof minute, "%04d%02d%02dT%02d%02dZ", date.year, date.month, date.day, second / 3600,
                second / 60 % 60);
  return name + "-" + MoonEventKey(event.kind) + "-" + minute + kUidDomain;
}

CalendarEntry MoonEventEntry(const ObservedEvent& observed, const CalendarContext& context) {
  const MoonEvent& event = observed.event;
  CalendarEntry entry = EntryAt(event.jdUT, context);
  const std::string what = std::string(MoonName(event.moon)) + " " + MoonEventPhrase(event.kind);
  // The UID is built from entry.start, which EntryAt has already rounded down, so the UID's minute
  // is the event's DTSTART.
  entry.uid = MoonEventUid(event, entry.start);
  entry.summary = what + " (Jupiter " + WholeDegrees(observed.sky.jupiterAltitude) + ")";
  entry.description = MomentAndSky(what, event.jdUT, observed.sky);
  entry.alarmMinutes = context.moonEventAlarm;
  return entry;
}

std::vector<CalendarEntry> TransitEntries(CalendarDate first, int days, const CalendarContext& context) {
  std::vector<CalendarEntry> entries;
  // Every transit left by ObservableOnly becomes one entry, using the same index for day.minutes
  // and day.sky.
  for (const TransitDay& day : ObservableOnly(ComputeTransitDays(first, days))) {
    for (std::size_t i = 0; i < day.minutes.size(); ++i) entries.push_back(TransitEntry(day, i, context));
  }
  return entries;
}

std::vector<CalendarEntry> MoonEventEntries(CalendarDate first, int days, const CalendarContext& context) {
  const ObservingLimits limits = ObservingLimitsInUse();
  std::vector<CalendarEntry> entries;
  // The range runs from local midnight of the first day to local midnight after the last, so the
  // days follow the local clock.
  for (const ObservedEvent& e :
       ObserveMoonEvents(LocalMidnightUt(first), LocalMidnightUt(AddDays(first, days)), context.site, limits)) {
    // Only events that are visible, with a known sky that is observable, go into the calendar.
    if (e.event.visible && e.skyKnown && e.sky.observable) entries.push_back(MoonEventEntry(e, context));
  }
  return entries;
}

std::string LocationOf(const ObservingSite& site) {
  // The site text is CP1252 and is converted, because calendar fields are UTF-8. The saved site
  // name is put in front only when the site came from the settings, giving "Name (description)".
  const std::string where = Cp1252ToUtf8(DescribeSite(*site.site));
  if (!site.fromSettings || Settings.SiteName.Empty()) return where;
  return Cp1252ToUtf8(Settings.SiteName.View()) + " (" + where + ")";
}

}  // namespace

int RunCalendar(const CliRequest& request, std::ostream& out, std::ostream& err) {
  // The settings file has to be chosen before any settings are loaded.
  if (const std::string problem = UseSettingsFile(request.settingsFile); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  // Refuses to write the calendar over the settings file itself.
  if (!request.outputFile.empty() && NamesSettingsFile(request.outputFile)) {
    err << RefuseSettingsFile("--output", "the calendar", request.outputFile).message << "\n";
    return kExitBadInput;
  }
  // The DTSTAMP and, without --from, the first day are read after the clock is stopped.
  StopClockNow();
  const std::int64_t stamp = ReadCalendarTime();
  const CalendarDate first = request.from ? *request.from : ClockDate();
  // The --grs and --site overrides are loaded here. This must come before SiteInUse, LocationOf
  // and AlarmFor, which read the settings in force.
  LoadSettingsForRun(request.grs, request.site);
  const ObservingSite site = SiteInUse();
  if (!site.site) {
    err << "calendar needs a site: give --site LAT,LON, or set one in Quorvale's Observing Site dialog ("
        << ReaderLine(site.note) << ")\n";
    return kExitBadInput;
  }
  const CalendarContext context{*site.site, LocationOf(site), AlarmFor(request, Settings.RemindBeforeTransit),
                                AlarmFor(request, Settings.RemindMoonEvents)};
  std::vector<CalendarEntry> entries = TransitEntries(first, request.days, context);
  if (request.withEvents) {
    std::vector<CalendarEntry> events = MoonEventEntries(first, request.days, context);
    entries.insert(entries.end(), events.begin(), events.end());
    // Sorts only when moon events were merged in. Because the sort is stable, a transit stays
    // ahead of a moon event that starts in the same minute, since transits were added first.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  }
  // An empty result is only warned about: an empty calendar is still written, and the exit status
  // is done.
  if (entries.empty()) {
    err << "calendar: nothing observable from " << FormatCalendarDate(first) << " for " << request.days
        << (request.days == 1 ? " day" : " days") << "; the calendar holds no events\n";
  }
  const std::string text = FormatICalendar(entries, stamp);
  if (request.outputFile.empty()) {
    out << text;
    return kExitDone;
  }
  const OutputOutcome written = WriteCliOutputFile("--output", "the calendar", request.outputFile, text);
  if (!written.message.empty()) {
    err << written.message << "\n";
    // A refusal of the output path counts as bad input; any other write failure counts as failed.
    return written.refused ? kExitBadInput : kExitFailed;
  }
  return kExitDone;
}
