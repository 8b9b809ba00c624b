// Small helpers the two dialog procedures share: flags to and from check
// marks, numbers out of edits, and saving with the user told of a failure.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Marks the check box or radio button when the flag is set, clears it otherwise.
void CheckFromFlag(WindowHandle dialog, int id, std::int16_t flag);
// 1 when the check box or radio button is marked, else 0.
std::int16_t FlagFromCheck(WindowHandle dialog, int id);

// The number an edit holds: at most its first 9 characters read as a signed
// decimal (leading blanks, an optional sign, digits up to the first other
// character; none gives 0).
std::int32_t ReadEditNumber(WindowHandle dialog, int id);

// Saves the settings; when the file cannot be written, beeps and tells the
// user why in a message box without owner. The settings in memory stay as
// they are.
void SaveSettingsOrTellUser();
