#include "dialogs/about_box.h"

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_controls.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/clock.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/transit_table.h"
#include "time/zone_table.h"

namespace {

constexpr int kFirstLongitude = 0;  // the longitude list offers every whole degree
constexpr int kLastLongitude = 359;

// The daylight-saving box and rules mean nothing for the computer's own
// zone, which knows its rules itself: greyed, keeping their values.
constexpr int kZoneRuleControls[] = {kIdDaylightSaving, kIdDstManual, kIdDstUS, kIdDstUK, kIdDstEurope};

void FillLists(WindowHandle dialog) {
  for (const ZoneRow& row : ZoneTable) ComboAddString(dialog, kIdTimeZoneList, row.label);
  ComboAddString(dialog, kIdTimeZoneList, ZoneLabelFor(kComputerZoneSelection, ReadCalendarTime()));
  for (int degrees = kFirstLongitude; degrees <= kLastLongitude; ++degrees) {
    ComboAddString(dialog, kIdLongitudeList, FormatInteger(degrees));
  }
  for (const char* name : BackgroundNames) ComboAddString(dialog, kIdBackgroundList, name);
}

void EnableZoneRules(WindowHandle dialog) {
  const bool computerZone = ComboGetCurSel(dialog, kIdTimeZoneList) == kComputerZoneSelection;
  for (const int id : kZoneRuleControls) EnableDlgItem(dialog, id, !computerZone);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// What the user typed, as a message may quote it: short, on one line.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 20;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

// The spot's measurement as typed: nothing when both fields are good, else
// the message naming the field at fault. Both empty is a fixed longitude; a
// date needs its drift (an empty one would silently mean 0), and a drift
// other than 0 needs the date it counts from (without one it would be
// silently ignored).
std::optional<std::string> GrsFieldProblem(WindowHandle dialog) {
  const std::string_view date = Trimmed(DlgItemText(dialog, kIdGrsMeasuredOn));
  if (!date.empty() && !ParseCalendarDate(date)) {
    return "Measured on: " + Quoted(date) +
           " is not a date.\rEnter the day of the measurement as YYYY-MM-DD,\r"
           "for example 2026-06-01, or leave it empty for a fixed longitude.";
  }
  const std::string_view drift = Trimmed(DlgItemText(dialog, kIdGrsDrift));
  if (drift.empty() && !date.empty()) {
    return "Drift per month: empty.\rEnter the spot's drift in degrees per month from -10 to 10,\r"
           "for example 1.75, or 0 when it stays where it was measured.";
  }
  const std::optional<double> value = drift.empty() ? 0.0 : ParseDecimalText(drift);
  if (!value || *value < -kMaxGrsDriftPerMonth || *value > kMaxGrsDriftPerMonth) {
    return "Drift per month: " + Quoted(drift) +
           " is not a number from -10 to 10.\rEnter the spot's drift in degrees per month,\r"
           "for example 1.75 (a point before the decimals).";
  }
  if (date.empty() && *value != 0) {
    return "Measured on: empty, but the drift is " + Quoted(drift) +
           " per month.\rEnter the day of the measurement as YYYY-MM-DD,\r"
           "or empty the drift too for a fixed longitude.";
  }
  return std::nullopt;
}

void InitAboutBox(WindowHandle dialog) {
  const SettingsRecord& s = Settings;
  SetDlgItemText(dialog, kIdIconTitle, s.IconTitle.View());
  FillLists(dialog);
  // The computer's zone is listed with its offset of this moment.
  if (IsComputerZone(s.TimeZoneSelection)) TimeZoneLabel.Assign(ZoneLabelFor(s.TimeZoneSelection, ReadCalendarTime()));
  ComboSelectString(dialog, kIdTimeZoneList, TimeZoneLabel.View());
  CheckFromFlag(dialog, kIdDaylightSaving, s.DaylightSavingsTime);
  CheckFromFlag(dialog, kIdDstManual, s.DST_RB_Manual);
  CheckFromFlag(dialog, kIdDstUS, s.DST_RB_US);
  CheckFromFlag(dialog, kIdDstUK, s.DST_RB_UK);
  CheckFromFlag(dialog, kIdDstEurope, s.DST_RB_Europe);
  // A prefix search, as the list has always done: a stored 95 selects "95".
  ComboSelectString(dialog, kIdLongitudeList, FormatInteger(s.GRSLongitude));
  SetDlgItemText(dialog, kIdGrsMeasuredOn, s.GRSMeasuredOn.View());
  SetDlgItemText(dialog, kIdGrsDrift, FormatGrsDrift(s.GRSDriftPerMonth));
  CheckFromFlag(dialog, kIdRealTime, s.Radio1);
  CheckFromFlag(dialog, kIdOneSecond, s.Radio2);
  CheckFromFlag(dialog, kIdFiveSeconds, s.Radio3);
  CheckFromFlag(dialog, kIdTenSeconds, s.Radio4);
  CheckFromFlag(dialog, kIdRotationNormal, s.RBNormal);
  CheckFromFlag(dialog, kIdRotationReverse, s.RBReverse);
  ComboSelectString(dialog, kIdBackgroundList, BackgroundName.View());
  CheckFromFlag(dialog, kIdAlwaysOnTop, s.AlwaysOnTop);
  CheckFromFlag(dialog, kIdSaveIconPos, s.SaveIconPos);
  EnableZoneRules(dialog);
}

// Takes a list's selected row and its text. A list without a selection (the
// stored value matched no entry, e.g. a hand-edited file) keeps what is stored.
template <std::size_t N>
void TakeListRow(WindowHandle dialog, int id, std::int32_t& row, FixedText<N>& label) {
  const int selected = ComboGetCurSel(dialog, id);
  if (selected == CB_ERR) return;
  row = selected;
  label.Assign(ComboItemText(dialog, id, selected));
}

void TakeControls(WindowHandle dialog) {
  SettingsRecord& s = Settings;
  char title[decltype(s.IconTitle)::capacity + 1] = {};
  const int length = GetDlgItemText(dialog, kIdIconTitle, title, sizeof title);
  s.IconTitle.Assign(std::string_view(title, static_cast<std::size_t>(length)));
  if (s.IconTitle.Empty()) s.IconTitle.Assign("~N");
  TakeListRow(dialog, kIdTimeZoneList, s.TimeZoneSelection, TimeZoneLabel);
  s.DaylightSavingsTime = FlagFromCheck(dialog, kIdDaylightSaving);
  s.DST_RB_Manual = FlagFromCheck(dialog, kIdDstManual);
  s.DST_RB_US = FlagFromCheck(dialog, kIdDstUS);
  s.DST_RB_UK = FlagFromCheck(dialog, kIdDstUK);
  s.DST_RB_Europe = FlagFromCheck(dialog, kIdDstEurope);
  // Without a selection a hand-edited longitude (say 95) stays as it is.
  const int longitude = ComboGetCurSel(dialog, kIdLongitudeList);
  if (longitude != CB_ERR) s.GRSLongitude = ReadDecimalNumber(ComboItemText(dialog, kIdLongitudeList, longitude));
  s.GRSMeasuredOn.Assign(Trimmed(DlgItemText(dialog, kIdGrsMeasuredOn)));
  // Checked before: empty only together with the date, for a fixed longitude.
  const std::string_view drift = Trimmed(DlgItemText(dialog, kIdGrsDrift));
  s.GRSDriftPerMonth = drift.empty() ? 0.0 : ParseDecimalText(drift).value_or(0.0);
  s.Radio1 = FlagFromCheck(dialog, kIdRealTime);
  s.Radio2 = FlagFromCheck(dialog, kIdOneSecond);
  s.Radio3 = FlagFromCheck(dialog, kIdFiveSeconds);
  s.Radio4 = FlagFromCheck(dialog, kIdTenSeconds);
  s.RBNormal = FlagFromCheck(dialog, kIdRotationNormal);
  s.RBReverse = FlagFromCheck(dialog, kIdRotationReverse);
  TakeListRow(dialog, kIdBackgroundList, s.BackgroundSelection, BackgroundName);
  s.AlwaysOnTop = FlagFromCheck(dialog, kIdAlwaysOnTop);
  s.SaveIconPos = FlagFromCheck(dialog, kIdSaveIconPos);
}

// Brings the running program up to date with the settings just taken.
void ApplySettings() {
  DeriveUpdateInterval();
  KillTimer(MainWindow, 0);
  SetTimer(MainWindow, 0, TimerPeriodMs(UpdateIntervalSeconds));
  UpdateZoneOffset();
  ApplyIconTitle();
  // A fixed title shows at once; a template is written by the refresh below.
  if (IconTitleIsTemplate == 0) SetWindowText(MainWindow, WindowTitle.View());
  SetWindowPos(MainWindow, Settings.AlwaysOnTop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
  TransitTable[0] = -1;  // the next refresh computes the day's transits anew
  Refresh();
}

void ClearSkies(WindowHandle dialog) {
  // A measurement that cannot be used keeps the dialog open; nothing is taken.
  if (const std::optional<std::string> problem = GrsFieldProblem(dialog)) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(dialog, *problem, "Quorvale", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  TakeControls(dialog);
  // The dialog is ended first, so a message about the file follows its closing.
  EndDialog(dialog, 0);
  SaveSettingsOrTellUser();
  ApplySettings();
}

}  // namespace

bool AboutBoxProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (message == WM_INITDIALOG) {
    InitAboutBox(dialog);
    return true;  // the focus goes to the first tab stop, the title edit
  }
  if (message == WM_COMMAND && wParam == static_cast<MessageParam>(kIdClearSkies)) {
    ClearSkies(dialog);
    return true;
  }
  if (message == WM_COMMAND && wParam == static_cast<MessageParam>(kIdTimeZoneList) && lParam == CBN_SELCHANGE) {
    EnableZoneRules(dialog);
  }
  return false;
}
