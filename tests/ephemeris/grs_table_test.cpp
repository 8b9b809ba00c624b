// Fitting a table of measured longitudes: what lines it reads, which
// measurements it fits, and the three settings it gives.
#include "ephemeris/grs_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// FitGrsTable, and GrsTableReader fed one line at a time, read dated longitudes in YYYY MM DD or
// YYYY-MM-DD form, skipping blank lines, # comments and words after the longitude. Each bad line
// becomes a problem carrying its line number and the expected form, and any problem leaves the
// table unfitted. Otherwise only measurements within two years of the latest are fitted,
// longitudes are unwrapped across 360, and the result gives the latest date, the longitude on it
// in whole degrees and the drift per month, or a failure text when too little remains.
TEST(GrsTableTest, FitsTheDriftOfTheLastTwoYears) {
  // A spot at 60 on 2024-06-01 drifting exactly 1.5 degrees a month, with an
  // older measurement far off the line that lies outside the two years.
  std::string table = "# JUPOS-style table\n1990 01 01 0.0  an old apparition\n\n";
  const double month = 365.25 / 12;
  for (int m = 0; m <= 24; m += 3) {
    // m months are rounded to whole days: 3 months is 91.31 days, so 91, and 24 months is 730.5,
    // so 731.
    const CalendarDate date = AddDays({2024, 6, 1}, static_cast<long long>(m * month + 0.5));
    // Longitudes come from the rounded day count, so every point lies on the 1.5-degree-a-month
    // line.
    const double days = static_cast<double>(DayNumber(date) - DayNumber({2024, 6, 1}));
    table += std::to_string(date.year) + " " + std::to_string(date.month) + " " + std::to_string(date.day) +
             " " + std::to_string(60 + 1.5 * days / month) + "  # Fitted\n";
  }
  const GrsTableFit fit = FitGrsTable(table);
  ASSERT_TRUE(fit.problems.empty());
  ASSERT_TRUE(fit.fitted) << fit.failure;
  // The last one lies 731 days after the first, which is just outside the two years.
  EXPECT_EQ(fit.latest, AddDays({2024, 6, 1}, 731));
  // Two years back from day 731 excludes day 0 and the 1990 row, leaving the eight rows from day
  // 91 on.
  EXPECT_EQ(fit.measurementsUsed, 8);
  EXPECT_EQ(fit.firstUsed, AddDays({2024, 6, 1}, 91));
  EXPECT_EQ(fit.longitude, 96);  // 60 + 1.5 * 24.02 months
  EXPECT_EQ(fit.driftPerMonth, 1.5);
}

TEST(GrsTableTest, AWrappedSeriesIsUnwrappedAndThePointIsTheLatestDay) {
  const GrsTableFit fit = FitGrsTable(
      "2025 01 01 350\r\n2025 03 02 354\r\n2025 05 01 358\r\n2025 06 30 2\r\n2025 08 29 6\r\n");
  ASSERT_TRUE(fit.fitted) << fit.failure;
  EXPECT_EQ(fit.latest, (CalendarDate{2025, 8, 29}));
  EXPECT_EQ(fit.longitude, 6);
  EXPECT_NEAR(fit.driftPerMonth, 2.03, 0.01);  // 4 degrees every 60 days
}

TEST(GrsTableTest, EveryBadLineIsReportedWithItsNumberAndNothingIsFitted) {
  const GrsTableFit fit = FitGrsTable(
      "2025 01 01 20\n"
      "2025 13 01 21\n"       // no 13th month
      "2025 02 29 22\n"       // no 29 February in 2025
      "2025-3-1 23\n"         // an ISO date without its zeros
      "2025 04 01 east\n"     // not a number
      "2025 05 01\n"          // no longitude
      "25 06 01 24\n"         // a two-digit year
      "2025 07 01 1e3\n"      // an exponent
      "2025 08 01 24.5 good\n");
  ASSERT_EQ(fit.problems.size(), 7u);
  const int lines[] = {2, 3, 4, 5, 6, 7, 8};
  for (std::size_t i = 0; i < fit.problems.size(); ++i) {
    EXPECT_EQ(fit.problems[i].line, lines[i]) << fit.problems[i].message;
    EXPECT_NE(fit.problems[i].message.find("YYYY MM DD longitude"), std::string::npos);
  }
  EXPECT_FALSE(fit.fitted);
  // The two good rows are kept in rows even though nothing is fitted.
  EXPECT_EQ(fit.rows.size(), 2u);
}

