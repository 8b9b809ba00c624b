/*
 * Builds the report for quorvale-cli tonight: sun and Jupiter times for one noon-to-noon night,
 * the observing windows, Great Red Spot transits, moon events, and an eyepiece view of the moons
 * and the spot at one instant. RunTonight follows the other commands' order (settings file,
 * stopped clock, settings with overrides) and then requires a site before building the Tonight
 * record and the view. The same records become aligned text through TonightText or ordered JSON
 * through TonightJson. Each number is rounded by Rounded to a fixed count of decimals per field.
 */
#include "cli/cli_tonight.h"

#include <cmath>
#include <optional>
#include <vector>

#include "cli/cli_events.h"
#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_start.h"
#include "moons/moon_events.h"
#include "platform/files/clock.h"
#include "text/number_text.h"

namespace {

// This constant converts seconds since 1970-01-01 00:00 UT into a Julian day.
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr const char* kDegree = "\xC2\xB0";

// Adding 0.0 turns a negative zero into plain zero. For example, Rounded(-0.0004, 3) gives 0, and
// Rounded(1.23456, 2) gives 1.23.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale + 0.0;
}

// "22:41" on the local clock.
std::string ClockTime(double ut) { return LocalText(ut).substr(11); }

// An instant that does not happen that night becomes null.
nlohmann::ordered_json InstantJson(const std::optional<double>& ut) {
  return ut ? nlohmann::ordered_json(UtcText(*ut)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json OffsetJson(const SkyOffset& offset) {
  nlohmann::ordered_json entry;
  entry["east"] = Rounded(offset.east, 3);
  entry["north"] = Rounded(offset.north, 3);
  return entry;
}

// Both reasons can be listed at once; a visible moon gives an empty array.
nlohmann::ordered_json HiddenByJson(const EyepieceMoon& moon) {
  nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
  if (moon.behindDisk) reasons.push_back("disk");
  if (moon.inShadow) reasons.push_back("shadow");
  return reasons;
}

// The instant is given both as UTC and as local text, and the moons are listed in the view's
// order.
nlohmann::ordered_json ViewJson(const EyepieceView& view, ViewOrientation orientation) {
  nlohmann::ordered_json entry;
  entry["utc"] = UtcText(view.ut);
  entry["local"] = LocalText(view.ut);
  entry["centralMeridian"] = Rounded(view.centralMeridian, 2);
  entry["orientation"] = ViewOrientationWord(orientation);
  entry["poleAngle"] = Rounded(view.poleAngle, 2);
  entry["earthLatitude"] = Rounded(view.earthLatitude, 2);
  entry["polarRadius"] = Rounded(view.polarRadius, 4);
  entry["moons"] = nlohmann::ordered_json::array();
  for (const EyepieceMoon& moon : view.moons) {
    nlohmann::ordered_json m;
    m["moon"] = MoonName(moon.moon);
    m["east"] = Rounded(moon.place.east, 3);
    m["north"] = Rounded(moon.place.north, 3);
    m["distance"] = Rounded(moon.distance, 2);
    m["hidden"] = moon.Hidden();
    m["hiddenBy"] = HiddenByJson(moon);
    m["inTransit"] = moon.inTransit;
    // Null when the moon has no shadow offset; the text form calls it the moon's shadow on the
    // disk.
    m["shadow"] = moon.shadow ? OffsetJson(*moon.shadow) : nlohmann::ordered_json(nullptr);
    entry["moons"].push_back(std::move(m));
  }
  nlohmann::ordered_json spot;
  spot["east"] = Rounded(view.spot.place.east, 3);
  spot["north"] = Rounded(view.spot.place.north, 3);
  spot["facing"] = view.spot.facing;
  spot["longitude"] = Rounded(view.spot.longitude, 2);
  spot["fromMeridian"] = Rounded(view.spot.fromMeridian, 2);
  entry["spot"] = std::move(spot);
  return entry;
}

// "sunset 16:28", or "sunset none" when it does not happen.
std::string TimeItem(const char* name, const std::optional<double>& ut) {
  return std::string(name) + " " + (ut ? ClockTime(*ut) : std::string("none"));
}

std::string SpanText(const TimeSpan& span) { return ClockTime(span.fromUt) + "\xE2\x80\x93" + ClockTime(span.untilUt); }

// "  -5.01" for a table column.
std::string Column(double value, int width) {
  // Pads on the left to width but never truncates. For example, -5.01 at width 7 becomes "
  // -5.01".
  std::string text = FormatFixed(Rounded(value, 2), 2);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), ' ');
  return text;
}

