/*
 * Lists the moons' events over local days for the events command, as lines of text or as a JSON
 * array. Moon events and, with --grs, spot transits are both turned into ListedEvent, where moon 0
 * with the default key and phrase marks a transit. The merged list is stably sorted by UT, and
 * --observable then drops every entry that is not visible or lacks an observable sky.
 * MoonEventJson and MoonEventText give the same JSON object and text line for a single moon event.
 */
#include "cli/cli_events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_start.h"
#include "cli/cli_transits.h"
#include "observing/moon_events_night.h"
#include "observing/observing_limits.h"
#include "observing/observing_site.h"
#include "settings/settings.h"
#include "text/number_text.h"
#include "time/local_clock.h"

namespace {

// One line of the list: a moon's event, or (moon 0) a transit of the spot.
struct ListedEvent {
  // Julian day UT; the sorting key of the merged list.
  double ut = 0;
  int moon = 0;
  const char* key = "grs-transit";
  std::string phrase = "GRS transit";
  bool visible = true;
  // Empty when the sky at the site is not known, which shows as nulls in JSON and no parenthesis
  // in text.
  std::optional<TransitSky> sky;
};

ListedEvent Listed(const ObservedEvent& e) {
  ListedEvent l;
  l.ut = e.event.jdUT;
  l.moon = e.event.moon;
  l.key = MoonEventKey(e.event.kind);
  l.phrase = std::string(MoonName(e.event.moon)) + " " + MoonEventPhrase(e.event.kind);
  l.visible = e.event.visible;
  // The sky is copied only when it was worked out for this event.
  if (e.skyKnown) l.sky = e.sky;
  return l;
}

std::vector<ListedEvent> MoonEventsOf(double fromUt, double toUt, const std::optional<Site>& site) {
  const ObservingLimits limits = ObservingLimitsInUse();
  std::vector<ListedEvent> listed;
  for (const ObservedEvent& e : ObserveMoonEvents(fromUt, toUt, site, limits)) listed.push_back(Listed(e));
  return listed;
}

// The spot's transits of the same days, at their UT instants.
std::vector<ListedEvent> GrsTransitsOf(CalendarDate first, int days) {
  std::vector<ListedEvent> listed;
  for (const TransitDay& day : ComputeTransitDays(first, days)) {
    for (std::size_t i = 0; i < day.minutes.size(); ++i) {
      ListedEvent l;
      l.ut = TransitUtOf(day, i);
      // A transit with no matching sky entry keeps an empty sky.
      if (i < day.sky.size()) l.sky = day.sky[i];
      listed.push_back(std::move(l));
    }
  }
  return listed;
}

nlohmann::ordered_json AsJson(const ListedEvent& e) {
  nlohmann::ordered_json entry;
  entry["utc"] = UtcText(e.ut);
  entry["local"] = LocalText(e.ut);
  // Spot transits, with moon 0, get a JSON null in place of a moon name.
  entry["moon"] = e.moon == 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(MoonName(e.moon));
  entry["event"] = e.key;
  entry["visible"] = e.visible;
  if (e.sky) {
    // Altitudes are rounded to two decimals: 38.456 becomes 38.46.
    entry["jupiterAltitude"] = std::round(e.sky->jupiterAltitude * 100) / 100;
    entry["sunAltitude"] = std::round(e.sky->sunAltitude * 100) / 100;
    // An event counts as observable only when it is also visible.
    entry["observable"] = e.visible && e.sky->observable;
  } else {
    entry["jupiterAltitude"] = nullptr;
    entry["sunAltitude"] = nullptr;
    entry["observable"] = nullptr;
  }
  // With no sky known, AddSeenJson is given a default TransitSky.
  if (e.moon == 0) AddSeenJson(entry, e.sky.value_or(TransitSky{}));  // a transit of the spot: its window
  return entry;
}

std::string AsText(const ListedEvent& e) {
  std::string line = LocalText(e.ut) + "  " + e.phrase;
  if (e.sky) {
    // The byte pair is the UTF-8 degree sign. The window phrase from SeenPhrase is added only to
    // visible, observable events.
    line += " (Jupiter " + FormatFixed(std::round(e.sky->jupiterAltitude) + 0.0, 0) + "\xC2\xB0, Sun " +
            FormatFixed(std::round(e.sky->sunAltitude) + 0.0, 0) + "\xC2\xB0" +
            (e.visible && e.sky->observable ? ", observable" + SeenPhrase(*e.sky) + ")" : ")");
  }
  if (!e.visible) line += " [cannot be seen]";
  return line;
}

}  // namespace

nlohmann::ordered_json MoonEventJson(const ObservedEvent& event) { return AsJson(Listed(event)); }

std::string MoonEventText(const ObservedEvent& event) { return AsText(Listed(event)); }

int RunEvents(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (const std::string problem = UseSettingsFile(request.settingsFile); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  StopClockNow();
  const CalendarDate first = request.from ? *request.from : ClockDate();
  LoadSettingsForRun(request.grs, request.site);
  const ObservingSite site = SiteInUse();
  // A site is required only for --observable, because the filter needs each event's sky.
  if (request.observableOnly && !site.site) {
    err << "events --observable needs a site: give --site LAT,LON, or set one in Quorvale's Observing Site "
           "dialog ("
        << ReaderLine(site.note) << ")\n";
    return kExitBadInput;
  }
  // The range runs from local midnight of the first day to local midnight after the last day.
  std::vector<ListedEvent> events =
      MoonEventsOf(LocalMidnightUt(first), LocalMidnightUt(AddDays(first, request.days)), site.site);
  if (request.withGrs) {
    std::vector<ListedEvent> transits = GrsTransitsOf(first, request.days);
    events.insert(events.end(), transits.begin(), transits.end());
    // With a stable sort, moon events stay ahead of transits at the same instant, since they were
    // listed first.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.ut < b.ut; });
  }
  if (request.observableOnly) {
    // Runs after the merge, so it filters transits and moon events alike.
    std::erase_if(events, [](const ListedEvent& e) { return !e.visible || !e.sky || !e.sky->observable; });
  }
  // JSON output is an empty array when nothing is left; the message from NothingListedText appears
  // only in the text form.
  if (request.json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ListedEvent& e : events) list.push_back(AsJson(e));
    out << list.dump(2) << "\n";
  } else if (events.empty()) {
    out << NothingListedText(request.observableOnly ? "observable event" : "event", first, request.days);
  } else {
    for (const ListedEvent& e : events) out << AsText(e) << "\n";
  }
  return kExitDone;
}
