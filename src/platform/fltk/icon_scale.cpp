/*
 * Turns either a scale the settings ask for or the screen density found in the X resource text
 * into the scale the icon is drawn at. XftDpiOf reads the density out of the resource lines, and
 * ChooseIconScale maps that result, or the asked scale, onto 1 to kMaxIconScale.
 */
#include "platform/fltk/icon_scale.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> XftDpiOf(std::string_view resources) {
  std::optional<double> found;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    // A last line without "\n" empties the view, which ends the loop; otherwise the line and its
    // "\n" are dropped.
    resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    // The last entry of the name wins, as in a resource file.
    const std::optional<double> dpi = ParseDecimalText(Trimmed(line.substr(colon + 1)));
    // A later Xft.dpi line that is not a positive number clears an earlier good one, so the result
    // is none.
    found = dpi && *dpi > 0 ? dpi : std::nullopt;
  }
  return found;
}

int ChooseIconScale(int asked, std::optional<double> dotsPerInch) {
  if (asked >= 1) return std::min(asked, kMaxIconScale);
  if (!dotsPerInch) return 1;
  // One step per 96 dots per inch, rounded down. For example, 200 gives floor(2.08) = 2, 72 gives
  // 0 which the clamp raises to 1, and 500 gives 5 which the clamp holds to 4.
  const double steps = std::floor(*dotsPerInch / kDotsPerInchPerScale);
  return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxIconScale)));
}
