// The iCalendar file through libical (Debian libical-dev), which escapes the
// texts, folds the lines and spells the times as the format wants.
#include "cli/cli_calendar_file.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>

#include "quorvale_version.h"

namespace {

// Seconds since 1970 become a libical date-time in the UTC zone, so that every time in the file is
// written in UTC.
icaltimetype UtcTime(std::int64_t seconds) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, icaltimezone_get_utc_timezone());
}

// Called only for entries that hold alarmMinutes, since the value is dereferenced without a check.
icalcomponent* AlarmOf(const CalendarEntry& entry) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger{};
  // A null time with a duration makes the trigger relative to the event's start. The negative
  // seconds place it before the start: 15 minutes gives -900.
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_from_int(-*entry.alarmMinutes * 60);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(entry.summary.c_str()));
  return alarm;
}

icalcomponent* EventOf(const CalendarEntry& entry, std::int64_t stamp) {
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(entry.uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(UtcTime(stamp)));
  icalcomponent_add_property(event, icalproperty_new_dtstart(UtcTime(entry.start)));
  icalcomponent_add_property(event, icalproperty_new_dtend(UtcTime(entry.end)));
  icalcomponent_add_property(event, icalproperty_new_summary(entry.summary.c_str()));
  icalcomponent_add_property(event, icalproperty_new_description(entry.description.c_str()));
  if (!entry.location.empty()) {
    icalcomponent_add_property(event, icalproperty_new_location(entry.location.c_str()));
  }
  // GEO needs both coordinates, so an entry with only one of them gets none.
  if (entry.latitude && entry.longitude) {
    icalgeotype geo{};
    geo.lat = *entry.latitude;
    geo.lon = *entry.longitude;
    icalcomponent_add_property(event, icalproperty_new_geo(geo));
  }
  // A sky event takes no time from the user's day.
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  if (entry.alarmMinutes) icalcomponent_add_component(event, AlarmOf(entry));
  return event;
}

}  // namespace

// Each component added to the calendar belongs to it, so freeing the calendar also frees every
// event and alarm built by EventOf.
std::string FormatICalendar(const std::vector<CalendarEntry>& entries, std::int64_t stamp) {
  icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
  // The PRODID carries the program's version text.
  const std::string productId = std::string("-//Quorvale//quorvale-cli ") + kQuorvaleVersionText + "//EN";
  icalcomponent_add_property(calendar, icalproperty_new_prodid(productId.c_str()));
  icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar, icalproperty_new_method(ICAL_METHOD_PUBLISH));
  for (const CalendarEntry& entry : entries) icalcomponent_add_component(calendar, EventOf(entry, stamp));
  // The _r form hands back a string that the caller owns, which is why it is released with free. A
  // null result gives an empty text.
  char* text = icalcomponent_as_ical_string_r(calendar);
  std::string result = text != nullptr ? text : "";
  std::free(text);
  icalcomponent_free(calendar);
  return result;
}
