#include "display/status_page.h"

#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"

namespace {

std::string_view WithoutBlanksAtTheEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view WithoutBlanksAtTheStart(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// Adds an added line to the page, continued over as many rows as it needs
// (as long as the page has rows left).
void AddBrokenLine(StatusLines& page, std::string_view text) {
  bool continued = false;
  while (!text.empty() && page.count < page.lines.size()) {
    const std::size_t indent = continued ? kContinuationIndentChars : 0;
    const std::size_t length =
        StatusRowLength(text, kStatusLineChars - indent, kStatusTextWidth - (continued ? kContinuationIndent : 0));
    page.lines[page.count] = WithoutBlanksAtTheEnd(text.substr(0, length));
    page.continued[page.count] = continued;
    ++page.count;
    text = WithoutBlanksAtTheStart(text.substr(length));
    continued = true;
  }
}

}  // namespace

std::size_t StatusRowLength(std::string_view text, std::size_t chars, int width) {
  std::size_t fits = 0;  // bytes that fit the row
  int used = 0;
  while (fits < text.size() && fits < chars) {
    used += SystemGlyphAdvance(static_cast<unsigned char>(text[fits]));
    if (used > width) break;
    ++fits;
  }
  if (fits == text.size()) return fits;
  // Broken at the last blank that fits (or right after the row's last word).
  for (std::size_t at = fits; at > 0; --at) {
    if (text[at] == ' ') return at;
  }
  return fits > 0 ? fits : 1;  // one word wider than the row
}

StatusLines StatusPageLines() {
  StatusLines page;
  for (const std::string_view line : {ClockLine.View(), MeridianLine.View(), TransitLine.View(), MoonText.View()}) {
    page.lines[page.count++] = line;
  }
  for (const std::string_view line :
       {GrsLine.View(), GrsAgeLine.View(), SiteLine.View(), SkyLine.View(), NextObservableLine.View(),
        NextEventLine.View(), EventsNowLine.View()}) {
    AddBrokenLine(page, line);
  }
  return page;
}
