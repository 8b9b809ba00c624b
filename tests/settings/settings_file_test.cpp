/*
 * Tests how LoadSettings fills the shared Settings record and its derived globals
 * (UpdateIntervalSeconds, TimeZoneLabel, BackgroundName, WindowTitle, IconTitleIsTemplate) from
 * the file at SettingsPath, and how SaveSettings writes that record back. Loading is checked case
 * by case from hand-written files, covering number parsing, truncation to field widths and the
 * texts derived from the values read. Saving is checked for a file written from scratch, edits
 * made in place in the user's own file, CRLF and UTF-8 handling, paths where nothing may be
 * written, a fault injected at each file call, and a decimal-comma locale. Many tests call
 * ResetSettingsRecord before a second LoadSettings, so what they compare must have come from the
 * file and not from values left in memory.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <gtest/gtest.h>

#include "settings/settings_fixture.h"
#include "support/default_settings.h"
#include "time/local_clock.h"
#include "time/zone_table.h"

namespace {


// Without a file, loading gives the default record and the default derived values, and the last
// check shows that loading alone writes nothing to the folder.
TEST_F(SettingsFileTest, WithoutAFileEverythingIsDefault) {
  LoadSettings();
  EXPECT_EQ(Describe(Settings), Describe(DefaultRecord()));
  EXPECT_EQ(UpdateIntervalSeconds, 60);
  EXPECT_EQ(IconTitleIsTemplate, 1);
  // A first run takes the computer's own zone (UTC in this test).
  EXPECT_EQ(TimeZoneLabel, "Computer's time zone (UTC, +0:00)");
  EXPECT_EQ(BackgroundName, "Black");
  EXPECT_EQ(LocalClock.zoneOffsetHours, 0);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{});  // loading creates nothing
}

// The file has the daylight-rule keys but none of the later GRSMeasuredOn and GRSDriftPerMonth
// keys, so it loads as OldFileDefaultRecord rather than DefaultRecord.
TEST_F(SettingsFileTest, AFileFromBeforeTheDriftKeepsItsZoneRuleAndFixedLongitude) {
  WriteFile("[Quorvale]\nTimeZoneSelection=5\nDaylightSavingsTime=1\nDST_RB_Manual=0\nDST_RB_US=1\n"
            "GRSLongitude=35\n");
  // A virtual clock makes the offset depend on the chosen date and not on today's date: the 12
  // December moment gives the row's winter value 5, and the 1 July moment gives 4 under the US
  // rule.
  UseVirtualClock(LocalMoment(2026, 12, 12, 12));
  LoadSettings();
  EXPECT_EQ(Describe(Settings), Describe(OldFileDefaultRecord()));
  EXPECT_EQ(LocalClock.zoneOffsetHours, 5);  // winter in New York's row
  UseVirtualClock(LocalMoment(2026, 7, 1, 12));
  LoadSettings();
  EXPECT_EQ(LocalClock.zoneOffsetHours, 4);  // US summer time, by the rule of 2026
  ASSERT_EQ(SaveSettings(), 0);
  const std::string text = FileText();
  EXPECT_NE(text.find("\nDST_RB_Manual=0\nDST_RB_US=1\n"), std::string::npos) << text;
  // The keys it lacked join the end of its section: the longitude stays fixed.
  EXPECT_NE(text.find("\nGRSLongitude=35\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nGRSMeasuredOn=\nGRSDriftPerMonth=0\n"), std::string::npos) << text;
  // Clearing the record first means the comparison below can only pass if the saved file itself
  // reproduces the old-file record.
  ResetSettingsRecord();
  LoadSettings();
  EXPECT_EQ(Describe(Settings), Describe(OldFileDefaultRecord()));
}

// A save with no existing file must match kDefaultFileText byte for byte, and the folder must then
// hold only QUORVALE.INI, with no temporary file left behind.
TEST_F(SettingsFileTest, AFileWrittenFromScratchHoldsEveryKeyInOrder) {
  LoadSettings();
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(FileText(), kDefaultFileText);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"QUORVALE.INI"});
}

// Nearly every field is moved off its default, using the 16-bit extremes -32768 and 32767, a title
// with edge spaces, quotes and a single 0xB0 byte, and a negative fractional drift. The derived
// values after reloading follow from what was set: Radio3 is the only interval flag, giving 5
// seconds; BackgroundSelection 4 names "Gray"; and zone 13 with the Europe rule gives the CET
// label.
TEST_F(SettingsFileTest, SaveThenLoadGivesTheSameRecord) {
  SettingsRecord& s = Settings;
  s = DefaultRecord();
  s.IconTitle.Assign("  GRS ~N at ~M\xB0 = \"x\"  ");
  s.TimeZoneSelection = 13;
  s.DaylightSavingsTime = 0;
  s.DST_RB_US = 0;
  s.DST_RB_Europe = 1;
  s.GRSLongitude = -123456;
  s.GRSMeasuredOn.Assign("2025-11-30");
  s.GRSDriftPerMonth = -0.25;
  s.RestoredUpdateInterval = -32768;
  s.Radio1 = 0;
  s.Radio3 = 1;
  s.RBNormal = 0;
  s.RBReverse = 1;
  s.BackgroundSelection = 4;
  s.AlwaysOnTop = 1;
  s.SaveIconPos = 1;
  s.IconXPos = -40;
  s.IconYPos = 32767;
  s.IconScale = 3;
  s.SiteLatitude.Assign("-33.87");
  s.SiteLongitude.Assign("151.21");
  s.SiteName.Assign("Sydney Observatory");
  s.MinJupiterAltitude = 20;
  s.MaxSunAltitude = -12;
  s.SpotWindowMinutes = 35;
  s.RemindBeforeTransit = 0;
  s.RemindMinutes = 30;
  s.RemindMoonEvents = 1;
  s.ViewOrientation.Assign("mirrored");
  GaliSatSettings& g = s.GaliSat;
  g.Radio2 = 0;
  g.Radio4 = 1;
  g.MoonSize1 = 0;
  g.MoonSize2 = 1;
  g.JupiterSize2 = 0;
  g.JupiterSize4 = 1;
  g.Io_Green = 7;
  g.Callisto_Blue = 1;
  g.Europa_Red = 0;
  g.VPEarth = 0;
  g.VPOther = 1;
  g.InclineAngle = -90;
  g.OtherInclineAngle = 45;
  // The whole record is captured as text before saving, so a single comparison after the reset and
  // reload covers every field.
  const std::string saved = Describe(s);
  ASSERT_EQ(SaveSettings(), 0);
  ResetSettingsRecord();
  LoadSettings();
  EXPECT_EQ(Describe(Settings), saved);
  EXPECT_EQ(UpdateIntervalSeconds, 5);
  EXPECT_EQ(BackgroundName, "Gray");
  EXPECT_EQ(TimeZoneLabel, "  1:00 CET Central European Time");
  EXPECT_EQ(IconTitleIsTemplate, 1);
}

// One value read from a hand-written file.
struct LoadCase {
  const char* name;
  const char* file;
  // Each case reads its field as a long long, so fields of any width compare against one expected
  // number; some cases pack two fields into it, such as IconXPos * 1000 + IconYPos.
  long long (*field)();
  long long expected;
};

// Worked numbers for the cases: 70000 kept in 16 bits is 70000 - 65536 = 4464; 65535 read as 16
// signed bits is -1; 65537 gives 1; colour 300 keeps its low 8 bits, 300 - 256 = 44, and -1 gives
// 255. Only the first nine characters are parsed, so "123456789012" gives 123456789 and
// "-12345678901" gives -12345678. With Radio2 and Radio4 both set, the later flag, Radio4, decides
// the interval. A Radio1 in each section stays separate, so 0 * 10 + 1 = 1.
const LoadCase kLoadCases[] = {
    {"OldVersionMajor", "[Quorvale]\nVersionMajor=1\nVersionMinor=2\n",
     [] { return (long long)Settings.VersionMajor; }, 1},
    {"OldVersionMinor", "[Quorvale]\nVersionMajor=1\nVersionMinor=2\n",
     [] { return (long long)Settings.VersionMinor; }, 2},
    {"TrailingLettersIgnored", "[Quorvale]\nTimeZoneSelection=12abc\n",
     [] { return (long long)Settings.TimeZoneSelection; }, 12},
    {"PresentButEmptyIsZero", "[Quorvale]\nGRSLongitude=\n",
     [] { return (long long)Settings.GRSLongitude; }, 0},
    {"NotANumberIsZero", "[Quorvale]\nGRSLongitude=east\n",
     [] { return (long long)Settings.GRSLongitude; }, 0},
    {"PlusSign", "[Quorvale]\nGRSLongitude= +41\n", [] { return (long long)Settings.GRSLongitude; },
     41},
    {"TwelveDigitsCutToNine", "[Quorvale]\nGRSLongitude=123456789012\n",
     [] { return (long long)Settings.GRSLongitude; }, 123456789},
    {"NegativeCutToNineCharacters", "[Quorvale]\nGRSLongitude=-12345678901\n",
     [] { return (long long)Settings.GRSLongitude; }, -12345678},
    {"SixteenBitFieldKeepsLowBits", "[Quorvale]\nRestoredUpdateInterval=70000\n",
     [] { return (long long)Settings.RestoredUpdateInterval; }, 4464},
    {"ZoneConvertedAs16BitsThenWidened", "[Quorvale]\nTimeZoneSelection=65535\n",
     [] { return (long long)Settings.TimeZoneSelection; }, -1},
    {"BackgroundConvertedAs16Bits", "[Quorvale]\nBackgroundSelection=65537\n",
     [] { return (long long)Settings.BackgroundSelection; }, 1},
    {"ColourKeepsLow8Bits", "[GaliSat]\nIo_Red=300\n",
     [] { return (long long)Settings.GaliSat.Io_Red; }, 44},
    {"ColourMinusOne", "[GaliSat]\nIo_Red=-1\n", [] { return (long long)Settings.GaliSat.Io_Red; },
     255},
    {"IconPositionRead", "[Quorvale]\nIconXPos=-20\nIconYPos=700\n",
     [] { return (long long)Settings.IconXPos * 1000 + Settings.IconYPos; }, -20 * 1000 + 700},
    {"IconPositionLongNumber", "[Quorvale]\nIconXPos=70000\n",
     [] { return (long long)Settings.IconXPos; }, 4464},
    {"IconScaleMissingIsFromTheScreen", "[Quorvale]\nIconXPos=3\n", [] { return (long long)Settings.IconScale; }, 0},
    {"IconScaleEmptyIsFromTheScreen", "[Quorvale]\nIconScale=\n", [] { return (long long)Settings.IconScale; }, 0},
    {"IconScaleRead", "[Quorvale]\nIconScale=2\n", [] { return (long long)Settings.IconScale; }, 2},
    {"IconScaleKeptAsWritten", "[Quorvale]\nIconScale=9\n", [] { return (long long)Settings.IconScale; }, 9},
    {"SaveIconPosEmptyIsZero", "[Quorvale]\nSaveIconPos=\n",
     [] { return (long long)Settings.SaveIconPos; }, 0},
    {"LastIntervalFlagWins", "[Quorvale]\nRadio1=0\nRadio2=1\nRadio4=1\n",
     [] { return (long long)UpdateIntervalSeconds; }, 10},
    {"NoIntervalFlagKeepsThePeriod", "[Quorvale]\nRadio1=0\n",
     [] { return (long long)UpdateIntervalSeconds; }, 0},
    {"NamesIgnoreCase", "[quorvale]\ngrslongitude=40\n",
     [] { return (long long)Settings.GRSLongitude; }, 40},
    {"CrLfFile", "[Quorvale]\r\nGRSLongitude=42\r\nRBNormal=0\r\n",
     [] { return (long long)Settings.GRSLongitude * 10 + Settings.RBNormal; }, 420},
    {"SectionsKeepTheirOwnRadio1", "[Quorvale]\nRadio1=0\n[GaliSat]\nRadio1=1\n",
     [] { return (long long)Settings.Radio1 * 10 + Settings.GaliSat.Radio1; }, 1},
};

class SettingsLoadTest : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

// Each case starts in a fresh fixture, so a value that the file does not set shows whatever the
// fixture left in place; this is how NoIntervalFlagKeepsThePeriod expects 0.
TEST_P(SettingsLoadTest, ReadsTheValue) {
  WriteFile(GetParam().file);
  LoadSettings();
  EXPECT_EQ(GetParam().field(), GetParam().expected);
}

// The case's name field becomes the test name's suffix, so a failure names the case, for example
// Values/SettingsLoadTest.ReadsTheValue/PlusSign.
INSTANTIATE_TEST_SUITE_P(Values, SettingsLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The texts derived from what was read.
struct TextCase {
  const char* name;
  const char* file;
  const char* iconTitle;
  // As the cases show, this is 1 whenever the title contains ~N (for example "GRS ~N" or the
  // default "~N") and 0 for any other title, including an empty one.
  int isTemplate;
  const char* windowTitle;  // "before" when loading leaves it alone
  const char* zoneLabel;
  const char* backgroundName;
};

// A template title leaves WindowTitle alone, while a fixed title, even an empty one, becomes the
// window title. A UTF-8 degree sign (C2 B0) is read as the single byte B0, and a title longer than
// 59 characters keeps only its first 59. A zone row of 99 or -1 shows the default EST row's label.
// BackgroundSelection 5 is the last named colour, and 6 or -3 falls back to Black.
const TextCase kTextCases[] = {
    {"EmptyTitle", "[Quorvale]\nIconTitle=\n", "", 0, "", "- 5:00 EST Eastern Standard Time",
     "Black"},
    {"FixedTitle", "[Quorvale]\nIconTitle=Jupiter\n", "Jupiter", 0, "Jupiter",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"TemplateTitle", "[Quorvale]\nIconTitle=GRS ~N\n", "GRS ~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"DegreeSignFromUtf8", "[Quorvale]\nIconTitle=35\xC2\xB0 W\n", "35\xB0 W", 0, "35\xB0 W",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"TitleCutTo59", "[Quorvale]\nIconTitle=123456789012345678901234567890123456789012345678901234567890XYZ\n",
     "12345678901234567890123456789012345678901234567890123456789", 0,
     "12345678901234567890123456789012345678901234567890123456789",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"ZoneRow12", "[Quorvale]\nTimeZoneSelection=12abc\n", "~N", 1, "before",
     "-12:00 P12 Pacific Standard -12", "Black"},
    {"ZoneOutOfRangeShowsTheDefaultRow", "[Quorvale]\nTimeZoneSelection=99\n", "~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"NegativeZoneShowsTheDefaultRow", "[Quorvale]\nTimeZoneSelection=-1\n", "~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"LastBackground", "[Quorvale]\nBackgroundSelection=5\n", "~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Light Gray"},
    {"BackgroundOutOfRangeIsBlack", "[Quorvale]\nBackgroundSelection=6\n", "~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Black"},
    {"NegativeBackgroundIsBlack", "[Quorvale]\nBackgroundSelection=-3\n", "~N", 1, "before",
     "- 5:00 EST Eastern Standard Time", "Black"},
};

class SettingsTextTest : public SettingsFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingsTextTest, DerivesTheTexts) {
  const TextCase& k = GetParam();
  WriteFile(k.file);
  // Seeding WindowTitle with a known text lets each case tell whether loading replaced it or left
  // it untouched.
  WindowTitle.Assign("before");
  LoadSettings();
  EXPECT_EQ(Settings.IconTitle, k.iconTitle);
  EXPECT_EQ(IconTitleIsTemplate, k.isTemplate);
  EXPECT_EQ(WindowTitle, k.windowTitle);
  EXPECT_EQ(TimeZoneLabel, k.zoneLabel);
  EXPECT_EQ(BackgroundName, k.backgroundName);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& p) { return std::string(p.param.name); });

// When the file sets no interval flag, a period chosen earlier in the run survives loading, here 5
// seconds instead of the default 60.
TEST_F(SettingsFileTest, NoIntervalFlagKeepsAPeriodAlreadyChosen) {
  WriteFile("[Quorvale]\nRadio1=0\n");
  UpdateIntervalSeconds = 5;
  LoadSettings();
  EXPECT_EQ(UpdateIntervalSeconds, 5);
}

// An old file is saved as version 3.7, with IconTitle inserted straight after the version keys.
// The colour values that loading reduced to 8 bits are written back as 44 and 255, not as the 300
// and -1 in the file.
TEST_F(SettingsFileTest, AnOldFileIsSavedAsTheCurrentVersionWithOddValuesWrittenBack) {
  WriteFile("[Quorvale]\nVersionMajor=1\nVersionMinor=2\n[GaliSat]\nIo_Red=300\nIo_Green=-1\n");
  LoadSettings();
  ASSERT_EQ(SaveSettings(), 0);
  const std::string text = FileText();
  EXPECT_EQ(text.rfind("[Quorvale]\nVersionMajor=3\nVersionMinor=7\nIconTitle=~N\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nIo_Red=44\nIo_Green=255\n"), std::string::npos) << text;
}

// Saving keeps the user's comments, the unknown key, the meaningless line, the blank line and the
// foreign [Elsewhere] section exactly as written. Keys already present are changed where they
// stand, keeping the spaces around "=". The missing keys follow in their fixed order at the end of
// each section, before the blank line and comment that lead into the next section. [Elsewhere]'s
// Radio1=9 is left alone, because only the program's own sections are edited.
TEST_F(SettingsFileTest, SavingEditsTheUsersFileInPlace) {
  WriteFile(
      "; my settings\n"
      "[Quorvale]\n"
      "GRSLongitude = 35\n"
      "MyOwnKey=hello\n"
      "this line means nothing\n"
      "VersionMajor=3\n"
      "\n"
      "; moons below\n"
      "[GaliSat]\n"
      "InclineAngle=3\n"
      "[Elsewhere]\n"
      "Radio1=9\n");
  LoadSettings();
  Settings.GRSLongitude = 40;
  Settings.GaliSat.InclineAngle = -5;
  ASSERT_EQ(SaveSettings(), 0);
  // IconScale=0 appears here as an empty value, and an empty value loads back as 0, as
  // IconScaleEmptyIsFromTheScreen shows.
  EXPECT_EQ(FileText(),
            "; my settings\n"
            "[Quorvale]\n"
            "GRSLongitude = 40\n"
            "MyOwnKey=hello\n"
            "this line means nothing\n"
            "VersionMajor=3\n"
            "VersionMinor=7\n"
            "IconTitle=~N\n"
            "TimeZoneSelection=5\n"
            "DaylightSavingsTime=1\n"
            "DST_RB_Manual=0\n"
            "DST_RB_US=1\n"
            "DST_RB_UK=0\n"
            "DST_RB_Europe=0\n"
            "GRSMeasuredOn=\n"
            "GRSDriftPerMonth=0\n"
            "RestoredUpdateInterval=5\n"
            "Radio1=1\n"
            "Radio2=0\n"
            "Radio3=0\n"
            "Radio4=0\n"
            "RBNormal=1\n"
            "RBReverse=0\n"
            "BackgroundSelection=0\n"
            "AlwaysOnTop=0\n"
            "SaveIconPos=0\n"
            "IconXPos=0\n"
            "IconYPos=0\n"
            "IconScale=\n"
            "SiteLatitude=\n"
            "SiteLongitude=\n"
            "SiteName=\n"
            "MinJupiterAltitude=15\n"
            "MaxSunAltitude=-6\n"
            "SpotWindowMinutes=50\n"
            "RemindBeforeTransit=1\n"
            "RemindMinutes=15\n"
            "RemindMoonEvents=0\n"
            "ViewOrientation=north-up\n"
            "\n"
            "; moons below\n"
            "[GaliSat]\n"
            "InclineAngle=-5\n"
            "Radio1=0\n"
            "Radio2=1\n"
            "Radio3=0\n"
            "Radio4=0\n"
            "MoonSize1=1\n"
            "MoonSize2=0\n"
            "JupiterSize2=1\n"
            "JupiterSize4=0\n"
            "Jupiter_Red=255\n"
            "Jupiter_Green=255\n"
            "Jupiter_Blue=0\n"
            "Io_Red=255\n"
            "Io_Green=0\n"
            "Io_Blue=0\n"
            "Europa_Red=255\n"
            "Europa_Green=255\n"
            "Europa_Blue=255\n"
            "Ganymede_Red=0\n"
            "Ganymede_Green=255\n"
            "Ganymede_Blue=0\n"
            "Callisto_Red=192\n"
            "Callisto_Green=192\n"
            "Callisto_Blue=192\n"
            "VPEarth=1\n"
            "VPJupiter=0\n"
            "VPOther=0\n"
            "OtherInclineAngle=15\n"
            "[Elsewhere]\n"
            "Radio1=9\n");
}

TEST_F(SettingsFileTest, ACrLfFileStaysCrLf) {
  WriteFile("[Quorvale]\r\nGRSLongitude=35\r\n");
  LoadSettings();
  ASSERT_EQ(SaveSettings(), 0);
  const std::string text = FileText();
  // The expected text is the old-file default text with every LF turned into CRLF, and
  // GRSLongitude then moved to where the user's file had it.
  std::string expected = OldFileDefaultText();
  // The search resumes at at + 2 because inserting "\r" at at pushes the "\n" to at + 1. For
  // "[Quorvale]\nX", the LF at 10 becomes a CRLF at 10 and 11, and the next search begins at 12.
  for (std::size_t at = expected.find('\n'); at != std::string::npos;
       at = expected.find('\n', at + 2)) {
    expected.insert(at, "\r");
  }
  // GRSLongitude was there first, so it stays the first key.
  const std::string grs = "GRSLongitude=35\r\n";
  expected.erase(expected.find(grs), grs.size());
  // The line is put back just after the first line break, that is, directly below the file's first
  // line, which is the section header.
  expected.insert(expected.find("\r\n") + 2, grs);
  EXPECT_EQ(text, expected);
}

TEST_F(SettingsFileTest, TheDegreeSignIsSavedAsUtf8) {
  LoadSettings();
  // The record holds the degree sign as the single byte B0; the file must hold it as the two-byte
  // UTF-8 form C2 B0.
  Settings.IconTitle.Assign("~N at 35\xB0");
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_NE(FileText().find("\nIconTitle=~N at 35\xC2\xB0\n"), std::string::npos);
}

// Saving removes CR and LF from the title, so a title cannot end its line and start a new [Evil]
// section. Reloading then gives the stripped title, while the record in memory keeps the original
// until it is reset.
TEST_F(SettingsFileTest, ATitleCannotInjectLinesIntoTheFile) {
  LoadSettings();
  Settings.IconTitle.Assign("a\r\n[Evil]\r\nz=1");
  ASSERT_EQ(SaveSettings(), 0);
  const std::string text = FileText();
  EXPECT_NE(text.find("\nIconTitle=a[Evil]z=1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n[Evil]"), std::string::npos) << text;
  EXPECT_EQ(Settings.IconTitle, "a\r\n[Evil]\r\nz=1");  // memory keeps what the user typed
  ResetSettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.IconTitle, "a[Evil]z=1");
}

// Paths at which nothing can be saved; the folder is left exactly as it was.
struct UnwritableCase {
  const char* name;
  // Sets up the problem inside the fixture's folder at QUORVALE.INI, the name SettingsPath uses in
  // these tests.
  void (*prepare)(const TempFolder& folder);
};

// The cases are a 0444 file, a 0400 target reached through a link, a folder at the path, two links
// that point at each other, and a link into a folder that does not exist. Under root, an open for
// writing would not refuse the 0444 file, so that case also covers a save run as root.
const UnwritableCase kUnwritableCases[] = {
    {"ReadOnlyFileEvenForRoot",
     [](const TempFolder& f) {
       WriteFileBytes(f.Path("QUORVALE.INI"), "[Quorvale]\nGRSLongitude=20\n");
       ::chmod(f.Path("QUORVALE.INI").c_str(), 0444);
     }},
    {"ReadOnlyFileBehindALink",
     [](const TempFolder& f) {
       WriteFileBytes(f.Path("real.ini"), "[Quorvale]\nGRSLongitude=20\n");
       ::chmod(f.Path("real.ini").c_str(), 0400);
       MakeLink("real.ini", f.Path("QUORVALE.INI").c_str());
     }},
    {"FolderAtThePath", [](const TempFolder& f) { ::mkdir(f.Path("QUORVALE.INI").c_str(), 0755); }},
    {"LoopOfLinks",
     [](const TempFolder& f) {
       MakeLink("other", f.Path("QUORVALE.INI").c_str());
       MakeLink("QUORVALE.INI", f.Path("other").c_str());
     }},
    {"LinkIntoAMissingFolder",
     [](const TempFolder& f) { MakeLink("gone/QUORVALE.INI", f.Path("QUORVALE.INI").c_str()); }},
};

class SettingsUnwritableTest : public SettingsFileTest,
                               public ::testing::WithParamInterface<UnwritableCase> {};

// Entries, text and lstat data are taken before loading, so the checks can show that the save
// neither replaced the path (same inode) nor changed its mode. lstat reads a link itself rather
// than its target.
TEST_P(SettingsUnwritableTest, SaveFailsAndTouchesNothing) {
  GetParam().prepare(folder_);
  const std::vector<std::string> entries = folder_.Entries();
  const std::string before = FileText();
  struct stat info {};
  ::lstat(SettingsPath.c_str(), &info);
  LoadSettings();
  Settings.GRSLongitude = 44;
  EXPECT_EQ(SaveSettings(), -1);
  EXPECT_EQ(folder_.Entries(), entries);
  EXPECT_EQ(FileText(), before);
  struct stat after {};
  ::lstat(SettingsPath.c_str(), &after);
  EXPECT_EQ(after.st_ino, info.st_ino);
  EXPECT_EQ(after.st_mode, info.st_mode);
  EXPECT_EQ(Settings.GRSLongitude, 44);  // memory keeps the new value for the run
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsUnwritableTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Neither folder exists, so the save fails; the empty listing shows that it does not create the
// missing folders.
TEST_F(SettingsFileTest, AMissingFolderGivesMinusOne) {
  SettingsPath = folder_.Path("not/here/QUORVALE.INI");
  LoadSettings();
  EXPECT_EQ(SaveSettings(), -1);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{});
}

// The save writes through the link into store/mine.ini. lstat then shows the path is still a link
// and was not replaced by a regular file, and rfind(..., 0) == 0 checks that the target's text
// begins with the new value.
TEST_F(SettingsFileTest, ALinkIsWrittenThroughAndStaysALink) {
  ASSERT_EQ(::mkdir(folder_.Path("store").c_str(), 0755), 0);
  WriteFileBytes(folder_.Path("store/mine.ini"), "[Quorvale]\nGRSLongitude=20\n");
  ASSERT_EQ(::symlink("store/mine.ini", SettingsPath.c_str()), 0);
  LoadSettings();
  EXPECT_EQ(Settings.GRSLongitude, 20);
  Settings.GRSLongitude = 21;
  ASSERT_EQ(SaveSettings(), 0);
  struct stat info {};
  ASSERT_EQ(::lstat(SettingsPath.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFileBytes(folder_.Path("store/mine.ini")).rfind("[Quorvale]\nGRSLongitude=21\n", 0),
            0u);
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"QUORVALE.INI", "store"}));
}

// A call of the file layer that fails this way does not fail the save: the
// layer's callers repeat an interrupted call where that is allowed, a close
// has released the file whatever it reports, and a short write goes on.
bool Survivable(FileOp op, const FileFault& fault) {
  if (fault.shortWrite) return true;
  // EIO and ENOSPC fail the save whichever call they hit; only EINTR depends on the call.
  if (fault.error != EINTR) return false;
  switch (op) {
    case FileOp::Open: case FileOp::Read: case FileOp::Write: case FileOp::Sync:
    // Unlike in-place saving, this path may call fchmod and fchown on the new file, and an
    // interrupted call of either is repeated. An interrupted Rename is not in the list, so it
    // still fails the save.
    case FileOp::Fchmod: case FileOp::Fchown: case FileOp::Close:
      return true;
    default:
      return false;
  }
}

// A fault-free save first logs its file calls. Then, for each call and each of four faults (EIO,
// ENOSPC, EINTR and a short write), the starting state is restored, that one call is made to fail,
// and the save runs again. The result must be 0 exactly when Survivable says so, and the folder
// must hold the old file, the new file or nothing, never a leftover temporary file. Both cases
// run: saving over an old file and saving where none exists yet.
TEST_F(SettingsFileTest, EveryFailingCallLeavesTheOldFileOrTheNewOne) {
  const char* const oldText = "; kept\n[Quorvale]\nGRSLongitude=20\n";
  for (const bool oldFileExists : {true, false}) {
    SCOPED_TRACE(oldFileExists ? "over an old file" : "no file yet");
    auto restore = [&] {
      ::unlink(SettingsPath.c_str());
      if (oldFileExists) WriteFile(oldText);
    };
    restore();
    LoadSettings();
    Settings.GRSLongitude = 30;

    // A save without faults: its calls, and the file it writes.
    SetFileFault({});
    ASSERT_EQ(SaveSettings(), 0);
    const std::vector<FileOp> calls = FileCallLog();
    const std::string newText = FileText();
    ASSERT_NE(newText.find("GRSLongitude=30"), std::string::npos);
    std::size_t renameAt = 0;
    while (renameAt < calls.size() && calls[renameAt] != FileOp::Rename) ++renameAt;
    // The save must include a Rename, because the rename is what decides whether the old or the
    // new file is seen.
    ASSERT_LT(renameAt, calls.size());

    for (std::size_t n = 1; n <= calls.size(); ++n) {
      const FileOp op = calls[n - 1];
      for (const FileFault& fault : {FileFault{long(n), EIO, false}, FileFault{long(n), ENOSPC, false},
                                     FileFault{long(n), EINTR, false}, FileFault{long(n), 0, true}}) {
        SCOPED_TRACE("call " + std::to_string(n) + " " + FileOpName(op) + " errno " +
                     std::to_string(fault.error) + (fault.shortWrite ? " short" : ""));
        restore();
        SetFileFault(fault);
        const std::int16_t result = SaveSettings();
        ClearFileFault();
        const bool survives = Survivable(op, fault);
        EXPECT_EQ(result, survives ? 0 : -1);
        // n - 1 is the call's index from zero. If Rename is at index 4, a fault at n = 6 (index 5)
        // comes after the rename, so the new text must already be in place even though the save
        // returns -1. A fault at the rename itself, n = 5, must leave the old state.
        const bool expectNew = survives || n - 1 > renameAt;  // after the rename
        if (expectNew) {
          EXPECT_EQ(FileText(), newText);
        } else if (oldFileExists) {
          EXPECT_EQ(FileText(), oldText);
        } else {
          EXPECT_FALSE(PathExists(SettingsPath));
        }
        const std::vector<std::string> entries = folder_.Entries();
        EXPECT_EQ(entries, (expectNew || oldFileExists ? std::vector<std::string>{"QUORVALE.INI"}
                                                       : std::vector<std::string>{}));
      }
    }
  }
}

// Saves once in the C locale, then switches to a locale whose decimal point is a comma and saves
// again; the two files must match byte for byte, so no number may be written with a comma.
TEST_F(SettingsFileTest, ADecimalCommaLocaleChangesNothingWritten) {
  LoadSettings();
  Settings.GRSLongitude = -1234567;
  Settings.IconXPos = 12345;
  ASSERT_EQ(SaveSettings(), 0);
  const std::string inC = FileText();
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                           "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      if (std::string(std::localeconv()->decimal_point) == ",") {
        chosen = name;
        break;
      }
      // A locale that loads but still uses a period is dropped at once, so the loop does not leave
      // it active.
      std::setlocale(LC_ALL, "C");
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ::unlink(SettingsPath.c_str());
  const std::int16_t result = SaveSettings();
  // The C locale is restored before the assertion, because a failing ASSERT returns early and
  // would otherwise leave the comma locale set for the tests that follow.
  std::setlocale(LC_ALL, "C");
  ASSERT_EQ(result, 0);
  EXPECT_EQ(FileText(), inC) << chosen;
  EXPECT_NE(inC.find("\nGRSLongitude=-1234567\n"), std::string::npos);
}

}  // namespace
