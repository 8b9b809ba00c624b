#include "text/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC's and Clang's 128-bit integer

constexpr int kMostQuickDecimals = 9;
constexpr std::uint64_t kPowersOfTen[20] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u, 10000000000u,
    100000000000u, 1000000000000u, 10000000000000u, 100000000000000u, 1000000000000000u,
    10000000000000000u, 100000000000000000u, 1000000000000000000u, 10000000000000000000u};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[count]) ++count;
  return count;
}

// The last `count` decimal digits of n (leading zeros included), written to
// end backwards, two at a time.
void WriteDigits(char* end, std::uint64_t n, int count) {
  for (; count >= 2; count -= 2, n /= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
  }
  if (count == 1) end[-1] = static_cast<char>('0' + n % 10);
}

// "%.<decimals>f" of a value below 2^52 in magnitude with at most nine decimals,
// worked out exactly in integers: the value is m * 2^-s, so value *
// 10^decimals is (m * 10^decimals) / 2^s, rounded to the nearest integer and
// a tie to the even one, as printf and to_chars round the exact binary value.
// Returns 0 when the value is not of that kind or the text does not fit.
std::size_t FormatFixedQuickly(char* out, std::size_t size, double value, int decimals) {
  if (decimals < 0 || decimals > kMostQuickDecimals) return 0;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // value = mantissa * 2^-shift; subnormals have no hidden bit.
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  if (shift < 1) return 0;  // 2^52 and above, infinities and NaNs
  Wide digits = 0;
  if (shift < 128) {
    const Wide scaled = static_cast<Wide>(mantissa) * kPowersOfTen[decimals];  // below 2^83
    digits = scaled >> shift;
    const Wide rest = scaled & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
  }  // else: below 2^-75, which rounds to zero at any of these decimals
  if (digits > ~std::uint64_t{0}) return 0;  // beyond 20 digits: rare enough for to_chars
  const auto n = static_cast<std::uint64_t>(digits);
  const std::uint64_t whole = n / kPowersOfTen[decimals];
  const std::uint64_t part = n - whole * kPowersOfTen[decimals];
  const int wholeDigits = DigitCount(whole);  // "0.05", not ".05"
  const std::size_t sign = negative ? 1 : 0;
  const std::size_t pointAt = sign + static_cast<std::size_t>(wholeDigits);
  const std::size_t length = pointAt + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
  if (length > size) return 0;
  if (negative) out[0] = '-';
  WriteDigits(out + pointAt, whole, wholeDigits);
  if (decimals > 0) {
    out[pointAt] = '.';
    WriteDigits(out + length, part, decimals);
  }
  return length;
}

}  // namespace

std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals) {
  if (std::isnan(value)) value = 0.0;  // never print "nan" into a user-visible text
  if (const std::size_t length = FormatFixedQuickly(out, size, value, decimals); length > 0) return length;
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
