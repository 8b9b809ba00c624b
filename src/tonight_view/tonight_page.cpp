/*
 * Builds the terminal page for a scene as lines of text. The page holds a heading and the night's
 * times. When the night has a span, a chart follows whose columns split the span evenly, showing
 * Jupiter's altitude bands, the sky's darkness, the observing windows, the spot's transits, the
 * moons' events, now and the cursor, and the local hours. Below it come the cursor's texts, the
 * eyepiece line, the moons' states, the transits, the events and the keys. TonightPageLines builds
 * the head and the tail first to count their rows, gives the altitude chart what is left after
 * room for a few events, lists events in the rows still free, then trims the page to rows lines of
 * at most cols characters.
 */
#include "tonight_view/tonight_page.h"

#include <algorithm>
#include <cmath>

#include "sky/night.h"
#include "text/number_text.h"
#include "tonight_view/tonight_layout.h"
#include "tonight_view/tonight_texts.h"

namespace {

// Row labels are right-aligned in this many characters plus a bar, so every chart row's marks
// begin at character kLabelWidth + 1; HourRow relies on the same offset to put the hours under
// their columns.
constexpr int kLabelWidth = 5;  // "  60°", "  sky", then '|'
constexpr char kDegreeSign = '\xB0';
// Bounds on the number of altitude rows; with 3 rows each band spans 30 degrees.
constexpr int kMostAltitudeRows = 5;
constexpr int kLeastAltitudeRows = 2;

// The time axis of the chart: `count` columns across the night's span.
struct Columns {
  double fromUt = 0;
  double days = 0;
  // Never below 1 as TonightPageLines builds it, and the chart is only drawn for a span of more
  // than zero days, so Of never divides by zero.
  int count = 0;

