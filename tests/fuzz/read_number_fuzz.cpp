// The number reading of the settings file and the dialogs' number fields:
// ReadDecimalNumber against the C library's reading of the same characters,
// with the limits the program uses (9 characters), the whole text, and a
// limit taken from the input.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "text/number_text.h"

namespace {

void Check(std::string_view text, std::size_t limit) {
  const std::int32_t actual = ReadDecimalNumber(text, limit);
  const std::int32_t expected = ReferenceNumber(text.substr(0, limit));
  FUZZ_CHECK(actual == expected, "\"%.*s\" limit %zu: %d, expected %d", static_cast<int>(text.size()),
             text.data(), limit, actual, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, 9);
  Check(text, text.size());
  Check(text, static_cast<std::size_t>(-1));
  if (size > 0) Check(text.substr(1), data[0] % 32);
  return 0;
}
