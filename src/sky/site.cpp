/*
 * Reads and writes the site texts. A site is trimmed, split at its one comma, and each side is
 * checked as a plain decimal before from_chars parses it and its range is tested. Failures return
 * one-line messages that quote the user's text through Echo. Writing uses FormatFixed, trimmed of
 * trailing zeros, or two decimals with a hemisphere letter.
 */
#include "sky/site.h"

#include <charconv>
#include <cmath>

#include "text/number_text.h"

namespace {

constexpr std::string_view kSiteForm =
    "write it as latitude,longitude in decimal degrees with a point for decimals, "
    "e.g. 40.71,-74.01";
constexpr std::size_t kLongestEcho = 24;  // characters of the user's text quoted in a message

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The user's text as a message quotes it: control characters as '?', a long
// text cut with "...", so that the message stays one short line.
std::string Echo(std::string_view text) {
  std::string echo;
  for (char c : text.substr(0, kLongestEcho)) {
    // The cast makes bytes above 0x7F count as printable, so the degree sign 0xB0 is kept; only
    // bytes below 0x20 become '?'.
    echo += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  if (text.size() > kLongestEcho) echo += "...";
  return echo;
}

// Optional sign, digits, optional point and digits, at least one digit.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  // A digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" alone
  // fail.
  for (; i < text.size() && IsDigit(text[i]); ++i) digits = true;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) digits = true;
  }
  return digits && i == text.size();
}

DegreesReading Failure(std::string error) { return {false, 0, std::move(error)}; }

// One coordinate: `what` is "latitude" or "longitude", `limit` 90 or 180.
DegreesReading ReadDegrees(std::string_view text, std::string_view what, double limit) {
  const std::string_view number = Trimmed(text);
  const std::string name(what);
  if (number.empty()) return Failure("The " + name + " is missing.");
  if (!IsPlainDecimal(number)) {
    return Failure("The " + name + " \"" + Echo(number) +
                   "\" is not a decimal number of degrees (decimals with a point, e.g. 40.71).");
  }
  // from_chars takes a leading minus but not a plus, so the plus is dropped.
  const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
  double degrees = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), degrees,
                                      std::chars_format::fixed);
  const std::string range = FormatInteger(static_cast<long long>(limit));
  // A value exactly at the limit passes; 90.5 as a latitude fails. A digit string too large for a
  // double sets result.ec and fails here as well.
  if (result.ec != std::errc() || std::fabs(degrees) > limit) {
    return Failure("The " + name + " " + Echo(number) + " is out of range: it must lie between -" +
                   range + " and " + range + " degrees.");
  }
  return {true, degrees + 0.0, {}};  // + 0.0 turns -0 into 0
}

// "40.71°N": the size with two decimals and the hemisphere's letter; a value
// that rounds to zero takes the positive letter.
std::string DescribeCoordinate(double degrees, char positive, char negative) {
  const std::string size = FormatFixed(std::fabs(degrees), 2);
  // The sign is judged after rounding: -0.004 gives "0.00" and so takes the positive letter.
  const bool isNegative = degrees < 0 && size != "0.00";
  return size + '\xB0' + (isNegative ? negative : positive);
}

}  // namespace

DegreesReading ReadLatitudeText(std::string_view text) { return ReadDegrees(text, "latitude", 90); }

DegreesReading ReadLongitudeText(std::string_view text) {
  return ReadDegrees(text, "longitude", 180);
}

SiteReading ReadSiteText(std::string_view text) {
  const std::string_view site = Trimmed(text);
  if (site.empty()) return {false, {}, "No site given: " + std::string(kSiteForm) + "."};
  const std::size_t comma = site.find(',');
  // Exactly one comma is required: "1,2,3" is rejected as a whole before either number is read.
  if (comma == std::string_view::npos || site.find(',', comma + 1) != std::string_view::npos) {
    return {false, {}, "\"" + Echo(site) + "\" is not a site: " + std::string(kSiteForm) + "."};
  }
  const DegreesReading latitude = ReadLatitudeText(site.substr(0, comma));
  // The latitude's error is reported first, and the longitude is then not read.
  if (!latitude.ok) return {false, {}, latitude.error};
  const DegreesReading longitude = ReadLongitudeText(site.substr(comma + 1));
  if (!longitude.ok) return {false, {}, longitude.error};
  return {true, {latitude.degrees, longitude.degrees}, {}};
}

std::string FormatDegreesText(double degrees) {
  std::string text = FormatFixed(degrees, 4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string FormatSiteText(const Site& site) {
  return FormatDegreesText(site.latitude) + "," + FormatDegreesText(site.longitude);
}

std::string DescribeSite(const Site& site) {
  return DescribeCoordinate(site.latitude, 'N', 'S') + " " +
         DescribeCoordinate(site.longitude, 'E', 'W');
}
