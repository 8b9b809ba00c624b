/*
 * Turns a scene's numbers into the short texts the renderers show. These are clock times in local
 * time and UT, the local hours across a span, event and transit labels, the heading and the lines
 * of the Sun's and Jupiter's times, and the eyepiece's state. Times go from Julian days UT to
 * whole seconds since the epoch, then to hours and minutes of the calendar day. Local ones go
 * through LocalSecondsOf, so the hour marks follow a change of the clock's offset.
 */
#include "tonight_view/tonight_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "observing/observing_night.h"
#include "sky/site.h"
#include "time/calendar_date.h"
#include "time/local_clock.h"
#include "text/number_text.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr char kDegreeSign = '\xB0';
constexpr char kEnDash = '\x96';

// Keeps the second of the day and writes it as zero-padded hours and minutes, dropping the
// seconds: 3725 seconds into a day gives 01:02.
std::string ClockText(std::int64_t seconds) {
  const DateAndSecond split = SplitCalendarSeconds(seconds);
  return FormatPadded(split.second / 3600, 2) + ":" + FormatPadded(split.second / 60 % 60, 2);
}

// Julian day 2440587.5 is the Unix epoch, so this gives seconds since 1970 UT, rounded to the
// nearest second.
std::int64_t UtSecondsOf(double ut) {
  return static_cast<std::int64_t>(std::llround((ut - kUnixEpochJulianDay) * kSecondsPerDay));
}

std::string Degrees(double degrees, int decimals) {
  return FormatFixed(degrees, decimals) + kDegreeSign;
}

// A missing time leaves the line unchanged; any other is added as its name and local time, two
// blanks after an earlier one.
void AppendTime(std::string& line, const char* name, const std::optional<double>& ut) {
  if (!ut) return;
  if (!line.empty()) line += "  ";
  line += name;
  line += ' ';
  line += LocalTimeText(*ut);
}

}  // namespace

std::string LocalTimeText(double ut) { return ClockText(LocalSecondsOf(ut)); }

std::string UtTimeText(double ut) { return ClockText(UtSecondsOf(ut)); }

int LocalHourOf(double ut) { return SplitCalendarSeconds(LocalSecondsOf(ut)).second / 3600; }

// Repeatedly finds the next whole local hour at or after ut and converts it back to UT. A mark is
// kept only within the span, allowing kRounding, and only if it lies more than kRounding after the
// last one, so an hour met twice is listed once. The walk then moves half an hour past the hour
// found.
std::vector<HourMark> LocalHoursIn(const TimeSpan& span) {
  std::vector<HourMark> marks;
  constexpr std::int64_t kHour = 3600;
  double ut = span.fromUt;
  constexpr double kHalfHour = 1.0 / 48;
  constexpr double kRounding = 1e-7;  // days: about 10 ms, the instants' rounding
  while (ut <= span.untilUt) {
    const std::int64_t local = LocalSecondsOf(ut);
    // In C++ the remainder of a negative number is negative: -1200 % 3600 is -1200, and adding
    // 3600 then taking the remainder again gives 2400.
    const std::int64_t past = ((local % kHour) + kHour) % kHour;  // before 1970 too
    const std::int64_t nextHour = past == 0 ? local : local - past + kHour;
    double hourUt = ut + static_cast<double>(nextHour - local) / kSecondsPerDay;
    // The offset at the hour itself, should the clock change in between.
    hourUt -= static_cast<double>(LocalSecondsOf(hourUt) - nextHour) / kSecondsPerDay;
    if (hourUt > span.untilUt + kRounding) break;
    if (hourUt >= span.fromUt - kRounding && (marks.empty() || hourUt > marks.back().ut + kRounding)) {
      marks.push_back(HourMark{hourUt, LocalHourOf(hourUt)});
    }
    ut = std::max(ut, hourUt) + kHalfHour;
  }
  return marks;
}

std::string SpanText(const TimeSpan& span) {
  return LocalTimeText(span.fromUt) + kEnDash + LocalTimeText(span.untilUt);
}

std::string EventLabel(const MoonEvent& event) {
  return std::string(MoonName(event.moon)) + " " + MoonEventShortName(event.kind) +
         (IsBeginning(event.kind) ? " begins" : " ends");
}

// When the sky is unknown, the event's visibility alone decides; otherwise the sky must also be
// observable.
bool EventSeeable(const ObservedEvent& event) {
  return event.event.visible && (!event.skyKnown || event.sky.observable);
}

