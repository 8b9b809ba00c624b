/*
 * Reads a table of measured Great Red Spot longitudes and fits a straight line to its recent part,
 * giving values for the three settings that follow the spot. FitGrsTable splits the text at each
 * line ending and passes every line to GrsTableReader::AddLine. AddLine parses the line with
 * ReadLine and keeps either the row or a numbered problem. Finish then sorts the rows by date,
 * unwraps longitudes across 360, keeps the two years before the latest date and fits them by least
 * squares. It rounds the longitude to whole degrees and the drift to hundredths. Finish also
 * clears the reader, so the same reader can then read another table.
 */
#include "ephemeris/grs_table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "ephemeris/grs_longitude.h"
#include "text/number_text.h"

namespace {

constexpr const char* kExpected =
    "expected \"YYYY MM DD longitude\" or \"YYYY-MM-DD longitude\" (System II degrees)";
constexpr double kLargestLongitude = 1e6;  // an unwrapped series never comes near

// Splits on spaces and tabs only. A run of blanks gives no empty word, so "2026 06 01\t91" yields
// four words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Accepts digits only, with no sign. maxDigits is at most 4 here, so the int cannot overflow.
std::optional<int> WholeNumber(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One line: a measurement, nothing (blank or comment), or a problem.
std::optional<GrsMeasurementRow> ReadLine(std::string_view line, std::string& problem) {
  // The comment is cut before the split, so "2026-06-01 91#note" still reads 91.
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return std::nullopt;
  // "YYYY-MM-DD" is one word; "YYYY MM DD" three.
  const bool iso = words[0].find('-') != std::string_view::npos;
  const std::size_t longitudeWord = iso ? 1 : 3;
  // For example, "2026 06" has only two words, and ISO "2026-06-01" alone has one; both are
  // problems.
  if (words.size() <= longitudeWord) {
    problem = kExpected;
    return std::nullopt;
  }
  std::optional<CalendarDate> date;
  if (iso) {
    date = ParseCalendarDate(words[0]);
  } else {
    // The year must have exactly four digits. Month and day may have one or two, so "6" and "06"
    // both work. DaysInMonth rejects a date like 2026 02 30.
    const std::optional<int> year = words[0].size() == 4 ? WholeNumber(words[0], 4) : std::nullopt;
    const std::optional<int> month = WholeNumber(words[1], 2);
    const std::optional<int> day = WholeNumber(words[2], 2);
    if (year && month && day && *year >= 1 && *month >= 1 && *month <= 12 && *day >= 1 &&
        *day <= DaysInMonth(*year, *month)) {
      date = CalendarDate{*year, *month, *day};
    }
  }
  if (!date) {
    problem = "no such date; " + std::string(kExpected);
    return std::nullopt;
  }
  const std::optional<double> longitude = ParseDecimalText(words[longitudeWord]);
  if (!longitude || std::fabs(*longitude) > kLargestLongitude) {
    problem = "the longitude is not a number of degrees; " + std::string(kExpected);
    return std::nullopt;
  }
  return GrsMeasurementRow{*date, *longitude};
}

// Least squares over (day, longitude) pairs: the line's value at `at` and its slope per day.
void FitLine(const std::vector<std::pair<double, double>>& points, double at, double& value, double& slope) {
  double meanX = 0, meanY = 0;
  for (const auto& [x, y] : points) {
    meanX += x;
    meanY += y;
  }
  meanX /= static_cast<double>(points.size());
  meanY /= static_cast<double>(points.size());
  double sxx = 0, sxy = 0;
  for (const auto& [x, y] : points) {
    sxx += (x - meanX) * (x - meanX);
    sxy += (x - meanX) * (y - meanY);
  }
  slope = sxy / sxx;
  value = meanY + slope * (at - meanX);
}

}  // namespace

// number_ counts every line, including blank and cut ones, so problem numbers match the file's
// lines. A cut line's text is not parsed.
void GrsTableReader::AddLine(std::string_view line, bool cut) {
  ++number_;
  std::string problem;
  if (cut) {
    problem = "the line is longer than " + std::to_string(kGrsTableLongestLine) + " characters; " + kExpected;
  } else if (const std::optional<GrsMeasurementRow> row = ReadLine(line, problem)) {
    fit_.rows.push_back(*row);
  }
  if (problem.empty()) return;
  // Problems past the cap are only counted, which keeps memory bounded for a file of junk.
  if (fit_.problems.size() < kGrsTableProblemsKept) {
    fit_.problems.push_back({number_, std::move(problem)});
  } else {
    ++fit_.moreProblems;
  }
}

GrsTableFit FitGrsTable(std::string_view text) {
  GrsTableReader reader;
  for (;;) {
    // When no ending is found, `end` is npos and substr takes the rest of the text. An empty text
    // is read as one blank line.
    const std::size_t end = text.find_first_of("\r\n");
    reader.AddLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // "\r\n" ends one line, as do "\n" and "\r" alone.
    text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    // A final line ending adds no trailing empty line.
    if (text.empty()) break;
  }
  return reader.Finish();
}

// Moving fit_ out and resetting it and number_ makes the reader ready for another table.
GrsTableFit GrsTableReader::Finish() {
  GrsTableFit fit = std::move(fit_);
  fit_ = GrsTableFit{};
  number_ = 0;
  // With any bad line nothing is fitted, and `failure` stays empty.
  if (!fit.problems.empty()) return fit;

  // The rows are copied, so fit.rows keeps file order while this copy is sorted and unwrapped.
  std::vector<GrsMeasurementRow> rows = fit.rows;
  // A stable sort keeps rows with the same date in file order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return DayNumber(a.date) < DayNumber(b.date); });
  if (rows.size() < 2) {
    fit.failure = "the table needs at least two measurements";
    return fit;
  }
  // Unwrapped between neighbours: the spot never moves half a turn between two measurements.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double step = rows[i].longitude - rows[i - 1].longitude;
    rows[i].longitude -= 360.0 * std::round(step / 360.0);
  }
  const double latest = static_cast<double>(DayNumber(rows.back().date));
  std::vector<std::pair<double, double>> points;
  for (const GrsMeasurementRow& row : rows) {
    const auto day = static_cast<double>(DayNumber(row.date));
    // The latest row is always kept, so `points` is never empty. A row exactly 730 days before the
    // latest is kept, since 730 ≤ 730.5.
    if (latest - day > kGrsFitWindowDays) continue;
    if (points.empty()) fit.firstUsed = row.date;
    points.emplace_back(day, row.longitude);
  }
  fit.latest = rows.back().date;
  fit.measurementsUsed = static_cast<int>(points.size());
  // The points are in date order, so equal first and last days mean every point is on one day.
  if (points.front().first == points.back().first) {
    fit.failure = "the table needs measurements on at least two different days within two years of "
                  "the latest one";
    return fit;
  }
  double value = 0, slope = 0;
  FitLine(points, latest, value, slope);
  // The slope per day is scaled by 30.4375 and rounded to hundredths. For example, 0.0575 a day
  // gives 1.75 a month.
  const double drift = std::round(slope * kDaysPerMonth * 100) / 100;
  // Written negated so that a NaN drift also fails.
  if (!(std::fabs(drift) <= kMaxGrsDriftPerMonth)) {
    fit.failure = "the measurements drift by " + FormatDecimalShort(drift, 2) +
                  " degrees a month, more than the spot ever does (10); check the table";
    return fit;
  }
  // The fit at the latest day, reduced and rounded. For example, 359.7 rounds to 360 and becomes
  // 0.
  double whole = std::round(ReduceLongitude(value));
  if (whole >= 360) whole -= 360;
  fit.longitude = static_cast<int>(whole);
  fit.driftPerMonth = drift == 0 ? 0.0 : drift;  // never -0
  fit.fitted = true;
  return fit;
}
