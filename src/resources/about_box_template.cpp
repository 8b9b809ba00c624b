// "AboutBox": the settings dialog. The working controls come first, in tab
// order, so that the title edit is the first tab stop; the fixed texts, the
// icon and the shade frames follow. The spot's area holds its measured
// longitude, the date of that measurement and its drift, and names where
// current values are published.
#include "resources/dialog_templates.h"

namespace {

using enum ControlKind;

constexpr std::uint32_t kEditStyle = kGroupStart | kTabStop | kAutoHorizontalScroll;  // no border
constexpr std::uint32_t kListStyle = kTabStop | kVerticalScroll;
constexpr std::uint32_t kCheck = kTabStop | kAutomatic;
constexpr std::uint32_t kRadio = kAutomatic;
constexpr std::uint32_t kFirstRadio = kGroupStart | kTabStop | kAutomatic;

constexpr DialogControl kAboutBoxControls[] = {
    // id, kind, text, x, y, cx, cy, style, class
    {kIdIconTitle, kEdit, "", 7, 104, 125, 8, kEditStyle, ""},
    {kIdTimeZoneList, kComboDropDownList, "", 5, 129, 131, 83, kListStyle, ""},
    {kIdDaylightSaving, kCheckBox, "Daylight Savings/Summer Time", 14, 148, 113, 8, kCheck, "BorCheck"},
    {kIdDstManual, kRadioButton, "Manual", 10, 162, 33, 7, kFirstRadio, "BorRadio"},
    {kIdDstUS, kRadioButton, "US", 51, 162, 19, 7, kRadio, "BorRadio"},
    {kIdDstUK, kRadioButton, "UK", 76, 162, 20, 7, kRadio, "BorRadio"},
    {kIdDstEurope, kRadioButton, "Europe", 100, 162, 32, 7, kRadio, "BorRadio"},
    {kIdLongitudeList, kComboDropDownList, "", 96, 178, 30, 64, kGroupStart | kListStyle, ""},
    {kIdGrsMeasuredOn, kEdit, "", 70, 190, 48, 10, kTabStop | kBorder, ""},
    {kIdGrsDrift, kEdit, "", 70, 202, 26, 10, kTabStop | kBorder | kAlignRight, ""},
    {kIdRealTime, kRadioButton, "Real-Time", 150, 105, 43, 7, kTabStop | kRadio, "BorRadio"},
    {kIdOneSecond, kRadioButton, "1s", 202, 105, 21, 7, kRadio, "BorRadio"},
    {kIdFiveSeconds, kRadioButton, "5s", 225, 105, 17, 7, kRadio, "BorRadio"},
    {kIdTenSeconds, kRadioButton, "10s", 246, 105, 21, 7, kRadio, "BorRadio"},
    {kIdBackgroundList, kComboDropDownList, "", 195, 123, 70, 64, kGroupStart | kTabStop, ""},
    {kIdAlwaysOnTop, kCheckBox, "Icon is always on top of windows", 150, 138, 118, 10, kCheck, "BorCheck"},
    {kIdSaveIconPos, kCheckBox, "Preserve icon's screen position", 150, 149, 116, 10, kCheck, "BorCheck"},
    {kIdRotationNormal, kRadioButton, "Normal Rotation", 152, 177, 63, 6, kFirstRadio, "BorRadio"},
    {kIdRotationReverse, kRadioButton, "Reverse", 227, 177, 39, 6, kRadio, "BorRadio"},
    {kIdClearSkies, kDefaultPushButton, "Clear Skies", 188, 219, 47, 15, kGroupStart | kTabStop, ""},

    {kFixedItem, kIcon, "QUORVALE_ICON", 5, 5, 16, 16, 0, ""},
    {kFixedItem, kStaticText, "Quorvale - Version 3.7", 25, 4, 76, 8, kAlignCentre, ""},
    {kFixedItem, kStaticText, "Icon Title:", 4, 93, 33, 8, 0, ""},
    {kFixedItem, kStaticText, "Your time zone:", 5, 121, 55, 8, 0, ""},
    {kFixedItem, kStaticText, "Update Interval:", 147, 93, 55, 8, 0, ""},
    {kFixedItem, kStaticText, "Background:", 153, 124, 40, 8, 0, ""},
    {kFixedItem, kStaticText, "Rotation Direction:", 147, 165, 62, 8, 0, ""},
    {kFixedItem, kStaticText, "Great Red Spot Longitude:", 7, 179, 86, 9, 0, ""},
    {kFixedItem, kStaticText, "Measured on:", 10, 191, 56, 8, 0, ""},
    {kFixedItem, kStaticText, "Drift per month:", 10, 203, 58, 8, 0, ""},
    {kFixedItem, kStaticText, "\xB0", 98, 203, 4, 8, 0, ""},
    // Where observers publish the spot's current longitude and drift.
    {kFixedItem, kStaticText, "Current values: JUPOS (jupos.org),", 10, 215, 124, 8, 0, ""},
    {kFixedItem, kStaticText, "ALPO-Japan, BAA Jupiter Section", 10, 223, 124, 8, 0, ""},
    // Shades around: the title edit, the daylight-saving area, the longitude
    // area, the interval radios, the background and check boxes, the rotation.
    {kFixedItem, kGroupFrame, "", 4, 101, 132, 15, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 5, 143, 131, 31, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 5, 176, 131, 57, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 147, 101, 122, 14, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 147, 119, 122, 42, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 147, 173, 122, 14, 0, "BorShade"},
};

}  // namespace

// A popup with a dialog frame, no caption and no system menu.
const DialogTemplate AboutBoxTemplate{"AboutBox", 5, 7, 273, 237, "bordlg", kDialogPopup | kDialogFrame,
                                      "", std::span<const DialogControl>(kAboutBoxControls)};