TEST(GrsTableTest, TakesIsoDatesBesideTheDatesInThreeWords) {
  const char* const table =
      "2026-06-01 91.0\n"
      "2026 07 01 92.75  # the old form, among the new\n"
      "2026-08-01\t94.5 JUPOS\n"
      "2026-09-01 96.25\n";
  const GrsTableFit fit = FitGrsTable(table);
  // The message is streamed only when the assertion fails, so front() is reached only when
  // problems is not empty.
  ASSERT_TRUE(fit.problems.empty()) << fit.problems.front().message;
  ASSERT_TRUE(fit.fitted) << fit.failure;
  ASSERT_EQ(fit.rows.size(), 4u);
  EXPECT_EQ(fit.rows[2].date, (CalendarDate{2026, 8, 1}));
  EXPECT_EQ(fit.rows[2].longitude, 94.5);
  EXPECT_EQ(fit.latest, (CalendarDate{2026, 9, 1}));
  // 91 to 96.25 over the 92 days from June 1 to September 1 is 5.25 * 30.4375 / 92, about 1.74 a
  // month.
  EXPECT_NEAR(fit.driftPerMonth, 1.74, 0.02);
  // An impossible date, a month without its zero, a missing longitude, slashes and a leading minus
  // are each refused with the ISO form named.
  for (const char* bad : {"2026-02-30 91", "2026-6-01 91", "2026-06-01", "2026/06/01 91", "-5 91 2 3"}) {
    const GrsTableFit refused = FitGrsTable(bad);
    ASSERT_EQ(refused.problems.size(), 1u) << bad;
    EXPECT_NE(refused.problems[0].message.find("YYYY-MM-DD longitude"), std::string::npos) << bad;
  }
}

TEST(GrsTableTest, KeepsTheFirstTwentyBadLinesAndCountsTheRest) {
  struct Case {
    const char* name;
    int badLines;
    std::size_t kept;
    long long more;
  } const cases[] = {
      {"a few", 3, 3, 0},
      {"twenty", 20, 20, 0},
      {"twenty-one", 21, 20, 1},
      {"a file of junk", 200000, 20, 200000 - 20},
  };
  for (const Case& c : cases) {
    GrsTableReader reader;
    reader.AddLine("2026 06 01 91");
    for (int i = 0; i < c.badLines; ++i) reader.AddLine(i % 2 == 0 ? "junk" : "2026 13 01 91");
    const GrsTableFit fit = reader.Finish();
    EXPECT_EQ(fit.problems.size(), c.kept) << c.name;
    EXPECT_EQ(fit.moreProblems, c.more) << c.name;
    EXPECT_EQ(fit.problems.back().line, static_cast<int>(c.kept) + 1) << c.name;
    EXPECT_FALSE(fit.fitted) << c.name;
  }
  GrsTableReader reader;
  // A line of kGrsTableLongestLine nines passed with true gives a single problem naming the
  // 4096-character limit.
  reader.AddLine(std::string(kGrsTableLongestLine, '9'), true);
  const GrsTableFit cut = reader.Finish();
  ASSERT_EQ(cut.problems.size(), 1u);
  EXPECT_NE(cut.problems[0].message.find("longer than 4096 characters"), std::string::npos);
}

TEST(GrsTableTest, TooLittleToFitSaysWhy) {
  struct Case {
    const char* name;
    const char* table;
    const char* failure;
  } const cases[] = {
      {"empty", "", "at least two measurements"},
      {"only comments", "# nothing yet\n\n", "at least two measurements"},
      {"one measurement", "2026 06 01 91\n", "at least two measurements"},
      {"one day twice", "2026 06 01 91\n2026 06 01 92\n", "two different days"},
      {"the other day too old", "2020 06 01 40\n2026 06 01 91\n", "two different days"},
      {"a drift no spot has", "2026 06 01 0\n2026 07 01 60\n", "more than the spot ever does"},
  };
  // None of these has a bad line, so problems stays empty and the reason is in failure: one row,
  // one date twice, the other date over two years back, or 60 degrees in a month.
  for (const Case& c : cases) {
    const GrsTableFit fit = FitGrsTable(c.table);
    EXPECT_TRUE(fit.problems.empty()) << c.name;
    EXPECT_FALSE(fit.fitted) << c.name;
    EXPECT_NE(fit.failure.find(c.failure), std::string::npos) << c.name << ": " << fit.failure;
  }
}

}  // namespace
