// Messages of the platform layer: what a window procedure receives, the
// values that travel with them and the window procedure's signature.
//
// The numbers are the layer's own. A message carries two parameters: a
// 32-bit unsigned `wParam` and a 32-bit signed `lParam`; where a message
// packs two 16-bit values into `lParam` (positions, sizes), the low half
// comes first (see PackMessageLong).
#pragma once

#include <cstdint>

#include "platform/types.h"

using MessageParam = std::uint32_t;   // wParam
using MessageLong = std::int32_t;     // lParam
using MessageResult = std::int32_t;   // what a window procedure returns

// A queued message as GetMessage hands it out.
struct Message {
  WindowHandle window = kNoWindow;
  std::uint32_t message = 0;
  MessageParam wParam = 0;
  MessageLong lParam = 0;
};

using WindowProcedure = MessageResult (*)(WindowHandle, std::uint32_t, MessageParam, MessageLong);

// Message numbers.
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CREATE = 0x0001;         // sent by CreateWindow
constexpr std::uint32_t WM_DESTROY = 0x0002;        // sent by DestroyWindow
constexpr std::uint32_t WM_MOVE = 0x0003;           // lParam: new left (low), top (high) on screen
constexpr std::uint32_t WM_SIZE = 0x0005;           // wParam: SIZE_*; lParam: client width (low), height (high)
constexpr std::uint32_t WM_ACTIVATE = 0x0006;       // wParam: WA_*
constexpr std::uint32_t WM_PAINT = 0x000F;          // generated while the window is invalid
constexpr std::uint32_t WM_CLOSE = 0x0010;          // the user asks to close the window
constexpr std::uint32_t WM_QUIT = 0x0012;           // wParam: exit code; ends GetMessage
constexpr std::uint32_t WM_ERASEBKGND = 0x0014;     // wParam: device context
constexpr std::uint32_t WM_ENDSESSION = 0x0016;     // wParam: nonzero when the session really ends
constexpr std::uint32_t WM_ICONERASEBKGND = 0x0027; // wParam: device context of the iconic window
constexpr std::uint32_t WM_WININICHANGE = 0x001A;   // a settings file changed on disk
constexpr std::uint32_t WM_TIMECHANGE = 0x001E;     // the system clock was set
constexpr std::uint32_t WM_KEYDOWN = 0x0100;        // wParam: VK_* key; lParam: MK_SHIFT, MK_CONTROL held
constexpr std::uint32_t WM_CHAR = 0x0102;           // wParam: Windows-1252 byte
constexpr std::uint32_t WM_INITDIALOG = 0x0110;     // sent to a dialog procedure before the dialog shows
constexpr std::uint32_t WM_COMMAND = 0x0111;        // wParam: control id (IDOK, IDCANCEL, ...)
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;     // wParam: SC_* or a command of the program
constexpr std::uint32_t WM_TIMER = 0x0113;          // wParam: timer id
// The mouse in a window's client area. wParam: the MK_* buttons and keys held;
// lParam: the pointer's x (low) and y (high) in client pixels (negative or
// past the edge while a button held down drags it outside). The wheel's
// wParam carries the MK_* flags in its low half and the turn in its high
// half: a signed multiple of WHEEL_DELTA, positive away from the user.
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;

// Keys of WM_KEYDOWN that name no character.
constexpr MessageParam VK_RETURN = 0x0D;
constexpr MessageParam VK_ESCAPE = 0x1B;
constexpr MessageParam VK_PRIOR = 0x21;  // Page Up
constexpr MessageParam VK_NEXT = 0x22;   // Page Down
constexpr MessageParam VK_END = 0x23;
constexpr MessageParam VK_HOME = 0x24;
constexpr MessageParam VK_LEFT = 0x25;
constexpr MessageParam VK_UP = 0x26;
constexpr MessageParam VK_RIGHT = 0x27;
constexpr MessageParam VK_DOWN = 0x28;

// Buttons and keys held, for the mouse messages (wParam) and WM_KEYDOWN (lParam).
constexpr std::uint32_t MK_LBUTTON = 0x0001;
constexpr std::uint32_t MK_SHIFT = 0x0004;
constexpr std::uint32_t MK_CONTROL = 0x0008;
// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Size types of WM_SIZE.
constexpr MessageParam SIZE_RESTORED = 0;
constexpr MessageParam SIZE_MINIMIZED = 1;
constexpr MessageParam SIZE_MAXIMIZED = 2;

// Activation states of WM_ACTIVATE.
constexpr MessageParam WA_INACTIVE = 0;
constexpr MessageParam WA_ACTIVE = 1;
constexpr MessageParam WA_CLICKACTIVE = 2;

// Standard system commands (WM_SYSCOMMAND). The program's own commands are
// small numbers (below 0x1000) and never meet these.
constexpr MessageParam SC_SIZE = 0xF000;
constexpr MessageParam SC_MOVE = 0xF010;
constexpr MessageParam SC_MINIMIZE = 0xF020;
constexpr MessageParam SC_MAXIMIZE = 0xF030;
constexpr MessageParam SC_CLOSE = 0xF060;
constexpr MessageParam SC_RESTORE = 0xF120;
constexpr MessageParam SC_TASKLIST = 0xF130;

// Dialog results and the command ids of Enter and Escape.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Two 16-bit values in one lParam: `low` in bits 0..15, `high` in 16..31.
constexpr MessageLong PackMessageLong(int low, int high) {
  return static_cast<MessageLong>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                  static_cast<std::uint32_t>(low & 0xFFFF));
}
// The halves of an lParam, as signed 16-bit values (screen positions may be negative).
constexpr int LowSigned(MessageLong value) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}
constexpr int HighSigned(MessageLong value) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFFu);
}
// The wheel's turn in a WM_MOUSEWHEEL wParam, and the flags beside it.
constexpr int WheelDelta(MessageParam wParam) { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFFu); }
constexpr MessageParam PackWheel(int delta, std::uint32_t flags) {
  return (static_cast<MessageParam>(delta & 0xFFFF) << 16) | (flags & 0xFFFFu);
}