std::string MoonLine(const EyepieceMoon& moon) {
  std::string name = MoonName(moon.moon);
  // resize pads the name to ten characters, or cuts a longer one, so the number columns start
  // together.
  name.resize(10, ' ');
  // The widths 7, 8 and 10 put each column's right edge under the end of "east", "north" and
  // "distance" in the heading built in TonightText.
  std::string line = "  " + name + Column(moon.place.east, 7) + Column(moon.place.north, 8) +
                     Column(moon.distance, 10);
  std::vector<std::string> notes;
  if (moon.behindDisk) notes.push_back("hidden behind the disk");
  if (moon.inShadow) notes.push_back("hidden in Jupiter's shadow");
  if (moon.inTransit) notes.push_back("in transit");
  if (moon.shadow) {
    notes.push_back("its shadow on the disk at " + FormatFixed(Rounded(moon.shadow->east, 2), 2) + ", " +
                    FormatFixed(Rounded(moon.shadow->north, 2), 2));
  }
  // The first note follows two spaces, and later ones are joined with "; ".
  for (std::size_t i = 0; i < notes.size(); ++i) line += (i == 0 ? "  " : "; ") + notes[i];
  return line;
}

std::string SpotLine(const EyepieceSpot& spot) {
  // The size is rounded before fabs, but the side comes from the unrounded value. For example,
  // -0.4 gives "0" and "west", while exactly 0 counts as east.
  const double degrees = std::fabs(Rounded(spot.fromMeridian, 0));
  std::string where = FormatFixed(degrees, 0) + kDegree + (spot.fromMeridian >= 0 ? " east" : " west") +
                      " of the central meridian";
  // The spot has no distance, so blanks fill that column before the side and the position are
  // described.
  return "  GRS       " + Column(spot.place.east, 7) + Column(spot.place.north, 8) + "            " +
         (spot.facing ? "on the Earth-facing side, " : "on the far side, ") + where;
}

std::string TransitLine(const TonightTransit& transit) {
  std::string line = "  " + ClockTime(transit.ut) + "  ";
  // An observable transit shows its seen phrase without the leading ", ". Any other transit shows
  // the altitudes that kept it from view.
  if (transit.sky.seen) return line + SeenPhrase(transit.sky).substr(2);  // without its ", "
  return line + "not observable (Jupiter " + FormatFixed(std::round(transit.sky.jupiterAltitude) + 0.0, 0) + kDegree +
         ", Sun " + FormatFixed(std::round(transit.sky.sunAltitude) + 0.0, 0) + kDegree + ")";
}

}  // namespace

// Sections appear in a fixed order: night span and site, Sun, Jupiter, observing windows,
// transits, moon events, then the view heading and table.
std::string TonightText(const Tonight& night, const EyepieceView& view, ViewOrientation orientation) {
  const NightTimes& t = night.sky.times;
  std::string text = "Tonight: " + FormatCalendarDate(night.date) + " noon to " +
                     FormatCalendarDate(AddDays(night.date, 1)) + " noon\nSite: " +
                     ReaderLine(DescribeSiteInUse(night.site)) + "\n";
  text += "Sun: " + TimeItem("sunset", t.sunset) + ", " + TimeItem("dusk", t.dusk) + ", " +
          TimeItem("dawn", t.dawn) + ", " + TimeItem("sunrise", t.sunrise) + "\n";
  text += "Jupiter: " + TimeItem("rises", t.jupiterRise) + ", " + TimeItem("culminates", t.jupiterCulmination) +
          ", " + TimeItem("sets", t.jupiterSet) + "\n";
  text += "Observing window:";
  if (night.sky.observingWindows.empty()) text += " none";
  for (std::size_t i = 0; i < night.sky.observingWindows.size(); ++i) {
    text += (i == 0 ? " " : ", ") + SpanText(night.sky.observingWindows[i]);
  }
  text += "\nTransits of the Great Red Spot:" + std::string(night.transits.empty() ? " none\n" : "\n");
  for (const TonightTransit& transit : night.transits) text += TransitLine(transit) + "\n";
  text += "Events of the moons:" + std::string(night.events.empty() ? " none\n" : "\n");
  for (const ObservedEvent& event : night.events) text += "  " + MoonEventText(event) + "\n";
  // Characters 11 to 15 of the UTC text are its hours and minutes.
  text += "View at " + LocalText(view.ut) + " (" + UtcText(view.ut).substr(11, 5) + " UT), " +
          ViewOrientationWord(orientation) + ": central meridian " + FormatFixed(Rounded(view.centralMeridian, 1), 1) +
          kDegree + " (System II), Jupiter's north pole " + FormatFixed(Rounded(view.poleAngle, 1), 1) + kDegree +
          " east of north\n";
  // The heading's words end at the right edges of the columns that Column and MoonLine produce.
  text += std::string(15, ' ') + "east   north  distance  (Jupiter radii)\n";
  for (const EyepieceMoon& moon : view.moons) text += MoonLine(moon) + "\n";
  text += SpotLine(view.spot) + "\n";
  return text;
}

