// The Tonight window: the night at the site and Jupiter in the eyepiece at a
// cursor that the user moves through the night. A top-level window of its
// own, sizable (at least kTonightLeastWidth x kTonightLeastHeight), opened
// from the main window's system menu; Escape or its close box closes it and
// nothing else.
//
// Keys (tonight_cursor.h): Left/Right 10 minutes, with Shift an hour (also
// Page Up/Down), Home back to now; the left button pressed or dragged on the
// timeline puts the cursor there; the wheel steps it. Moving past either end
// of the night goes on into the night before or after. "Now" is the clock's
// current minute; while the cursor is at now it follows the clock, a minute
// at a time.
//
// The window keeps its scene and its timer only while it is open: closed, it
// costs nothing. Its paint is the picture (tonight_painter.h) and, as the
// framebuffer's text runs, the same view as text (tonight_page.h), which a
// terminal shows instead of the pixels.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "platform/windows/messages.h"

struct TonightScene;

// The window while it is open, kNoWindow otherwise.
extern WindowHandle TonightWindow;

constexpr const char* kTonightClassName = "QuorvaleTonight";
constexpr const char* kTonightTitle = "Tonight";
// Its timer: the next whole minute of the clock.
constexpr std::uint32_t kTonightTimer = 1;

// Opens the window (restored, with the focus) showing the night under way
// now, or brings the open one forward.
void OpenTonightWindow(InstanceHandle instance);
// Closes it when it is open.
void CloseTonightWindow();
// The settings changed (a dialog was confirmed): an open window shows its
// night anew with them.
void TonightSettingsChanged();

// What the open window shows (nullptr while it is closed), and whether its
// cursor follows the clock.
const TonightScene* TonightSceneShown();
bool TonightFollowsClock();

MessageResult TonightWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                MessageLong lParam);
