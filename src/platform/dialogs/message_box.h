// Message boxes and beeps: shown (and heard) through the device.
#pragma once

#include <string_view>

#include "platform/types.h"

// Buttons and icons of a message box (one of each may be combined).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned kMessageBoxButtonMask = 0x000F;
constexpr unsigned kMessageBoxIconMask = 0x00F0;

// Shows a modal message box and returns the button the user chose (IDOK or
// IDCANCEL). `text` and `caption` are Windows-1252; a "\r" in the text breaks
// the line. `owner` may be kNoWindow.
int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned flags);

// Plays the system sound of a kind: MB_OK the default sound, MB_ICONEXCLAMATION
// the warning sound, and so on.
bool MessageBeep(unsigned soundType);