nlohmann::ordered_json TonightJson(const Tonight& night, const EyepieceView& view, ViewOrientation orientation) {
  nlohmann::ordered_json json;
  json["date"] = FormatCalendarDate(night.date);
  nlohmann::ordered_json site;
  // The site's fields are filled only when there is a site; otherwise "site" is null.
  if (night.site.site) {
    site["latitude"] = night.site.site->latitude;
    site["longitude"] = night.site.site->longitude;
    site["name"] = ReaderLine(night.site.name);
  }
  json["site"] = night.site.site ? site : nlohmann::ordered_json(nullptr);
  const NightTimes& t = night.sky.times;
  json["sunset"] = InstantJson(t.sunset);
  json["sunrise"] = InstantJson(t.sunrise);
  json["dusk"] = InstantJson(t.dusk);
  json["dawn"] = InstantJson(t.dawn);
  json["jupiterRise"] = InstantJson(t.jupiterRise);
  json["jupiterCulmination"] = InstantJson(t.jupiterCulmination);
  json["jupiterSet"] = InstantJson(t.jupiterSet);
  json["observingWindow"] = nlohmann::ordered_json::array();
  for (const TimeSpan& window : night.sky.observingWindows) {
    nlohmann::ordered_json w;
    w["from"] = UtcText(window.fromUt);
    w["until"] = UtcText(window.untilUt);
    json["observingWindow"].push_back(std::move(w));
  }
  json["transits"] = nlohmann::ordered_json::array();
  for (const TonightTransit& transit : night.transits) {
    nlohmann::ordered_json entry;
    entry["utc"] = UtcText(transit.ut);
    entry["local"] = LocalText(transit.ut);
    // JSON transits carry only their times and seen window, not the altitudes.
    AddSeenJson(entry, transit.sky);
    json["transits"].push_back(std::move(entry));
  }
  json["events"] = nlohmann::ordered_json::array();
  for (const ObservedEvent& event : night.events) json["events"].push_back(MoonEventJson(event));
  json["view"] = ViewJson(view, orientation);
  return json;
}

int RunTonight(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (const std::string problem = UseSettingsFile(request.settingsFile); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  // With --at, a local time that does not exist in the zone is refused before anything is
  // computed.
  if (request.at) {
    if (const std::string problem = StopClockAt(*request.at); !problem.empty()) {
      err << problem << "\n";
      return kExitBadInput;
    }
  } else {
    StopClockNow();
  }
  LoadSettingsForRun(request.grs, request.site);
  const ObservingSite site = SiteInUse();
  if (!site.site) {
    err << "tonight needs a site: give --site LAT,LON, or set one in Quorvale's Observing Site dialog ("
        << ReaderLine(site.note) << ")\n";
    return kExitBadInput;
  }
  // Converts the stopped clock's seconds to a Julian day; for example, 86400 seconds gives
  // 2440588.5.
  const double nowUt = kUnixEpochJulianDay + static_cast<double>(ReadCalendarTime()) / 86400;
  const Tonight night = BuildTonight(request.date ? *request.date : TonightDateAt(nowUt));
  // With --at, the view is exactly that instant; otherwise DefaultViewInstant chooses one from the
  // night and the present moment.
  const double viewUt = request.at ? nowUt : DefaultViewInstant(night, nowUt);
  const EyepieceView view = EyepieceViewAt(viewUt);
  // An orientation given for this run wins over the one in use from the settings.
  const ViewOrientation orientation = request.orientation.value_or(ViewOrientationInUse());
  if (request.json) {
    out << TonightJson(night, view, orientation).dump(2) << "\n";
  } else {
    out << TonightText(night, view, orientation);
  }
  return kExitDone;
}
