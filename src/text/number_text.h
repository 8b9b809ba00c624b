// Locale-independent number texts: whatever the user's locale says, numbers are
// written with a decimal point and read as plain ASCII decimals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a decimal integer the way the settings file and the dialogs' number
// edits are read: leading white space skipped, one optional '+' or '-', then
// decimal digits up to the first other character; no digits gives 0. Only the
// first maxCharacters characters are looked at.
std::int32_t ReadDecimalNumber(std::string_view text, std::size_t maxCharacters = 9);

// printf's "%.<decimals>f" without the locale: correctly rounded fixed notation.
std::string FormatFixed(double value, int decimals);

// A plain decimal number as people type it, with a point whatever the
// locale: blanks around it, one optional sign, digits with at most one point
// ("1.75", "-0.5", "+2", ".5"). Nothing else (no exponent, no comma, no
// second number); nothing when the text is not such a number.
std::optional<double> ParseDecimalText(std::string_view text);

// The shortest of "%.0f" .. "%.<maxDecimals>f" that keeps the value to
// maxDecimals decimals: 1.75 gives "1.75", 2 gives "2", -0.5 gives "-0.5".
std::string FormatDecimalShort(double value, int maxDecimals);

// printf's "%d".
std::string FormatInteger(long long value);

// printf's "%0<width>d" for a value of 0 or more: 7 with width 2 gives "07".
std::string FormatPadded(long long value, int width);

// Writes "%.<decimals>f" into out (no terminator); returns the length, or 0
// when it does not fit. For callers that must not allocate.
std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals);
