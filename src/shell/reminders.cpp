/*
 * Turns each refresh into notifications: CheckReminders takes the refresh moment and a lead in
 * days, hands the moon events to CheckMoonEventReminders and the next observable transit to
 * Remind, and both send their text through Notify. The three variables below record what was
 * already reminded and whether a failure was reported; ResetReminders clears them.
 */
#include "shell/reminders.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ephemeris/refresh.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"
#include "platform/windows/device.h"
#include "settings/settings.h"
#include "text/number_text.h"

namespace {

// Compared for equality with the next transit's time; 0 means nothing has been reminded yet.
double remindedUt = 0;       // the transit last reminded of (Julian day, UT)
std::vector<MoonEvent> remindedEvents;  // the moons' events reminded of, the last day's
bool failureReported = false;

constexpr char kDegreeSign = '\xB0';

std::string ClockText(double ut) {
  const std::int64_t local = LocalSecondsOf(ut);
  // Folds negative local seconds into 0..86399: -60 gives 86340, shown as 23:59.
  const std::int64_t second = ((local % 86400) + 86400) % 86400;
  const auto hh = static_cast<int>(second / 3600), mm = static_cast<int>(second / 60 % 60);
  return (hh < 10 ? "0" : "") + FormatInteger(hh) + (mm < 10 ? ":0" : ":") + FormatInteger(mm);
}

void Notify(const std::string& summary, const std::string& body) {
  if (!CurrentDevice().Notify(summary, body) && !failureReported) {
    failureReported = true;
    std::fprintf(stderr, "quorvale: no notification service answers; reminders cannot be shown\n");
  }
}

std::string MinutesText(double ut, double now) {
  // Days become whole minutes, rounded: 0.0104 days is 14.98 minutes, so "15 minutes".
  const auto minutes = static_cast<long long>(std::lround((ut - now) * 1440));
  return FormatInteger(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// Adding 0.0 turns the -0 that rounding -0.3 gives into 0, so no "-0" is shown.
std::string AltitudeText(double degrees) { return FormatFixed(std::round(degrees) + 0.0, 0) + kDegreeSign; }

bool Reminded(const MoonEvent& event) {
  for (const MoonEvent& done : remindedEvents) {
    if (done.jdUT == event.jdUT && done.moon == event.moon && done.kind == event.kind) return true;
  }
  return false;
}

// The moons' observable events of the coming minutes, each once.
void CheckMoonEventReminders(double now, double lead) {
  // Events more than a day in the past are dropped, so the list stays short.
  std::erase_if(remindedEvents, [now](const MoonEvent& done) { return done.jdUT < now - 1; });
  for (const ObservedEvent& e : MoonEventsNight.events) {
    if (e.event.jdUT <= now) continue;
    // The break relies on the events being in time order.
    if (e.event.jdUT > now + lead) break;
    // An event whose sky is not known is still reminded of.
    if (!e.event.visible || (e.skyKnown && !e.sky.observable) || Reminded(e.event)) continue;
    remindedEvents.push_back(e.event);
    const std::string what = std::string(MoonName(e.event.moon)) + " " + MoonEventPhrase(e.event.kind);
    std::string body = what + " in " + MinutesText(e.event.jdUT, now) + ".";
    if (e.skyKnown) body += " Jupiter stands " + AltitudeText(e.sky.jupiterAltitude) + " high.";
    Notify(what + " at " + ClockText(e.event.jdUT), body);
  }
}

void Remind(const ObservedTransit& transit, double now) {
  const std::string at = ClockText(transit.ut);
  std::string body = "The Great Red Spot crosses Jupiter's central meridian at " + at;
  body += transit.ut > now ? ", in " + MinutesText(transit.ut, now) + "; " : "; ";
  Notify("Observable transit at " + at, body + SeenText(*transit.sky.seen).String() + ".");
}

}  // namespace

void CheckReminders() {
  const double now = RefreshMomentUt;
  // Minutes become days: 15 minutes is about 0.0104.
  const double lead = static_cast<double>(Settings.RemindMinutes) / 1440;
  if (Settings.RemindMoonEvents != 0) CheckMoonEventReminders(now, lead);
  if (Settings.RemindBeforeTransit == 0 || !ObservingNight.next) return;
  const ObservedTransit& next = *ObservingNight.next;
  if (next.ut == remindedUt) return;
  // Before its viewing window opens: not yet, or already under way.
  const double opens = next.sky.seen->fromUt;
  // A reminder is due only from opens - lead until just before opens. With opens 0.5 and lead
  // 0.0104, that runs from 0.4896.
  if (now < opens - lead || now >= opens) return;
  // Set before notifying, so a failed notification is not tried again.
  remindedUt = next.ut;
  Remind(next, now);
}

void ResetReminders() {
  remindedUt = 0;
  remindedEvents.clear();
  failureReported = false;
}
