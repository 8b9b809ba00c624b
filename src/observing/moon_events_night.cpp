#include "observing/moon_events_night.h"

#include <array>
#include <string>

#include "observing/observing_night.h"
#include "sky/altitudes.h"
#include "text/number_text.h"
#include "time/calendar_date.h"
#include "time/local_clock.h"

MoonEventsNightRecord MoonEventsNight;
StatusLineText NextEventLine;
StatusLineText EventsNowLine;

namespace {

constexpr double kLookBackDays = 0.5;  // longer than any phenomenon lasts

// The phenomenon an event begins or ends, in the words of the "Now" line.
const char* PhenomenonName(MoonEventKind kind) {
  switch (kind) {
    case MoonEventKind::kTransitBegins: case MoonEventKind::kTransitEnds: return "transit";
    case MoonEventKind::kShadowBegins: case MoonEventKind::kShadowEnds: return "shadow transit";
    case MoonEventKind::kOccultationBegins: case MoonEventKind::kOccultationEnds: return "occultation";
    case MoonEventKind::kEclipseBegins: case MoonEventKind::kEclipseEnds: return "eclipse";
  }
  return "";
}

int PhenomenonIndex(MoonEventKind kind) { return static_cast<int>(kind) / 2; }

// The local date of the clock's last reading.
CalendarDate ClockToday() {
  const std::tm& t = LocalClock.localTm;
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

// " 21:14", or " Sun 02:10" when the event is on another local day than the clock.
template <std::size_t N>
void AppendWhen(FixedText<N>& line, double ut) {
  const auto [date, second] = SplitCalendarSeconds(LocalSecondsOf(ut));
  line.Append(' ');
  if (!(date == ClockToday())) {
    line.Append(WeekdayAbbrevs[WeekdayOf(date)]);
    line.Append(' ');
  }
  line.Append(FormatPadded(second / 3600, 2));
  line.Append(':');
  line.Append(FormatPadded(second / 60 % 60, 2));
}

void WriteLines(double nowUt) {
  NextEventLine.Clear();
  if (const ObservedEvent* next = NextObservableEvent(nowUt)) {
    NextEventLine.Assign("Next: ");
    NextEventLine.Append(MoonName(next->event.moon));
    NextEventLine.Append(' ');
    NextEventLine.Append(MoonEventPhrase(next->event.kind));
    AppendWhen(NextEventLine, next->event.jdUT);
  }
  // In progress: a phenomenon whose beginning has passed and whose end has not.
  std::array<std::array<bool, 4>, 4> on{};  // [moon - 1][phenomenon]
  for (const ObservedEvent& e : MoonEventsNight.events) {
    if (e.event.jdUT > nowUt) break;
    on[static_cast<std::size_t>(e.event.moon - 1)][static_cast<std::size_t>(PhenomenonIndex(e.event.kind))] =
        IsBeginning(e.event.kind);
  }
  EventsNowLine.Clear();
  for (std::size_t moon = 0; moon < on.size(); ++moon) {
    for (std::size_t kind = 0; kind < on[moon].size(); ++kind) {
      if (!on[moon][kind]) continue;
      EventsNowLine.Append(EventsNowLine.Empty() ? "Now: " : ", ");
      EventsNowLine.Append(MoonName(static_cast<int>(moon) + 1));
      EventsNowLine.Append(' ');
      EventsNowLine.Append(PhenomenonName(static_cast<MoonEventKind>(kind * 2)));
    }
  }
}

std::size_t FirstAfter(double nowUt) {
  const std::vector<ObservedEvent>& events = MoonEventsNight.events;
  std::size_t index = 0;
  while (index < events.size() && events[index].event.jdUT <= nowUt) ++index;
  return index;
}

}  // namespace

std::vector<ObservedEvent> ObserveMoonEvents(double fromUt, double toUt, const std::optional<Site>& site,
                                             const ObservingLimits& limits) {
  std::vector<ObservedEvent> observed;
  for (const MoonEvent& event : FindMoonEvents(fromUt, toUt)) {
    ObservedEvent e;
    e.event = event;
    if (site) {
      const SkyAltitudes sky = AltitudesAt(*site, event.jdUT);
      e.sky.jupiterAltitude = sky.jupiterAltitude;
      e.sky.sunAltitude = sky.sunAltitude;
      e.sky.observable =
          IsObservable(sky.jupiterAltitude, sky.sunAltitude, limits.MinJupiterAltitude, limits.MaxSunAltitude);
      e.skyKnown = true;
    }
    observed.push_back(e);
  }
  return observed;
}

void RebuildMoonEventsNight(double nowUt) {
  MoonEventsNightRecord& night = MoonEventsNight;
  const CalendarDate today = ClockToday();
  const std::optional<Site>& site = ObservingNight.site.site;
  const ObservingLimits& limits = ObservingNight.limits;
  // The events searched earlier the same local day, for the same site and
  // rule, serve as they are while they reach as far ahead as a tick keeps
  // them (the start refreshes twice within moments; the day's first two
  // minutes refresh the day again at every tick).
  const bool sameSearch = night.searchedOn == today && night.site == site &&
                          night.minJupiterAltitude == limits.MinJupiterAltitude &&
                          night.maxSunAltitude == limits.MaxSunAltitude;
  if (sameSearch && nowUt >= night.searchedUt && nowUt < night.toUt - 1) {
    night.nextIndex = FirstAfter(nowUt);
    WriteLines(nowUt);  // the zone may have changed: the lines' local times anew
    return;
  }
  night.fromUt = nowUt - kLookBackDays;
  night.toUt = nowUt + kMoonEventsAheadDays;
  night.events = ObserveMoonEvents(night.fromUt, night.toUt, site, limits);
  night.searchedUt = nowUt;
  night.searchedOn = today;
  night.site = site;
  night.minJupiterAltitude = limits.MinJupiterAltitude;
  night.maxSunAltitude = limits.MaxSunAltitude;
  night.nextIndex = FirstAfter(nowUt);
  WriteLines(nowUt);
}

void AdvanceMoonEventsNight(double nowUt) {
  MoonEventsNightRecord& night = MoonEventsNight;
  if (night.events.empty() && night.toUt == 0) return;  // never built
  if (nowUt >= night.toUt - 1) {
    RebuildMoonEventsNight(nowUt);  // running for days without a new table: keep a week ahead
    return;
  }
  if (night.nextIndex < night.events.size() && night.events[night.nextIndex].event.jdUT > nowUt) return;
  night.nextIndex = FirstAfter(nowUt);
  WriteLines(nowUt);
}

const ObservedEvent* NextObservableEvent(double nowUt) {
  for (const ObservedEvent& e : MoonEventsNight.events) {
    if (e.event.jdUT <= nowUt || !e.event.visible) continue;
    if (e.skyKnown && !e.sky.observable) continue;
    return &e;
  }
  return nullptr;
}

void ResetMoonEventsNight() {
  MoonEventsNight = MoonEventsNightRecord{};
  NextEventLine.Clear();
  EventsNowLine.Clear();
}
