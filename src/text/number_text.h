// Locale-independent number texts: whatever the user's locale says, numbers are
// written with a decimal point and read as plain ASCII decimals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads a decimal integer the way the settings file and the dialogs' number
// edits are read: leading white space skipped, one optional '+' or '-', then
// decimal digits up to the first other character; no digits gives 0. Only the
// first maxCharacters characters are looked at.
std::int32_t ReadDecimalNumber(std::string_view text, std::size_t maxCharacters = 9);

// printf's "%.<decimals>f" without the locale: correctly rounded fixed notation.
std::string FormatFixed(double value, int decimals);

// printf's "%d".
std::string FormatInteger(long long value);

// Writes "%.<decimals>f" into out (no terminator); returns the length, or 0
// when it does not fit. For callers that must not allocate.
std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals);