std::string NightHeading(const TonightScene& scene) {
  const ObservingSite& site = scene.night.site;
  std::string heading = "Tonight";
  if (site.site) heading += " at " + site.name + " (" + DescribeSite(*site.site) + ")";
  heading += ", " + std::string(WeekdayAbbrevs[WeekdayOf(scene.night.date)]) + " " +
             FormatCalendarDate(scene.night.date);
  // The site's note only appears when there is no site position, after the date.
  if (!site.site && !site.note.empty()) heading += ": " + site.note;
  return heading;
}

std::string SunTimesLine(const TonightScene& scene) {
  const NightTimes& times = scene.night.sky.times;
  std::string line;
  AppendTime(line, "Sunset", times.sunset);
  AppendTime(line, "dusk", times.dusk);
  AppendTime(line, "dawn", times.dawn);
  AppendTime(line, "sunrise", times.sunrise);
  // Without a site the line stays empty and is left out of the page.
  if (line.empty() && scene.night.site.site) line = "No sunset or sunrise tonight";
  return line;
}

std::string JupiterTimesLine(const TonightScene& scene) {
  if (!scene.night.site.site) return {};
  const NightTimes& times = scene.night.sky.times;
  std::string line;
  if (times.jupiterRise) line += "Jupiter rises " + LocalTimeText(*times.jupiterRise);
  if (times.jupiterCulmination) {
    line += line.empty() ? "Jupiter highest " : ", highest ";
    line += LocalTimeText(*times.jupiterCulmination);
    // The highest sample: near the top the altitude hardly changes in five minutes.
    double highest = -90;
    for (const AltitudeSample& sample : scene.altitudes) highest = std::max(highest, sample.jupiter);
    // The degrees are written only when there are samples, so the starting -90 never shows.
    if (!scene.altitudes.empty()) line += " (" + Degrees(std::round(highest), 0) + ")";
  }
  if (times.jupiterSet) line += (line.empty() ? "Jupiter sets " : ", sets ") + LocalTimeText(*times.jupiterSet);
  if (line.empty()) line = "Jupiter neither rises nor sets tonight";
  return line;
}

std::string ObservingWindowsLine(const TonightScene& scene) {
  if (!scene.night.site.site) return {};
  const std::vector<TimeSpan>& windows = scene.night.sky.observingWindows;
  if (windows.empty()) return "No observing window tonight";
  std::string line = "Observing ";
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) line += ", ";
    line += SpanText(windows[i]);
  }
  return line;
}

std::string CursorTimeLine(const TonightScene& scene) {
  return LocalTimeText(scene.cursorUt) + " local, " + UtTimeText(scene.cursorUt) + " UT";
}

std::string CentralMeridianText(const EyepieceView& view) {
  return "CM II " + Degrees(view.centralMeridian, 1);
}

std::string SpotText(const EyepieceView& view) {
  const EyepieceSpot& spot = view.spot;
  if (!spot.facing) return "GRS on the far side";
  // Rounded to whole degrees from the meridian, a positive offset reading east; under half a
  // degree reads as on the CM.
  const long degrees = std::lround(std::fabs(spot.fromMeridian));
  if (degrees == 0) return "GRS on the CM";
  return "GRS " + FormatInteger(degrees) + kDegreeSign + (spot.fromMeridian > 0 ? " east" : " west") +
         " of the CM";
}

std::string MoonStateText(const EyepieceMoon& moon) {
  const std::string name = MoonName(moon.moon);
  if (moon.behindDisk) return name + " behind Jupiter";
  if (moon.inShadow) return name + " in Jupiter's shadow";
  // A zero east offset reads E; a moon behind the disk or in the shadow gets no distance.
  const std::string side = moon.place.east >= 0 ? " E" : " W";
  return name + (moon.inTransit ? " in transit " : " ") + FormatFixed(moon.distance, 1) + side;
}

std::string OrientationName(ViewOrientation orientation) {
  switch (orientation) {
    case ViewOrientation::kSouthUp: return "South up";
    case ViewOrientation::kMirrored: return "Mirrored";
    // North up, and any value not matched above, share the text after the switch.
    case ViewOrientation::kNorthUp: break;
  }
  return "North up";
}

std::string TransitText(const TonightTransit& transit) {
  std::string text = LocalTimeText(transit.ut);
  if (transit.sky.seen) return text + " (seen " + SpanText(*transit.sky.seen) + ")";
  return text + " (not seen)";
}
