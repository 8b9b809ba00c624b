// The observing-site dialog driven as a user would: the site from the
// computer's zone or typed, the limits, the reminder, and what it refuses.
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/observing_site.h"
#include "observing/observing_night.h"
#include "support/time_zone_guard.h"

namespace {

using ObservingSiteTest = DialogTest;

TEST_F(ObservingSiteTest, ShowsTheStoredSettingsAndWhereAnEmptySiteComesFrom) {
  // The zone changes for this test only; the note for an empty site is worked out from it.
  TimeZoneGuard newYork("America/New_York");
  Settings.MinJupiterAltitude = 20;
  Settings.MaxSunAltitude = -12;
  Settings.RemindMinutes = 30;
  Spy.afterCommand = [](WindowHandle dialog, int id) {
    if (id != IDCANCEL) return;
    // The latitude field stays empty because no site is stored; the note tells where an empty site
    // would be taken from.
    EXPECT_EQ(DlgItemText(dialog, kIdSiteLatitude), "");
    EXPECT_EQ(DlgItemText(dialog, kIdMinJupiterAltitude), "20");
    EXPECT_EQ(DlgItemText(dialog, kIdMaxSunAltitude), "-12");
    EXPECT_EQ(DlgItemText(dialog, kIdRemindMinutes), "30");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdRemindTransit), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdRemindMoonEvents), BST_UNCHECKED);
    EXPECT_EQ(DlgItemText(dialog, kIdSiteNote),
              "Left empty: near New York, from your time zone (40.71\xB0N 74.01\xB0W)");
  };
  // Escape alone ends this dialog, unlike the satellites dialog.
  Run("ObservingSite", ObservingSiteProc, {PressEscape()});
}

TEST_F(ObservingSiteTest, EscapeEndsTheDialogAndKeepsTheSettingsAsTheyWere) {
  Run("ObservingSite", ObservingSiteProc,
      {Type(kIdSiteLatitude, "-33.87"), Type(kIdSiteLongitude, "151.21"), Type(kIdRemindMinutes, "40"),
       PressEscape()});
  // None of the typed values reach the record; 15 is the default number of minutes.
  EXPECT_EQ(Settings.SiteLatitude.View(), "");
  EXPECT_EQ(Settings.RemindMinutes, 15);
  // find returns npos on empty text as well, so this holds whether or not a file was written.
  EXPECT_EQ(FileText().find("SiteLatitude=-33.87"), std::string::npos) << FileText();
}

TEST_F(ObservingSiteTest, FromMyTimeZoneFillsTheSiteAndClearSkiesStoresIt) {
  TimeZoneGuard newYork("America/New_York");
  Run("ObservingSite", ObservingSiteProc,
      {Click(kIdSiteFromZone), Type(kIdMinJupiterAltitude, "25"), Type(kIdMaxSunAltitude, "-12"),
       Click(kIdRemindTransit), PressEnter()});
  // zone1970.tab places New York at +404251-0740023.
  EXPECT_EQ(Settings.SiteLatitude.View(), "40.7142");
  // Worked: +404251 gives 40 + 42/60 + 51/3600 = 40.7142, and -0740023 gives -(74 + 23/3600) =
  // -74.0064, both to four places.
  EXPECT_EQ(Settings.SiteLongitude.View(), "-74.0064");
  EXPECT_EQ(Settings.SiteName.View(), "near New York, from your time zone");
  EXPECT_EQ(Settings.MinJupiterAltitude, 25);
  EXPECT_EQ(Settings.MaxSunAltitude, -12);
  EXPECT_EQ(Settings.RemindBeforeTransit, 0);  // the default was on; the click turned it off
  const std::string file = FileText();
  // The keys must appear in this order, with SpotWindowMinutes left at its default of 50 among
  // them.
  EXPECT_NE(file.find("\nSiteLatitude=40.7142\nSiteLongitude=-74.0064\nSiteName=near New York, from your time zone\n"
                      "MinJupiterAltitude=25\nMaxSunAltitude=-12\nSpotWindowMinutes=50\nRemindBeforeTransit=0\n"),
            std::string::npos)
      << file;
  // The refresh after "Clear Skies" already sees from there.
  ASSERT_TRUE(ObservingNight.site.site);
  // The site is set and carries the zone's name, so the refresh ran after the new settings were
  // stored.
  EXPECT_EQ(ObservingNight.site.name, "near New York, from your time zone");
}

