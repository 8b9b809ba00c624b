// The satellites dialog "GaliSat": where the moons are drawn, the sizes and
// colours of the marks, and the viewing perspective with its incline angle
// (Settings.GaliSat). The perspective radios preset the angle and the
// placement; "Clear Skies" takes every control, saves the file, re-creates
// the mark pens and refreshes. Run it with
// DialogBox(AppInstance, "GaliSat", MainWindow, GaliSatProc).
#pragma once

#include <cstdint>

#include "platform/windows/messages.h"
#include "platform/types.h"

// Handles WM_INITDIALOG and "Clear Skies"; acts on the perspective radios but
// reports them, and every other message (Escape's IDCANCEL too), unhandled.
bool GaliSatProc(WindowHandle dialog, std::uint32_t message, MessageParam wParam, MessageLong lParam);
