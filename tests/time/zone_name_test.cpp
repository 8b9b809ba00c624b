// Which zone the computer keeps: TZ in its forms, the /etc/localtime link,
// /etc/timezone, in a folder of the test's own.
#include "time/zone_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/time_zone_guard.h"
#include "support/zone_folder.h"

namespace {

// kCopy writes a regular file rather than a link, so no zone name can come from a link target.
enum class Localtime { kNone, kLink, kCopy };

struct ZoneCase {
  const char* name;
  // An absent tz leaves TZ unset, while an empty string is TZ set to nothing; an expected "" means
  // no name was found.
  std::optional<std::string> tz;  // "{zi}" is the zoneinfo folder, "{root}" the test's folder
  Localtime localtime;
  std::string linkTarget;              // for kLink, as written into the link
  std::optional<std::string> timezone;  // the text of etc/timezone
  std::string expected;
  // Lets test output name a case by its name alone.
  friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

class ComputerZoneTest : public ::testing::TestWithParam<ZoneCase> {
 protected:
  // Builds a small zoneinfo tree of stub files whose text is "TZif2", adds US/Eastern as a
  // relative alias link, and adds a TZif2 file, etc/other, that lies outside zoneinfo.
  void SetUp() override {
    for (const char* zone : {"America/New_York", "Europe/Paris", "posix/Europe/Paris", "Asia/Tokyo",
                             "Australia/Sydney", "Etc/UTC"}) {
      folder_.Write(std::string("zoneinfo/") + zone, "TZif2");
    }
    folder_.Link("zoneinfo/US/Eastern", "../America/New_York");
    folder_.Write("etc/other", "TZif2");
  }

  std::string Expand(std::string text) const {
    for (const auto& [token, value] :
         {std::pair<std::string, std::string>{"{zi}", folder_.Zoneinfo()}, {"{root}", folder_.Root()}}) {
      // Every occurrence of each token is replaced, so "{zi}/Asia/Tokyo" becomes the folder's
      // zoneinfo path followed by "/Asia/Tokyo".
      for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), value);
    }
    return text;
  }

  ZoneFolder folder_;
};

TEST_P(ComputerZoneTest, FindsTheZoneName) {
  const ZoneCase& k = GetParam();
  if (k.localtime == Localtime::kLink) folder_.Link("etc/localtime", Expand(k.linkTarget));
  if (k.localtime == Localtime::kCopy) folder_.Write("etc/localtime", "TZif2");
  if (k.timezone) folder_.Write("etc/timezone", *k.timezone);
  ZoneSources sources;
  if (k.tz) sources.tz = Expand(*k.tz);
  // All three paths point into the test's folder, so the files the case has just written are the
  // ones consulted.
  sources.localtimePath = folder_.Localtime();
  sources.timezonePath = folder_.Timezone();
  sources.zoneinfoDir = folder_.Zoneinfo();
  EXPECT_EQ(ComputerZoneName(sources), k.expected);
}

// Most TZ cases also leave a localtime link to Tokyo, so any other result shows TZ was used. A
// bare ":" falls back to that link, an empty TZ gives UTC, and a TZ path outside zoneinfo gives no
// name at all.
const std::string kTokyo = "{zi}/Asia/Tokyo";

