// The altitudes against an independent computation: Astronomy Engine's, hour
// by hour for 30 days from 2026-12-12 at New York and Sydney
// (tests/reference/sky/sky_reference.csv, written by generate.mjs there).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/altitudes.h"
#include "sky/observability.h"

namespace {

// Degrees. The two computations agree within 0.02 degrees; a tolerance of
// half a degree would let a missing precession (0.38 degrees by 2027) pass.
constexpr double kAltitudeTolerance = 0.05;
constexpr double kFlagMargin = 1;           // degrees from a limit beyond which flags must agree

struct ReferenceRow {
  std::string name;  // site and UTC, e.g. "NewYork 2026-12-12T05:00Z"
  Site site;
  double jdUt = 0;
  double jupiterAltitude = 0, sunAltitude = 0;
  bool observable = false;
};

std::vector<ReferenceRow> ReadReference() {
  std::ifstream file(QUORVALE_SKY_REFERENCE);
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("site,", 0) == 0) continue;
    std::istringstream fields(line);
    std::string site, latitude, longitude, utc, jd, jupiter, sun, observable;
    std::getline(fields, site, ',');
    std::getline(fields, latitude, ',');
    std::getline(fields, longitude, ',');
    std::getline(fields, utc, ',');
    std::getline(fields, jd, ',');
    std::getline(fields, jupiter, ',');
    std::getline(fields, sun, ',');
    std::getline(fields, observable, ',');
    rows.push_back({site + " " + utc, {std::stod(latitude), std::stod(longitude)}, std::stod(jd),
                    std::stod(jupiter), std::stod(sun), observable == "1"});
  }
  return rows;
}

class SkyReferenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rows_ = new std::vector<ReferenceRow>(ReadReference()); }
  static void TearDownTestSuite() {
    delete rows_;
    rows_ = nullptr;
  }
  static const std::vector<ReferenceRow>& Rows() { return *rows_; }

 private:
  static std::vector<ReferenceRow>* rows_;
};

std::vector<ReferenceRow>* SkyReferenceTest::rows_ = nullptr;

TEST_F(SkyReferenceTest, HoldsBothSitesEveryHourOfThirtyDays) {
  ASSERT_EQ(Rows().size(), 2u * 30 * 24) << QUORVALE_SKY_REFERENCE;
  int observable = 0;
  for (const ReferenceRow& row : Rows()) observable += row.observable ? 1 : 0;
  // Both verdicts occur, so the flag comparison below has something to compare.
  EXPECT_GT(observable, 100);
  EXPECT_LT(observable, static_cast<int>(Rows().size()) - 100);
}

TEST_F(SkyReferenceTest, AltitudesAgree) {
  for (const ReferenceRow& row : Rows()) {
    const SkyAltitudes sky = AltitudesAt(row.site, row.jdUt);
    EXPECT_NEAR(sky.jupiterAltitude, row.jupiterAltitude, kAltitudeTolerance) << row.name;
    EXPECT_NEAR(sky.sunAltitude, row.sunAltitude, kAltitudeTolerance) << row.name;
  }
}

// The rule at each instant: a viewing window of no minutes.
TEST_F(SkyReferenceTest, VerdictsAgreeAwayFromTheLimits) {
  ObservingLimits limits;
  limits.SpotWindowMinutes = 0;
  int compared = 0;
  for (const ReferenceRow& row : Rows()) {
    if (std::fabs(row.jupiterAltitude - limits.MinJupiterAltitude) <= kFlagMargin ||
        std::fabs(row.sunAltitude - limits.MaxSunAltitude) <= kFlagMargin) {
      continue;
    }
    ++compared;
    EXPECT_EQ(ObserveTransit(row.site, limits, row.jdUt).observable, row.observable) << row.name;
  }
  EXPECT_GT(compared, 1200);
}

}  // namespace
