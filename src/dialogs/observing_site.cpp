/*
 * Runs the observing-site dialog over Settings: WM_INITDIALOG copies the site, the altitude limits
 * and the reminder into the controls and notes where an empty site would come from. "Clear Skies"
 * first asks FieldProblem for the first unusable field and, finding one, refuses and keeps the
 * dialog open. Only then does TakeControls copy the fields into Settings, which it can do because
 * it reads the numbers without checking them again. The dialog then ends, the file is saved,
 * TransitTable[0] is set to -1 and everything is refreshed. FieldsFromComputerZone serves both the
 * "From my time zone" button and FillSiteFromComputerZone, so the fields and the settings get the
 * same text.
 */
#include "dialogs/observing_site.h"

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_controls.h"
#include "ephemeris/refresh.h"
#include "observing/observing_site.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "resources/dialog_templates.h"
#include "settings/settings.h"
#include "sky/site.h"
#include "text/number_text.h"
#include "time/transit_table.h"

namespace {

// The ranges the dialog accepts, degrees and minutes.
constexpr int kLowestJupiter = 0, kHighestJupiter = 90;
constexpr int kLowestSun = -18, kHighestSun = 0;
constexpr int kFewestMinutes = 1, kMostMinutes = 240;

// Only space characters are cut from the ends; tabs stay. A field of nothing but spaces becomes
// empty, which the site checks treat as left empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Where the site comes from while its fields are empty.
void WriteSiteNote(WindowHandle dialog) {
  // Written once, at WM_INITDIALOG; filling the fields from the zone later leaves this note
  // unchanged.
  const ObservingSite zone = SiteFromComputerZone();
  std::string note = zone.site ? "Left empty: " + DescribeSiteInUse(zone)
                               : "Left empty: no site (" + zone.note + ")";
  SetDlgItemText(dialog, kIdSiteNote, note);
}

void InitObservingSite(WindowHandle dialog) {
  const SettingsRecord& s = Settings;
  SetDlgItemText(dialog, kIdSiteLatitude, s.SiteLatitude.View());
  SetDlgItemText(dialog, kIdSiteLongitude, s.SiteLongitude.View());
  SetDlgItemText(dialog, kIdSiteName, s.SiteName.View());
  SetDlgItemInt(dialog, kIdMinJupiterAltitude, s.MinJupiterAltitude, true);
  SetDlgItemInt(dialog, kIdMaxSunAltitude, s.MaxSunAltitude, true);
  CheckFromFlag(dialog, kIdRemindTransit, s.RemindBeforeTransit);
  SetDlgItemInt(dialog, kIdRemindMinutes, s.RemindMinutes, true);
  CheckFromFlag(dialog, kIdRemindMoonEvents, s.RemindMoonEvents);
  WriteSiteNote(dialog);
}

// The box is owned by the dialog, so the dialog stays open behind it and nothing is taken.
void Refuse(WindowHandle dialog, const std::string& message) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(dialog, message, "Quorvale", MB_OK | MB_ICONEXCLAMATION);
}

// The site fields as the computer's time zone fills them: latitude,
// longitude and name; nothing when the zone names no place (`note` says why).
struct ZoneFields {
  std::string latitude, longitude, name;
};
// note is written only when the zone gives no site; on success it keeps what the caller passed.
std::optional<ZoneFields> FieldsFromComputerZone(std::string& note) {
  const ObservingSite zone = SiteFromComputerZone();
  if (!zone.site) {
    note = zone.note;
    return std::nullopt;
  }
  // The degrees go through FormatDegreesText, the same formatting TakeControls applies to typed
  // values.
  return ZoneFields{FormatDegreesText(zone.site->latitude), FormatDegreesText(zone.site->longitude), zone.name};
}

void FillFromTimeZone(WindowHandle dialog) {
  std::string note;
  const std::optional<ZoneFields> fields = FieldsFromComputerZone(note);
  if (!fields) {
    Refuse(dialog, "Your computer's time zone gives no site: " + note + ".\rEnter your site's latitude and longitude.");
    return;
  }
  SetDlgItemText(dialog, kIdSiteLatitude, fields->latitude);
  SetDlgItemText(dialog, kIdSiteLongitude, fields->longitude);
  SetDlgItemText(dialog, kIdSiteName, fields->name);
}

