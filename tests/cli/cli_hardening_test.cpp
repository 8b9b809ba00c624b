// quorvale-cli facing hostile input: a table of junk costs bounded memory and
// a bounded report; text from the settings file never commands the terminal;
// values the program cannot use are named on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "settings/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer, resident memory is inflated, so the memory limit below is checked only
// when this macro is undefined. It is detected through GCC's predefined macro or Clang's
// __has_feature.
#define CLI_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLI_UNDER_ASAN 1
#endif
#endif

namespace {

// Runs the tool with the temp folder as its current folder, so relative table and settings names
// resolve inside it.
CliRun RunIn(const TempFolder& folder, const std::vector<std::string>& args) { return RunCli(args, folder.Path()); }

TEST(CliHardening, AFourMebibyteTableOfJunkIsReadLineByLineWithTwentyLinesReported) {
  TempFolder folder;
  // Just under 4 MiB: 2^18 lines of junk, some of them far too long.
  std::string junk;
  int lines = 0;
  while (junk.size() < 4 * 1024 * 1024 - 20000) {
    // Month 13 makes every line, long or short, invalid.
    junk += (lines % 1000 == 999) ? std::string(9000, 'z') + "\n" : "2026 13 01 north\n";
    ++lines;
  }
  WriteFileBytes(folder.Path("junk.txt"), junk);
  const CliRun run = RunIn(folder, {"grs", "--table", "junk.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> reported = SplitLines(run.err);
  // Twenty reported lines plus one summary line. Anything more means the report grows with the
  // input.
  ASSERT_EQ(reported.size(), 21u) << run.err.substr(0, 2000);
  EXPECT_EQ(reported[0].rfind("quorvale-cli: junk.txt:1: no such date", 0), 0u) << reported[0];
  EXPECT_EQ(reported[19].rfind("quorvale-cli: junk.txt:20: ", 0), 0u) << reported[19];
  // The summary counts every bad line beyond the first twenty.
  EXPECT_EQ(reported[20], "quorvale-cli: junk.txt: " + std::to_string(lines - 20) + " more bad lines not shown");
#ifndef CLI_UNDER_ASAN
  // The program itself takes a few MiB; the table adds next to nothing.
  EXPECT_LT(run.maxResidentKb, 16 * 1024) << "kB at most";
#endif
  std::printf("grs --table on %zu bytes of junk: %ld kB at most\n", junk.size(), run.maxResidentKb);
}

TEST(CliHardening, ATableTakesIsoDates) {
  TempFolder folder;
  // Space-separated and ISO dates are mixed in one table, and a trailing word after a value is
  // tolerated.
  WriteFileBytes(folder.Path("grs.txt"), "2026-02-01 84.0\n2026 04 02 87.5\n2026-06-01 91.0\n2026-07-31 94.5\n"
                                         "2026-09-29 98.0 last\n");
  const CliRun run = RunIn(folder, {"grs", "--table", "grs.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The longitude and date come from the last row.
  EXPECT_EQ(run.out, "GRSLongitude=98\nGRSMeasuredOn=2026-09-29\nGRSDriftPerMonth=1.78\n");
}

TEST(CliHardening, TextFromTheSettingsFileNeverCommandsTheTerminal) {
  TempFolder folder;
  WriteFileBytes(folder.Path("QUORVALE.INI"),
                 "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nIconTitle=Jupiter\x1B]0;owned\x07\n"
                 "SiteLatitude=40.71\nSiteLongitude=-74.01\nSiteName=Home\x1B[31m\x9D\x7F\n");
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } cases[] = {
      {{"site"}, "Site: Home^[[31m<9D>^?"},
      {{"status", "--at", "2026-12-12 21:00:00"}, "Icon title: Jupiter^[]0;owned^G"},
      {{"status", "--at", "2026-12-12 21:00:00"}, "Home^[[31m<9D>^?"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunIn(folder, c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    for (const char control : run.out) {
      const auto byte = static_cast<unsigned char>(control);
      EXPECT_TRUE(byte >= 0x20 || byte == '\n') << c.args[0] << " printed the control byte " << int(byte);
    }
    EXPECT_EQ(run.out.find("\xC2\x9D"), std::string::npos) << "a C1 control in " << c.args[0];
  }
}

TEST(CliHardening, SettingsItCannotUseAreNamed) {
  TempFolder folder;
  // February has no 30th, so GRSMeasuredOn cannot be used.
  WriteFileBytes(folder.Path("QUORVALE.INI"), "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nGRSLongitude=91\n"
                                              "GRSMeasuredOn=2026-02-30\nGRSDriftPerMonth=1.75\n");
  const CliRun run = RunIn(folder, {"grs", "--at", "2026-12-12 21:00:00"});
  // An unusable value is only warned about on standard error. The run still succeeds and falls
  // back to a fixed longitude.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "quorvale-cli: " + folder.Path("QUORVALE.INI") +
                         ": GRSMeasuredOn=2026-02-30 is no date (YYYY-MM-DD): the spot's longitude is taken as "
                         "fixed\n");
  EXPECT_NE(run.out.find("a fixed 91 degrees"), std::string::npos) << run.out;
}

TEST(CliHardening, ADateBeforeTheMeasurementIsMarkedAsExtrapolatedBackwards) {
  TempFolder folder;
  WriteFileBytes(folder.Path("QUORVALE.INI"), "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nGRSLongitude=91\n"
                                              "GRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\n");
  // Both commands must report the backward extrapolation.
  for (const char* command : {"grs", "status"}) {
    const CliRun run = RunIn(folder, {command, "--at", "2026-01-15 21:00:00"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("before its measurement on 2026-06-01: extrapolated backwards"), std::string::npos)
        << command << ": " << run.out;
  }
}

}  // namespace
