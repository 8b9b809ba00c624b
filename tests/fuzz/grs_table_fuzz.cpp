// Tables of measured longitudes: whatever the text, the fit never crashes,
// every line it calls bad is a line of the text (the first 20 of them are
// kept, the rest counted), and what it fits is a
// whole longitude 0..359 with a drift within the spot's limits, dated at the
// latest measurement it read.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "ephemeris/grs_longitude.h"
#include "ephemeris/grs_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const GrsTableFit fit = FitGrsTable(text);
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lineEnds;
  }
  FUZZ_CHECK(fit.problems.size() <= kGrsTableProblemsKept, "%zu bad lines kept", fit.problems.size());
  FUZZ_CHECK(fit.moreProblems == 0 || fit.problems.size() == kGrsTableProblemsKept, "%lld more bad lines",
             fit.moreProblems);
  int previous = 0;
  for (const GrsTableProblem& problem : fit.problems) {
    FUZZ_CHECK(problem.line > previous && static_cast<std::size_t>(problem.line) <= lineEnds + 1,
               "bad line %d of %zu", problem.line, lineEnds + 1);
    FUZZ_CHECK(!problem.message.empty(), "a problem without words");
    previous = problem.line;
  }
  if (!fit.fitted) return 0;
  FUZZ_CHECK(fit.problems.empty(), "fitted despite bad lines");
  FUZZ_CHECK(fit.longitude >= 0 && fit.longitude < 360, "longitude %d", fit.longitude);
  FUZZ_CHECK(std::fabs(fit.driftPerMonth) <= kMaxGrsDriftPerMonth, "drift %g", fit.driftPerMonth);
  FUZZ_CHECK(fit.measurementsUsed >= 2, "fitted %d measurements", fit.measurementsUsed);
  bool latestRead = false;
  for (const GrsMeasurementRow& row : fit.rows) {
    FUZZ_CHECK(DayNumber(row.date) <= DayNumber(fit.latest), "a measurement after the latest");
    latestRead |= row.date == fit.latest;
  }
  FUZZ_CHECK(latestRead, "the latest date is no measurement's");
  return 0;
}
