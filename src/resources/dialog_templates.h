// The program's dialog templates, "AboutBox" (the settings dialog), "GaliSat"
// (the satellites dialog) and "ObservingSite" (the observer's site), as data: every control with its id,
// kind, text, place, size and grouping, and the fixed texts, icon and frames.
// Places and sizes are dialog units.
#pragma once

#include "platform/dialogs/dialog.h"

extern const DialogTemplate AboutBoxTemplate;
extern const DialogTemplate GaliSatTemplate;
extern const DialogTemplate ObservingSiteTemplate;

// Control ids of "AboutBox".
constexpr int kIdIconTitle = 113;
constexpr int kIdTimeZoneList = 111;
constexpr int kIdDaylightSaving = 112;
constexpr int kIdDstManual = 153;
constexpr int kIdDstUS = 150;
constexpr int kIdDstUK = 151;
constexpr int kIdDstEurope = 152;
constexpr int kIdLongitudeList = 122;
constexpr int kIdGrsMeasuredOn = 123;  // "YYYY-MM-DD" of the measured longitude
constexpr int kIdGrsDrift = 124;       // degrees per month
constexpr int kIdRealTime = 115;
constexpr int kIdOneSecond = 116;
constexpr int kIdFiveSeconds = 117;
constexpr int kIdTenSeconds = 118;
constexpr int kIdBackgroundList = 119;
constexpr int kIdAlwaysOnTop = 130;
constexpr int kIdSaveIconPos = 131;
constexpr int kIdRotationNormal = 120;
constexpr int kIdRotationReverse = 121;

// Control ids of "GaliSat".
constexpr int kIdMoonsAbove = 200;
constexpr int kIdMoonsBelow = 201;
constexpr int kIdOnlyMoons = 202;
constexpr int kIdOnlyJupiter = 203;
constexpr int kIdMoonSize1 = 280;
constexpr int kIdMoonSize2 = 281;
constexpr int kIdJupiterSize2 = 282;
constexpr int kIdJupiterSize4 = 283;
constexpr int kIdJupiterRed = 210;  // green and blue follow: 211, 212
constexpr int kIdIoRed = 220;
constexpr int kIdEuropaRed = 230;
constexpr int kIdGanymedeRed = 240;
constexpr int kIdCallistoRed = 250;
constexpr int kIdSeenFromEarth = 270;
constexpr int kIdAboveJupiter = 271;
constexpr int kIdOtherPerspective = 272;
constexpr int kIdInclineAngle = 260;

// Control ids of "ObservingSite".
constexpr int kIdSiteLatitude = 301;
constexpr int kIdSiteLongitude = 302;
constexpr int kIdSiteName = 303;
constexpr int kIdSiteFromZone = 304;
constexpr int kIdMinJupiterAltitude = 305;
constexpr int kIdMaxSunAltitude = 306;
constexpr int kIdRemindTransit = 307;
constexpr int kIdRemindMinutes = 308;
constexpr int kIdRemindMoonEvents = 309;
constexpr int kIdSiteNote = 310;  // a static text the dialog writes
constexpr int kIdShowInPanel = 311;

// The button "Clear Skies" of every dialog (also what Enter sends).
constexpr int kIdClearSkies = IDOK;

// Registers the templates with the dialog layer. Inline so that the
// templates themselves stay plain data that needs nothing of the window layer.
inline void RegisterDialogTemplates() {
  AddDialogTemplate(&AboutBoxTemplate);
  AddDialogTemplate(&GaliSatTemplate);
  AddDialogTemplate(&ObservingSiteTemplate);
}
