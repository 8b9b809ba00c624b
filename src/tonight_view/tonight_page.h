// The Tonight view as text, for the terminal: the night's times, the
// timeline as a chart of characters (Jupiter's altitude, the sky, the
// observing window, the spot's transits, the moons' events, now and the
// cursor, the hours), the cursor's times, the eyepiece as the classic line of
// moon initials either side of the disk (the spot and the moons' shadows
// marked on it), the transits and the events as a table, and the keys.
//
// Lines of Windows-1252 text, none longer than `cols`, at most `rows` of
// them: what does not fit is left out, the events first.
#pragma once

#include <string>
#include <vector>

#include "tonight_view/tonight_scene.h"

std::vector<std::string> TonightPageLines(const TonightScene& scene, int cols, int rows);

// The chart's characters, as its legend tells them.
constexpr char kChartJupiter = '*';
constexpr char kChartTwilight = '.';
constexpr char kChartNight = ':';
constexpr char kChartObserving = '=';
constexpr char kChartTransit = 'T';
constexpr char kChartSeen = '-';
constexpr char kChartNow = '|';
constexpr char kChartCursor = '^';
// On the eyepiece line: the disk's edges, the spot, a moon's shadow.
constexpr char kLineDiskLeft = '(';
constexpr char kLineDiskRight = ')';
constexpr char kLineDisk = 'O';
constexpr char kLineSpot = 'R';
constexpr char kLineShadow = '\x95';  // a bullet
