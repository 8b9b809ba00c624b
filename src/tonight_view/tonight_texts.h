// The words of the Tonight view, shared by its picture and its terminal page:
// clock times, the events' labels, the cursor's line. Windows-1252, as every
// text of the program (the degree sign 0xB0, the en dash 0x96).
#pragma once

#include <string>
#include <vector>

#include "moons/moon_events.h"
#include "sky/time_span.h"
#include "tonight/eyepiece.h"
#include "tonight/view_orientation.h"
#include "tonight_view/tonight_scene.h"

// "22:41": the local clock time of an instant (Julian day UT), in the zone
// the settings give; "03:41": the same instant in UT.
std::string LocalTimeText(double ut);
std::string UtTimeText(double ut);
// The local hour of an instant, 0..23.
int LocalHourOf(double ut);

// The whole local hours inside a span, in time order: each instant and its
// hour 0..23 on the clock (a change of the clock for daylight saving gives
// the hours as the clock shows them).
struct HourMark {
  double ut = 0;
  int hour = 0;
};
std::vector<HourMark> LocalHoursIn(const TimeSpan& span);

// "22:41\x9622:50".
std::string SpanText(const TimeSpan& span);

// "Io shadow begins", "Ganymede occultation ends".
std::string EventLabel(const MoonEvent& event);

// Whether an event can be seen: the moon itself in view, and, with a site,
// the sky good enough at its instant. Unseeable events are drawn faint.
bool EventSeeable(const ObservedEvent& event);

// "Tonight at Home (40.71°N 74.01°W), Sun 2026-12-13"; without a site the
// note that says why the sky is unknown stands after the date.
std::string NightHeading(const TonightScene& scene);

// "Sunset 16:31  dusk 17:02  dawn 06:47  sunrise 07:17"; "Jupiter rises
// 19:14, highest 02:38 (65°), sets 10:03"; "Observing 19:58\x9606:47,
// 07:10\x9607:12" or "No observing window tonight". Empty without a site.
std::string SunTimesLine(const TonightScene& scene);
std::string JupiterTimesLine(const TonightScene& scene);
std::string ObservingWindowsLine(const TonightScene& scene);

// "23:10 local, 04:10 UT"; "CM II 123.4°"; "GRS 35° east of the CM" or "GRS
// on the far side".
std::string CursorTimeLine(const TonightScene& scene);
std::string CentralMeridianText(const EyepieceView& view);
std::string SpotText(const EyepieceView& view);

// "Io 5.9 W" (the side on the sky: E or W), "Io behind Jupiter", "Io in
// Jupiter's shadow", "Io in transit 0.4 E".
std::string MoonStateText(const EyepieceMoon& moon);

// "North up", "South up", "Mirrored".
std::string OrientationName(ViewOrientation orientation);

// "22:00 (seen 22:41\x9622:50)" or "08:00 (not seen)".
std::string TransitText(const TonightTransit& transit);