// A whole number within lowest..highest typed into an edit, or nothing.
std::optional<int> NumberIn(WindowHandle dialog, int id, int lowest, int highest) {
  const std::string_view text = Trimmed(DlgItemText(dialog, id));
  const std::optional<double> value = ParseDecimalText(text);
  // Rejects text that does not parse, a fraction and anything out of range: "12.5" parses to 12.5,
  // whose int cast 12 differs, so nothing; "-6" for the Sun lies within -18..0 and gives -6; "91"
  // for Jupiter fails the upper bound.
  if (!value || *value != static_cast<double>(static_cast<int>(*value)) || *value < lowest || *value > highest) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// The first field that cannot be used, as a message naming it; nothing when
// every field is good.
std::optional<std::string> FieldProblem(WindowHandle dialog) {
  const std::string_view latitude = Trimmed(DlgItemText(dialog, kIdSiteLatitude));
  const std::string_view longitude = Trimmed(DlgItemText(dialog, kIdSiteLongitude));
  // True when exactly one of the two is empty; the message names the empty one, so a longitude
  // given alone reports "Latitude".
  if (latitude.empty() != longitude.empty()) {
    return std::string(latitude.empty() ? "Latitude" : "Longitude") +
           ": give both the latitude and the longitude,\ror leave both empty for the place of your time zone.";
  }
  if (!latitude.empty()) {
    if (const DegreesReading read = ReadLatitudeText(latitude); !read.ok) return "Latitude: " + read.error;
    if (const DegreesReading read = ReadLongitudeText(longitude); !read.ok) return "Longitude: " + read.error;
  }
  // A name is never cut without a word.
  constexpr std::size_t kLongestName = decltype(Settings.SiteName)::capacity;
  // The length is counted after trimming, on the same text TakeControls stores.
  if (const std::size_t length = Trimmed(DlgItemText(dialog, kIdSiteName)).size(); length > kLongestName) {
    return "Name: " + FormatInteger(static_cast<long long>(length)) + " characters, but a site's name has at most " +
           FormatInteger(static_cast<long long>(kLongestName)) + ".\rShorten it.";
  }
  if (!NumberIn(dialog, kIdMinJupiterAltitude, kLowestJupiter, kHighestJupiter)) {
    return "Jupiter stands at least: enter whole degrees from 0 to 90.";
  }
  if (!NumberIn(dialog, kIdMaxSunAltitude, kLowestSun, kHighestSun)) {
    return "The Sun at most: enter whole degrees from -18 to 0\r(-6 is the end of civil twilight, -12 of nautical).";
  }
  // Minutes are checked only while the reminder is ticked; unticked, any text in that edit passes.
  if (IsDlgButtonChecked(dialog, kIdRemindTransit) == BST_CHECKED &&
      !NumberIn(dialog, kIdRemindMinutes, kFewestMinutes, kMostMinutes)) {
    return "Remind me: enter the minutes before a transit, from 1 to 240.";
  }
  return std::nullopt;
}

void TakeControls(WindowHandle dialog) {
  SettingsRecord& s = Settings;
  const std::string_view latitude = Trimmed(DlgItemText(dialog, kIdSiteLatitude));
  const std::string_view longitude = Trimmed(DlgItemText(dialog, kIdSiteLongitude));
  // Written as the program writes degrees, so the file reads back the same.
  s.SiteLatitude.Assign(latitude.empty() ? std::string() : FormatDegreesText(ReadLatitudeText(latitude).degrees));
  s.SiteLongitude.Assign(longitude.empty() ? std::string()
                                           : FormatDegreesText(ReadLongitudeText(longitude).degrees));
  s.SiteName.Assign(Trimmed(DlgItemText(dialog, kIdSiteName)));
  // Dereferenced without a check: ClearSkies calls this only after FieldProblem has accepted both
  // altitudes.
  s.MinJupiterAltitude = static_cast<std::int16_t>(*NumberIn(dialog, kIdMinJupiterAltitude, kLowestJupiter, kHighestJupiter));
  s.MaxSunAltitude = static_cast<std::int16_t>(*NumberIn(dialog, kIdMaxSunAltitude, kLowestSun, kHighestSun));
  s.RemindBeforeTransit = FlagFromCheck(dialog, kIdRemindTransit);
  // Stored only when in range, so with the reminder unticked and "0" in the edit the earlier
  // RemindMinutes stays and is shown again next time.
  if (const std::optional<int> minutes = NumberIn(dialog, kIdRemindMinutes, kFewestMinutes, kMostMinutes)) {
    s.RemindMinutes = static_cast<std::int16_t>(*minutes);
  }
  s.RemindMoonEvents = FlagFromCheck(dialog, kIdRemindMoonEvents);
}

void ClearSkies(WindowHandle dialog) {
  if (const std::optional<std::string> problem = FieldProblem(dialog)) {
    Refuse(dialog, *problem);
    return;
  }
  TakeControls(dialog);
  // Ending the dialog before saving means a save-failure box, which has no owner, appears after
  // the dialog has closed.
  EndDialog(dialog, 0);
  SaveSettingsOrTellUser();
  TransitTable[0] = -1;  // the day's transits, and what the site sees of them, anew
  Refresh();
}

}  // namespace

bool ObservingSiteProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  (void)lParam;
  if (message == WM_INITDIALOG) {
    InitObservingSite(dialog);
    return true;
  }
  if (message != WM_COMMAND) return false;
  // wParam is compared whole, so a command matches only when the notification code in its high
  // word is zero, as it is for button clicks.
  if (wParam == static_cast<MessageParam>(kIdClearSkies)) {
    ClearSkies(dialog);
    return true;
  }
  if (wParam == static_cast<MessageParam>(kIdSiteFromZone)) {
    FillFromTimeZone(dialog);
    return true;
  }
  // Escape (or the close box): the dialog ends and the settings stay as they were.
  if (wParam == static_cast<MessageParam>(IDCANCEL)) {
    EndDialog(dialog, 0);
    return true;
  }
  return false;
}

bool FillSiteFromComputerZone() {
  std::string note;
  const std::optional<ZoneFields> fields = FieldsFromComputerZone(note);
  // On failure the zone's note is dropped and Settings are left untouched; on success nothing is
  // saved or refreshed here.
  if (!fields) return false;
  Settings.SiteLatitude.Assign(fields->latitude);
  Settings.SiteLongitude.Assign(fields->longitude);
  Settings.SiteName.Assign(fields->name);
  return true;
}
