// The observing-site dialog "ObservingSite": the observer's latitude,
// longitude and name (or, left empty, the place of the computer's time
// zone), the limits that make a transit observable, and the reminder before
// one. "From my time zone" fills the site from the zone's place; "Clear
// Skies" checks the fields, takes them, saves the file and refreshes. A field
// that cannot be used keeps the dialog open with a message naming it.
// Run it with DialogBox(AppInstance, "ObservingSite", MainWindow, ObservingSiteProc).
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "platform/windows/messages.h"

// Handles WM_INITDIALOG, "From my time zone", "Clear Skies" and Escape
// (which ends the dialog, the settings kept as they were).
bool ObservingSiteProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam);

// Puts the place of the computer's time zone into the settings' site
// (latitude, longitude and name, as "From my time zone" fills the fields),
// in memory only, for the dialog to show; false, and nothing changed, when
// the zone names no place.
bool FillSiteFromComputerZone();
