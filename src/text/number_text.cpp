#include "text/number_text.h"

#include <charconv>
#include <cmath>

std::int32_t ReadDecimalNumber(std::string_view text, std::size_t maxCharacters) {
  if (text.size() > maxCharacters) text = text.substr(0, maxCharacters);
  std::size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulated wide and clamped, so that a longer limit can never overflow.
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = static_cast<std::int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals) {
  if (std::isnan(value)) value = 0.0;  // never print "nan" into a user-visible text
  const auto result = std::to_chars(out, out + size, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return 0;
  return static_cast<std::size_t>(result.ptr - out);
}

std::string FormatFixed(double value, int decimals) {
  char buffer[400];  // the largest double in fixed notation has 309 integer digits
  return std::string(buffer, FormatFixedInto(buffer, sizeof buffer, value, decimals));
}

std::optional<double> ParseDecimalText(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0, points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1 || digits > 30) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string FormatDecimalShort(double value, int maxDecimals) {
  std::string text = FormatFixed(value, maxDecimals);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string FormatInteger(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatPadded(long long value, int width) {
  std::string digits = FormatInteger(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}
