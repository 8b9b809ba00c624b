// "ObservingSite": where the observer watches from, when a transit counts as
// observable, the reminder before one, and whether the icon lives in the
// desktop's panel. The working controls come first,
// in tab order; the fixed texts, the icon and the frames follow.
#include "resources/dialog_templates.h"

namespace {

using enum ControlKind;

constexpr std::uint32_t kField = kTabStop | kBorder;
constexpr std::uint32_t kNumber = kTabStop | kBorder | kAlignRight;
constexpr std::uint32_t kCheck = kTabStop | kAutomatic;

constexpr DialogControl Label(std::string_view text, int x, int y, int cx) {
  return {kFixedItem, kStaticText, text, x, y, cx, 8, 0, "BorStatic"};
}

constexpr DialogControl kObservingSiteControls[] = {
    // id, kind, text, x, y, cx, cy, style, class
    {kIdSiteLatitude, kEdit, "", 60, 29, 50, 11, kGroupStart | kField, ""},
    {kIdSiteLongitude, kEdit, "", 60, 43, 50, 11, kField, ""},
    {kIdSiteName, kEdit, "", 60, 59, 96, 11, kField | kAutoHorizontalScroll, ""},
    {kIdSiteFromZone, kPushButton, "From my time zone", 160, 58, 62, 14, kTabStop, ""},
    {kIdMinJupiterAltitude, kEdit, "", 96, 97, 18, 11, kGroupStart | kNumber, ""},
    {kIdMaxSunAltitude, kEdit, "", 96, 111, 18, 11, kNumber, ""},
    {kIdRemindTransit, kCheckBox, "Remind me", 6, 130, 42, 10, kGroupStart | kCheck, "BorCheck"},
    {kIdRemindMinutes, kEdit, "", 50, 130, 18, 11, kNumber, ""},
    {kIdRemindMoonEvents, kCheckBox, "Remind me of the moons' events too", 6, 145, 150, 10, kCheck, "BorCheck"},
    {kIdShowInPanel, kCheckBox, "Show in the panel", 6, 159, 100, 10, kGroupStart | kCheck, "BorCheck"},
    {kIdClearSkies, kDefaultPushButton, "Clear Skies", 176, 153, 47, 15, kGroupStart | kTabStop, ""},

    {kFixedItem, kIcon, "QUORVALE_ICON", 5, 3, 16, 16, 0, ""},
    {kFixedItem, kStaticText, "Observing Site", 25, 6, 76, 8, kAlignCentre, ""},
    Label("Latitude:", 8, 30, 50),
    Label("\xB0 north (south: -)", 114, 30, 80),
    Label("Longitude:", 8, 44, 50),
    Label("\xB0 east (west: -)", 114, 44, 80),
    Label("Name:", 8, 60, 50),
    // Says where the site comes from while the fields are empty.
    {kIdSiteNote, kStaticText, "", 8, 72, 214, 8, 0, "BorStatic"},
    Label("A transit counts as observable when", 8, 88, 150),
    Label("Jupiter stands at least", 14, 98, 80),
    Label("\xB0 high", 116, 98, 30),
    Label("and the Sun at most", 14, 112, 80),
    Label("\xB0 (below the horizon: -)", 116, 112, 100),
    Label("minutes before an observable transit", 70, 131, 150),
    {kFixedItem, kGroupFrame, "", 3, 22, 223, 62, 0, "BorShade"},
    {kFixedItem, kGroupFrame, "", 3, 85, 223, 40, 0, "BorShade"},
};

}  // namespace

// A popup with a dialog frame, no caption and no system menu, like the others.
const DialogTemplate ObservingSiteTemplate{"ObservingSite", 6, 10, 229, 173, "bordlg", kDialogPopup | kDialogFrame,
                                           "", std::span<const DialogControl>(kObservingSiteControls)};