  // The instant at a column's centre; e.g. 8 columns over a 0.5-day span give column 0 the instant
  // fromUt + 0.5 * 0.5 / 8 = fromUt + 0.03125.
  double MiddleOf(int column) const { return fromUt + (column + 0.5) * days / count; }
  // The column holding an instant, clamped to 0..count-1, so an instant before or after the span
  // lands in the first or last column; Holds tells whether it lies in the span at all.
  int Of(double ut) const {
    return std::clamp(static_cast<int>(std::floor((ut - fromUt) / days * count)), 0, count - 1);
  }
  bool Holds(double ut) const { return ut >= fromUt && ut <= fromUt + days; }
};

// Keeps at most kLabelWidth characters, pads them on the left and appends the bar, so every label
// is exactly kLabelWidth + 1 wide; "sky" becomes two blanks, "sky" and '|'.
std::string Label(const std::string& text) {
  std::string label = text.substr(0, kLabelWidth);
  return std::string(static_cast<std::size_t>(kLabelWidth) - label.size(), ' ') + label + "|";
}

// Longer lines are cut to cols characters, a negative cols counting as zero; shorter lines pass
// unchanged.
std::string Cut(std::string line, int cols) {
  if (static_cast<int>(line.size()) > cols) line.resize(static_cast<std::size_t>(std::max(0, cols)));
  return line;
}

// Jupiter's altitude at an instant, from the samples (linear between them).
double JupiterAltitudeAt(const std::vector<AltitudeSample>& samples, double ut) {
  // Finds the first sample at or after ut; before the first sample or past the last, the altitude
  // is held at the nearest end rather than extrapolated.
  const auto after = std::lower_bound(samples.begin(), samples.end(), ut,
                                      [](const AltitudeSample& s, double t) { return s.ut < t; });
  if (after == samples.begin()) return after->jupiter;
  if (after == samples.end()) return samples.back().jupiter;
  const AltitudeSample& a = *(after - 1);
  const AltitudeSample& b = *after;
  // share is the fraction of the way from a to b; e.g. ut a quarter of the way between samples at
  // 10 and 30 degrees gives 15. Two samples at one instant give share 0 instead of a division by
  // zero.
  const double share = b.ut > a.ut ? (ut - a.ut) / (b.ut - a.ut) : 0;
  return a.jupiter + share * (b.jupiter - a.jupiter);
}

double SunAltitudeAt(const std::vector<AltitudeSample>& samples, double ut) {
  const auto after = std::lower_bound(samples.begin(), samples.end(), ut,
                                      [](const AltitudeSample& s, double t) { return s.ut < t; });
  // Unlike Jupiter's, the Sun's altitude is not interpolated: each instant takes the first sample
  // at or after it, or the last sample past the end.
  return after == samples.end() ? samples.back().sun : after->sun;
}

// Writes rows lines, the top row highest: row r covers 90*(rows-1-r)/rows up to 90*(rows-r)/rows
// degrees and is labelled with its lower bound, so 3 rows cover 60-90, 30-60 and 0-30. A column is
// marked in the row whose band holds its mid-column altitude; the top row also takes 90 itself,
// and an altitude below 0 marks no row. Without samples the altitude is taken as -90, so nothing
// is marked.
void AltitudeRows(const TonightScene& scene, const Columns& columns, int rows, std::vector<std::string>& out) {
  for (int row = 0; row < rows; ++row) {
    const double low = kChartTopAltitude * (rows - 1 - row) / rows;
    const double high = kChartTopAltitude * (rows - row) / rows;
    std::string line = Label(FormatInteger(std::lround(low)) + kDegreeSign);
    for (int c = 0; c < columns.count; ++c) {
      const double altitude = scene.altitudes.empty() ? -90 : JupiterAltitudeAt(scene.altitudes, columns.MiddleOf(c));
      line += altitude >= low && (altitude < high || row == 0) ? kChartJupiter : ' ';
    }
    out.push_back(line);
  }
}

std::string SkyRow(const TonightScene& scene, const Columns& columns) {
  std::string line = Label("sky");
  for (int c = 0; c < columns.count; ++c) {
    if (scene.altitudes.empty()) {
      line += ' ';
      continue;
    }
    const double sun = SunAltitudeAt(scene.altitudes, columns.MiddleOf(c));
    // Day, with the Sun above kSunsetAltitude, is a blank; above the night limit's MaxSunAltitude
    // it is twilight, and below that night.
    line += sun > kSunsetAltitude ? ' ' : sun > scene.night.limits.MaxSunAltitude ? kChartTwilight : kChartNight;
  }
  return line;
}

std::string ObservingRow(const TonightScene& scene, const Columns& columns) {
  std::string line = Label("look");
  std::string marks(static_cast<std::size_t>(columns.count), ' ');
  for (const TimeSpan& window : scene.night.sky.observingWindows) {
    // Marks every column from the window's start column to its end column inclusive; because Of
    // clamps, a window running past the span is marked up to the chart's edge.
    for (int c = columns.Of(window.fromUt); c <= columns.Of(window.untilUt); ++c) marks[c] = kChartObserving;
  }
  return line + marks;
}

std::string TransitRow(const TonightScene& scene, const Columns& columns) {
  std::string marks(static_cast<std::size_t>(columns.count), ' ');
  for (const TonightTransit& transit : scene.night.transits) {
    if (!transit.sky.seen) continue;
    for (int c = columns.Of(transit.sky.seen->fromUt); c <= columns.Of(transit.sky.seen->untilUt); ++c) {
      marks[c] = kChartSeen;
    }
  }
  // Transit marks are written after all the seen spans so they win in a shared column, and every
  // transit is marked, seen or not.
  for (const TonightTransit& transit : scene.night.transits) marks[columns.Of(transit.ut)] = kChartTransit;
  return Label("GRS") + marks;
}

std::string EventRow(const TonightScene& scene, const Columns& columns) {
  std::string marks(static_cast<std::size_t>(columns.count), ' ');
  for (const ObservedEvent& observed : scene.night.events) {
    const char initial = MoonName(observed.event.moon)[0];
    // A seeable event shows the moon's initial, any other the lower-case letter made by shifting
    // it from 'A' to 'a'; a second event in an occupied column turns it into '+'.
    const char mark = EventSeeable(observed) ? initial : static_cast<char>(initial - 'A' + 'a');
    char& cell = marks[columns.Of(observed.event.jdUT)];
    cell = cell == ' ' ? mark : '+';
  }
  return Label("moons") + marks;
}

std::string MarkRow(const TonightScene& scene, const Columns& columns) {
  std::string marks(static_cast<std::size_t>(columns.count), ' ');
  // Now is marked only inside the span, while the cursor is always marked, in an edge column when
  // outside; the cursor is written second and replaces now in a shared column.
  if (columns.Holds(scene.nowUt)) marks[columns.Of(scene.nowUt)] = kChartNow;
  marks[columns.Of(scene.cursorUt)] = kChartCursor;
  return Label("") + marks;
}

std::string HourRow(const TonightScene& scene, const Columns& columns) {
  // Long enough for the label, every column and two spare characters, so a two-digit hour at the
  // last column still fits.
  std::string line(static_cast<std::size_t>(kLabelWidth + 1 + columns.count + 2), ' ');
  const double columnsPerHour = columns.count / (columns.days * 24);
  int step = 1;
  // Takes the smallest step whose labels lie at least 4 columns apart, else 12; e.g. 60 columns
  // over 0.5 days give 5 columns an hour, so every hour is labelled, while 30 columns give 2.5 and
  // step 2.
  for (const int candidate : {1, 2, 3, 4, 6, 12}) {
    step = candidate;
    if (candidate * columnsPerHour >= 4) break;
  }
  for (const HourMark& mark : LocalHoursIn(scene.night.sky.span)) {
    // Only hours divisible by the step are written, each starting at its own column; a label that
    // would run past the line's end is dropped, and a later label overwrites any earlier one it
    // overlaps.
    if (mark.hour % step != 0) continue;
    const std::size_t at = static_cast<std::size_t>(kLabelWidth + 1 + columns.Of(mark.ut));
    const std::string text = FormatPadded(mark.hour, 2);
    if (at + text.size() <= line.size()) line.replace(at, text.size(), text);
  }
  return line;
}

// The classic line: the moons' initials either side of the disk, east and
// west at the ends as the orientation puts them.
std::string EyepieceLine(const TonightScene& scene, int cols) {
  // At least 9 wide. The night's largest east reach, at least 2 radii, is fitted into the
  // half-width less 3 characters, which makes the disk's half-width perRadius characters. E.g. 41
  // columns and a reach of 17.5 radii give perRadius (20.5 - 3) / 17.5 = 1, centre 20, edges at 19
  // and 21, disk at 20.
  const int width = std::max(9, cols);
  std::string line(static_cast<std::size_t>(width), ' ');
  const int centre = width / 2;
  const double reach = std::max({scene.moonReach.east, 2.0});
  const double perRadius = (width / 2.0 - 3) / reach;
  const auto columnOf = [&](const SkyOffset& offset) {
    return centre + static_cast<int>(std::lround(OrientOffset(offset, scene.orientation).right * perRadius));
  };
  const int halfDisk = std::max(1, static_cast<int>(std::lround(perRadius)));
  for (int c = centre - halfDisk + 1; c < centre + halfDisk; ++c) line[c] = kLineDisk;
  line[centre - halfDisk] = kLineDiskLeft;
  line[centre + halfDisk] = kLineDiskRight;
  const auto onDisk = [&](int c) { return c > centre - halfDisk && c < centre + halfDisk; };
  const EyepieceView& view = scene.view;
  // The spot and the shadows are clamped between the disk's edges, so one beyond the limb lands on
  // the nearest inner column; shadows are drawn after the spot and cover it in a shared column.
  if (view.spot.facing) {
    const int c = std::clamp(columnOf(view.spot.place), centre - halfDisk + 1, centre + halfDisk - 1);
    if (onDisk(c)) line[c] = kLineSpot;
  }
  for (const EyepieceMoon& moon : view.moons) {
    if (!moon.shadow) continue;
    const int c = std::clamp(columnOf(*moon.shadow), centre - halfDisk + 1, centre + halfDisk - 1);
    if (onDisk(c)) line[c] = kLineShadow;
  }
  std::vector<bool> taken(static_cast<std::size_t>(width), false);
  for (const EyepieceMoon& moon : view.moons) {
    if (moon.Hidden()) continue;
    // Visible moons keep off the two end columns, which hold the E and W letters, and are drawn
    // after the disk, so a moon in front of it replaces the disk's character.
    int c = std::clamp(columnOf(moon.place), 1, width - 2);
    // Moons in the same column stand side by side, away from the disk.
    const int away = c < centre ? -1 : 1;
    while (taken[c] && c + away > 0 && c + away < width - 1) c += away;
    taken[c] = true;
    line[c] = MoonName(moon.moon)[0];
  }
  // East is on the left when an eastward offset, oriented as in use, has a negative right
  // component; the ends then read E and W, otherwise W and E.
  const bool eastLeft = OrientOffset(SkyOffset{1, 0}, scene.orientation).right < 0;
  line.front() = eastLeft ? 'E' : 'W';
  line.back() = eastLeft ? 'W' : 'E';
  return line;
}

// Texts joined by two blanks, on as many lines of `cols` as they need.
void AppendJoined(const std::string& lead, const std::vector<std::string>& parts, int cols,
                  std::vector<std::string>& out) {
  // A part joins the current line after two blanks unless that would pass cols; then the line is
  // sent out and the part starts a new one, indented by the lead's width. A part longer than cols
  // still gets a line of its own and is cut later by TonightPageLines.
  std::string line = lead;
  for (const std::string& part : parts) {
    const std::string gap = line == lead ? "" : "  ";
    if (line != lead && static_cast<int>(line.size() + gap.size() + part.size()) > cols) {
      out.push_back(line);
      line = std::string(lead.size(), ' ');
      line += part;
      continue;
    }
    line += gap + part;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> TonightPageLines(const TonightScene& scene, int cols, int rows) {
  std::vector<std::string> head{NightHeading(scene)};
  // Empty time lines, as when there is no site, are left out of the head.
  for (std::string line : {SunTimesLine(scene), JupiterTimesLine(scene), ObservingWindowsLine(scene)}) {
    if (!line.empty()) head.push_back(line);
  }

  std::vector<std::string> tail;
  std::vector<std::string> cursor{"Cursor " + CursorTimeLine(scene), CentralMeridianText(scene.view),
                                  SpotText(scene.view), OrientationName(scene.orientation)};
  AppendJoined("", cursor, cols, tail);
  tail.push_back(EyepieceLine(scene, cols));
  std::vector<std::string> moons;
  for (const EyepieceMoon& moon : scene.view.moons) moons.push_back(MoonStateText(moon));
  AppendJoined("", moons, cols, tail);
  std::vector<std::string> transits;
  for (const TonightTransit& transit : scene.night.transits) transits.push_back(TransitText(transit));
  if (transits.empty()) transits.push_back("none tonight");
  AppendJoined("Transits: ", transits, cols, tail);
  const std::string keys = "Left/Right 10 min  Shift or PgUp/PgDn 1 hour  Home now  Esc close";

  // The chart takes what the events leave, between its least and most rows.
  const int fixed = static_cast<int>(head.size() + tail.size()) + 6 + 1 + 1;  // lanes, hours, events' title, keys
  const int wantedEvents = std::min(static_cast<int>(scene.night.events.size()), 4);
  const int altitudeRows = std::clamp(rows - fixed - wantedEvents, kLeastAltitudeRows, kMostAltitudeRows);

  std::vector<std::string> lines = head;
  // One column per character right of the label; a span of no length skips the whole chart.
  const Columns columns{scene.night.sky.span.fromUt, scene.night.sky.span.Days(),
                        std::max(1, cols - kLabelWidth - 1)};
  if (columns.days > 0) {
    AltitudeRows(scene, columns, altitudeRows, lines);
    lines.push_back(SkyRow(scene, columns));
    lines.push_back(ObservingRow(scene, columns));
    lines.push_back(TransitRow(scene, columns));
    lines.push_back(EventRow(scene, columns));
    lines.push_back(MarkRow(scene, columns));
    lines.push_back(HourRow(scene, columns));
  }
  lines.insert(lines.end(), tail.begin(), tail.end());

  // When events outnumber these rows, the last row says how many remain: 7 events in 3 rows show
  // two and "... and 5 more".
  const int eventRoom = rows - static_cast<int>(lines.size()) - 2;  // the events' title and the keys
  const int eventCount = static_cast<int>(scene.night.events.size());
  lines.push_back(eventCount == 0 ? "Events: none tonight" : "Events:");
  for (int i = 0; i < eventCount && i < eventRoom; ++i) {
    if (i == eventRoom - 1 && eventCount > eventRoom) {
      lines.push_back("  ... and " + FormatInteger(eventCount - i) + " more");
      break;
    }
    const ObservedEvent& observed = scene.night.events[static_cast<std::size_t>(i)];
    lines.push_back("  " + LocalTimeText(observed.event.jdUT) + "  " + EventLabel(observed.event) +
                    (EventSeeable(observed) ? "" : "  (not seen)"));
  }
  lines.push_back(keys);
  // If even the head and the tail overflow, lines go from the bottom, the keys first; then each
  // remaining line is cut to cols.
  if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(std::max(0, rows)));
  for (std::string& line : lines) line = Cut(std::move(line), cols);
  return lines;
}
