#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar, a reader that shares no
code with the writer under test, and prints as JSON what a calendar program
takes from it: the calendar's properties, and for each event its UID, start
and end (UTC, "YYYY-MM-DDTHH:MM:SSZ"), summary, description, location, place
and the alarms' offsets from the start (seconds).

    ical_read.py FILE

Exits 1 with one line on standard error when the file cannot be read as a
calendar, an event lacks what RFC 5545 requires of it, or a time is not in
UTC."""
import datetime
import json
import sys

import icalendar


def utc_text(value, name, uid):
    moment = value.dt
    if not isinstance(moment, datetime.datetime) or moment.utcoffset() != datetime.timedelta(0):
        raise ValueError(f"{uid}: {name} {moment!r} is not a time in UTC")
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def event_of(component):
    uid = str(component.get("UID", ""))
    for required in ("UID", "DTSTAMP", "DTSTART"):
        if required not in component:
            raise ValueError(f"event {uid!r} has no {required}")
    alarms = []
    for alarm in component.walk("VALARM"):
        if str(alarm.get("ACTION")) != "DISPLAY" or "DESCRIPTION" not in alarm:
            raise ValueError(f"{uid}: an alarm is no DISPLAY alarm with a DESCRIPTION")
        alarms.append(int(alarm.decoded("TRIGGER").total_seconds()))
    geo = component.get("GEO")
    return {
        "uid": uid,
        "stamp": utc_text(component["DTSTAMP"], "DTSTAMP", uid),
        "start": utc_text(component["DTSTART"], "DTSTART", uid),
        "end": utc_text(component["DTEND"], "DTEND", uid) if "DTEND" in component else None,
        "summary": str(component.get("SUMMARY", "")),
        "description": str(component.get("DESCRIPTION", "")),
        "location": str(component.get("LOCATION", "")),
        "geo": [geo.latitude, geo.longitude] if geo is not None else None,
        "transparent": str(component.get("TRANSP", "")) == "TRANSPARENT",
        "alarms": alarms,
    }


def main():
    try:
        with open(sys.argv[1], "rb") as file:
            calendar = icalendar.Calendar.from_ical(file.read())
        if calendar.name != "VCALENDAR":
            raise ValueError(f"the file holds a {calendar.name}, not a VCALENDAR")
        result = {
            "version": str(calendar.get("VERSION", "")),
            "prodid": str(calendar.get("PRODID", "")),
            "events": [event_of(c) for c in calendar.walk("VEVENT")],
        }
    except Exception as problem:  # any failure to read is the test's finding
        print(f"ical_read.py: {problem}", file=sys.stderr)
        return 1
    json.dump(result, sys.stdout, ensure_ascii=False, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
