// "GaliSat": the satellites dialog. The working controls come first, in tab
// order, so that the first placement radio is the first tab stop; the fixed
// texts, the icon and the shades follow. Each colour frame carries the labels
// "Red:", "Green:" and "Blue:" left of its edits, ending just before them.
#include "resources/dialog_templates.h"

namespace {

using enum ControlKind;

constexpr std::uint32_t kRadio = kAutomatic;
constexpr std::uint32_t kFirstRadio = kGroupStart | kTabStop | kAutomatic;
constexpr std::uint32_t kNumberEdit = kTabStop | kBorder;

constexpr DialogControl ColourEdit(int id, int x, int y) {
  return {id, kEdit, "", x, y, 18, 12, kNumberEdit, ""};
}
constexpr DialogControl Label(std::string_view text, int x, int y, int cx, std::uint32_t style = 0) {
  return {kFixedItem, kStaticText, text, x, y, cx, 8, style, "BorStatic"};
}
constexpr DialogControl Shade(std::string_view caption, int x, int y, int cx, int cy) {
  return {kFixedItem, kGroupFrame, caption, x, y, cx, cy, 0, "BorShade"};
}

constexpr DialogControl kGaliSatControls[] = {
    // id, kind, text, x, y, cx, cy, style, class
    {kIdMoonsAbove, kRadioButton, "Show moons above Jupiter", 5, 27, 99, 7, kFirstRadio, "BorRadio"},
    {kIdMoonsBelow, kRadioButton, "Show moons below Jupiter", 5, 39, 98, 7, kRadio, "BorRadio"},
    {kIdOnlyMoons, kRadioButton, "Only show the moons", 5, 51, 101, 7, kRadio, "BorRadio"},
    {kIdOnlyJupiter, kRadioButton, "Only show Jupiter", 5, 63, 97, 7, kRadio, "BorRadio"},
    {kIdMoonSize1, kRadioButton, "1 Pxl", 120, 33, 30, 10, kFirstRadio, "BorRadio"},
    {kIdMoonSize2, kRadioButton, "2", 153, 33, 13, 10, kRadio, "BorRadio"},
    {kIdJupiterSize2, kRadioButton, "2 Pxls", 120, 60, 30, 10, kFirstRadio, "BorRadio"},
    {kIdJupiterSize4, kRadioButton, "4", 153, 60, 14, 10, kRadio, "BorRadio"},
    // Red, green and blue of Jupiter, Io, Europa, Ganymede and Callisto.
    ColourEdit(kIdJupiterRed, 206, 34), ColourEdit(kIdJupiterRed + 1, 206, 47), ColourEdit(kIdJupiterRed + 2, 206, 60),
    ColourEdit(kIdIoRed, 33, 93), ColourEdit(kIdIoRed + 1, 33, 107), ColourEdit(kIdIoRed + 2, 33, 121),
    ColourEdit(kIdEuropaRed, 90, 93), ColourEdit(kIdEuropaRed + 1, 90, 107), ColourEdit(kIdEuropaRed + 2, 90, 121),
    ColourEdit(kIdGanymedeRed, 148, 93), ColourEdit(kIdGanymedeRed + 1, 148, 107),
    ColourEdit(kIdGanymedeRed + 2, 148, 121),
    ColourEdit(kIdCallistoRed, 206, 93), ColourEdit(kIdCallistoRed + 1, 206, 107),
    ColourEdit(kIdCallistoRed + 2, 206, 121),
    {kIdSeenFromEarth, kRadioButton, "As seen from Earth", 6, 153, 72, 10, kFirstRadio, "BorRadio"},
    {kIdAboveJupiter, kRadioButton, "Above Jupiter looking down", 88, 153, 102, 10, kRadio, "BorRadio"},
    {kIdOtherPerspective, kRadioButton, "Other", 196, 153, 28, 10, kRadio, "BorRadio"},
    {kIdInclineAngle, kEdit, "", 54, 179, 17, 12, kGroupStart | kNumberEdit | kAlignRight, ""},
    {kIdClearSkies, kDefaultPushButton, "Clear Skies", 133, 178, 47, 15, kGroupStart | kTabStop, ""},

    {kFixedItem, kIcon, "QUORVALE_ICON", 5, 3, 16, 16, 0, ""},
    {kFixedItem, kShadeBand, "", 65, 3, 105, 14, 0, "BorShade"},
    Label("The Four Galilean Satellites", 72, 6, 91, kAlignCentre),
    Shade("", 3, 23, 108, 51),  // around the placement radios
    Shade("Moon Size", 118, 23, 50, 22),
    Shade("Jupiter's Size", 118, 47, 50, 27),
    Shade("Jupiter's Color", 176, 23, 50, 51),
    Label("Red:", 188, 36, 16), Label("Green:", 182, 49, 22), Label("Blue:", 186, 62, 18),
    Shade("Io:", 3, 81, 50, 54),
    Label("Red:", 15, 95, 16), Label("Green:", 9, 109, 22), Label("Blue:", 13, 123, 18),
    Shade("Europa:", 60, 81, 50, 54),
    Label("Red:", 72, 95, 16), Label("Green:", 66, 109, 22), Label("Blue:", 70, 123, 18),
    Shade("Ganymede:", 118, 81, 50, 54),
    Label("Red:", 130, 95, 16), Label("Green:", 124, 109, 22), Label("Blue:", 128, 123, 18),
    Shade("Callisto:", 176, 81, 50, 54),
    Label("Red:", 188, 95, 16), Label("Green:", 182, 109, 22), Label("Blue:", 186, 123, 18),
    Shade("Viewing Perspective:", 3, 141, 223, 26),
    Shade("", 3, 174, 79, 21),  // around the incline angle
    Label("Incline Angle", 8, 176, 42),
    Label("(-90 - 90):", 14, 184, 31),
    {kFixedItem, kStaticText, "\xB0", 72, 177, 3, 4, 0, "BorStatic"},  // the degree sign (Windows-1252)
};

}  // namespace

// A popup with a dialog frame, no caption and no system menu.
const DialogTemplate GaliSatTemplate{"GaliSat", 6, 10, 229, 199, "bordlg", kDialogPopup | kDialogFrame,
                                     "", std::span<const DialogControl>(kGaliSatControls)};