TEST_F(ObservingSiteTest, ATypedSiteIsWrittenAsTheProgramWritesDegrees) {
  Run("ObservingSite", ObservingSiteProc,
      {Type(kIdSiteLatitude, " -33.870 "), Type(kIdSiteLongitude, "151.2100"), Type(kIdSiteName, "Sydney"),
       PressEnter()});
  // Spaces are trimmed and trailing zeros dropped: " -33.870 " is written as -33.87, and
  // "151.2100" as 151.21.
  EXPECT_EQ(Settings.SiteLatitude.View(), "-33.87");
  EXPECT_EQ(Settings.SiteLongitude.View(), "151.21");
  EXPECT_EQ(Settings.SiteName.View(), "Sydney");
  ASSERT_TRUE(ObservingNight.site.site);
  EXPECT_EQ(ObservingNight.site.site->latitude, -33.87);
}

TEST_F(ObservingSiteTest, AFieldThatCannotBeUsedKeepsTheDialogOpenNamingIt) {
  struct Case {
    const char* name;
    std::vector<DialogStep> typed;
    const char* named;  // the message's start
  } const cases[] = {
      {"latitude alone", {Type(kIdSiteLatitude, "40.7")}, "Longitude: give both"},
      {"latitude beyond the pole", {Type(kIdSiteLatitude, "95"), Type(kIdSiteLongitude, "10")}, "Latitude: "},
      {"longitude with a letter", {Type(kIdSiteLatitude, "40"), Type(kIdSiteLongitude, "74W")}, "Longitude: "},
      {"longitude alone", {Type(kIdSiteLongitude, "-74")}, "Latitude: give both"},
      {"longitude emptied", {Type(kIdSiteLatitude, "40"), Type(kIdSiteLongitude, " ")}, "Longitude: give both"},
      {"a name of 41 characters", {Type(kIdSiteName, std::string(41, 'n'))},
       "Name: 41 characters, but a site's name has at most 40."},
      {"Jupiter too high", {Type(kIdMinJupiterAltitude, "95")}, "Jupiter stands at least: "},
      {"the Sun above the horizon", {Type(kIdMaxSunAltitude, "5")}, "The Sun at most: "},
      {"no minutes to remind", {Type(kIdRemindMinutes, "0")}, "Remind me: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case clears the device's record, so the one message box counted belongs to this case.
    device_.ClearRecord();
    const std::string settingsBefore = Describe(Settings);
    int refusals = 0;
    // Counts Clear Skies presses that leave the dialog open, meaning refused; each refusal must
    // leave the record untouched.
    Spy.afterCommand = [&](WindowHandle dialog, int id) {
      if (id == kIdClearSkies && IsDialogOpen(dialog)) {
        ++refusals;
        EXPECT_EQ(Describe(Settings), settingsBefore);
      }
    };
    std::vector<DialogStep> steps = c.typed;
    // The first Enter meets the bad field; after the fixes below, a second Enter ends the dialog.
    steps.push_back(PressEnter());
    // The user then empties the site and puts the numbers right.
    for (const DialogStep& fix : {Type(kIdSiteLatitude, ""), Type(kIdSiteLongitude, ""), Type(kIdSiteName, ""),
                                  Type(kIdMinJupiterAltitude, "15"), Type(kIdMaxSunAltitude, "-6"),
                                  Type(kIdRemindMinutes, "15"), PressEnter()}) {
      steps.push_back(fix);
    }
    Run("ObservingSite", ObservingSiteProc, steps);
    // Exactly one refusal, because the fixed fields let the second Enter close the dialog.
    EXPECT_EQ(refusals, 1);
    const auto boxes = device_.Seen(SeenKind::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // the named field.
    EXPECT_EQ(boxes[0].text.rfind(c.named, 0), 0u) << boxes[0].text;
  }
}

TEST_F(ObservingSiteTest, ANameOfFortyCharactersIsStoredWhole) {
  const std::string name(40, 'n');
  // With spaces around it, the name of 40 still passes, so the length is counted after trimming;
  // 41 is refused.
  Run("ObservingSite", ObservingSiteProc, {Type(kIdSiteName, " " + name + " "), PressEnter()});
  EXPECT_TRUE(device_.Seen(SeenKind::kMessageBox).empty());
  EXPECT_EQ(Settings.SiteName.View(), name);
}

TEST_F(ObservingSiteTest, AZoneWithoutAPlaceSaysSoAndFillsNothing) {
  // The fixture's zone is UTC, which names no place.
  Run("ObservingSite", ObservingSiteProc, {Click(kIdSiteFromZone), PressEnter()});
  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  // One message that the zone gives no site, matched by its beginning; the fields stay empty and
  // nothing is stored.
  EXPECT_EQ(boxes[0].text.rfind("Your computer's time zone gives no site: ", 0), 0u) << boxes[0].text;
  EXPECT_EQ(Settings.SiteLatitude.View(), "");
  // No site is set, so the refresh has nothing to observe from.
  EXPECT_FALSE(ObservingNight.site.site);
}

}  // namespace