// Aliases resolve to their target and the posix/ prefix is dropped. A dangling link still gives
// the name in its text. A link outside zoneinfo, or a copy, leaves the name to etc/timezone, whose
// first line is taken with blanks and the carriage return trimmed.
INSTANTIATE_TEST_SUITE_P(
    Sources, ComputerZoneTest,
    ::testing::Values(
        ZoneCase{"TzName", "Europe/Paris", Localtime::kLink, kTokyo, {}, "Europe/Paris"},
        ZoneCase{"TzNameWithColon", ":Europe/Paris", Localtime::kLink, kTokyo, {}, "Europe/Paris"},
        ZoneCase{"TzPath", "{zi}/America/New_York", Localtime::kNone, "", {}, "America/New_York"},
        ZoneCase{"TzColonPathOfPosixVariant", ":{zi}/posix/Europe/Paris", Localtime::kNone, "", {},
                 "Europe/Paris"},
        ZoneCase{"TzPathOfAlias", "{zi}/US/Eastern", Localtime::kNone, "", {}, "America/New_York"},
        ZoneCase{"TzEmptyIsUtc", "", Localtime::kLink, kTokyo, {}, "UTC"},
        ZoneCase{"TzColonAloneIsTheDefault", ":", Localtime::kLink, kTokyo, {}, "Asia/Tokyo"},
        ZoneCase{"TzPathOutsideZoneinfo", "{root}/etc/other", Localtime::kLink, kTokyo, {}, ""},
        ZoneCase{"TzPosixRule", "EST5EDT,M3.2.0,M11.1.0", Localtime::kNone, "", {},
                 "EST5EDT,M3.2.0,M11.1.0"},
        ZoneCase{"LocaltimeAbsoluteLink", {}, Localtime::kLink, "{zi}/Australia/Sydney", {},
                 "Australia/Sydney"},
        ZoneCase{"LocaltimeRelativeLink", {}, Localtime::kLink, "../zoneinfo/Asia/Tokyo", {},
                 "Asia/Tokyo"},
        ZoneCase{"LocaltimeLinkToAlias", {}, Localtime::kLink, "{zi}/US/Eastern", {},
                 "America/New_York"},
        ZoneCase{"LocaltimeDanglingLink", {}, Localtime::kLink, "{zi}/Gone/Away", {}, "Gone/Away"},
        ZoneCase{"LocaltimeLinkOutsideZoneinfo", {}, Localtime::kLink, "{root}/etc/other",
                 "Asia/Tokyo\n", "Asia/Tokyo"},
        ZoneCase{"LocaltimeCopyLeavesItToTimezone", {}, Localtime::kCopy, "", "Europe/Paris\n",
                 "Europe/Paris"},
        ZoneCase{"TimezoneTrimmed", {}, Localtime::kNone, "", "  Asia/Tokyo \r\nsecond line\n",
                 "Asia/Tokyo"},
        ZoneCase{"TimezoneEmpty", {}, Localtime::kNone, "", "\n", ""},
        ZoneCase{"NothingToGoBy", {}, Localtime::kNone, "", {}, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ZoneNameFromPath, TakesThePartAfterTheZoneinfoFolder) {
  // The folder named here does not exist. Any zoneinfo component counts and a right/ prefix is
  // dropped. An empty path, one ending at the folder, one climbing out of it, or one with no
  // zoneinfo part gives no name.
  const std::string system = "/nonexistent/usr/share/zoneinfo";
  EXPECT_EQ(ZoneNameFromPath(system + "/Europe/Paris", system), "Europe/Paris");
  EXPECT_EQ(ZoneNameFromPath("/opt/tz/zoneinfo/America/Argentina/Buenos_Aires", system),
            "America/Argentina/Buenos_Aires");
  EXPECT_EQ(ZoneNameFromPath(system + "/right/Asia/Tokyo", system), "Asia/Tokyo");
  EXPECT_EQ(ZoneNameFromPath(system + "/", system), "");
  EXPECT_EQ(ZoneNameFromPath(system + "/../../../etc/passwd", system), "");
  EXPECT_EQ(ZoneNameFromPath("/etc/localtime-copy", system), "");
  EXPECT_EQ(ZoneNameFromPath("", system), "");
}

TEST(SystemZoneSources, TakeTzFromTheEnvironment) {
  // The colon is kept as TZ gives it, while the other three sources are fixed system paths.
  const TimeZoneGuard zone(":Pacific/Auckland");
  const ZoneSources sources = SystemZoneSources();
  ASSERT_TRUE(sources.tz);
  EXPECT_EQ(*sources.tz, ":Pacific/Auckland");
  EXPECT_EQ(sources.localtimePath, "/etc/localtime");
  EXPECT_EQ(sources.timezonePath, "/etc/timezone");
  EXPECT_EQ(sources.zoneinfoDir, "/usr/share/zoneinfo");
}

}  // namespace
