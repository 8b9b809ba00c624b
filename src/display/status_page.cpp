#include "display/status_page.h"

#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"

StatusLines StatusPageLines() {
  StatusLines page;
  for (const std::string_view line : {ClockLine.View(), MeridianLine.View(), TransitLine.View(), MoonText.View()}) {
    page.lines[page.count++] = line;
  }
  for (const std::string_view line :
       {GrsLine.View(), GrsAgeLine.View(), SiteLine.View(), SkyLine.View(), NextObservableLine.View(),
        NextEventLine.View(), EventsNowLine.View()}) {
    if (!line.empty() && page.count < page.lines.size()) page.lines[page.count++] = line;
  }
  return page;
}
