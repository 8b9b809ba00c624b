// Windows of the platform layer: classes, creation and destruction, the size
// state (restored, minimised as an icon, maximised), position, stacking,
// title and invalidation.
//
// A window's rectangle is in screen pixels. A window has no frame of the
// layer's own: its client area is the whole window. While minimised the
// window is its icon, kIconSize pixels square, at the icon's position; its
// restored rectangle is kept and comes back on restore. Each window owns a
// framebuffer at its current client size, which painting draws into and the
// device shows.
//
// Handles are never reused while the layer runs; every function given a
// handle that names no window does nothing and returns false/0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/paint/framebuffer.h"
#include "platform/windows/messages.h"
#include "platform/types.h"

// The side of a minimised window (the icon with its margin).
constexpr int kIconSize = 36;

// Cursor shapes a class may ask for.
constexpr int IDC_ARROW = 1;
constexpr int IDC_UPARROW = 2;

// Window style flags.
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000u;
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CHILD = 0x40000000u;
constexpr std::uint32_t WS_MINIMIZE = 0x20000000u;    // minimised at creation
constexpr std::uint32_t WS_VISIBLE = 0x10000000u;     // shown at creation
constexpr std::uint32_t WS_MAXIMIZE = 0x01000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_BORDER = 0x00800000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;     // the window has a system menu
constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;

// Where CreateWindow places a window whose position does not matter.
constexpr int CW_USEDEFAULT = -32768;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;       // show, activate, restore
constexpr int SW_SHOWMINIMIZED = 2;    // show minimised, activate
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;   // show in the current size state, no activation
constexpr int SW_SHOW = 5;             // show in the current size state
constexpr int SW_MINIMIZE = 6;         // minimise, no activation
constexpr int SW_SHOWMINNOACTIVE = 7;  // show minimised without activating
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;          // show restored, activate

// Stacking places and flags of SetWindowPos.
constexpr WindowHandle HWND_TOP = 0;
constexpr WindowHandle HWND_BOTTOM = 1;
constexpr WindowHandle HWND_TOPMOST = 0xFFFFFFFFu;
constexpr WindowHandle HWND_NOTOPMOST = 0xFFFFFFFEu;
constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOACTIVATE = 0x0010;

// A window class. `className` is copied. `backgroundBrush` is a brush of
// paint.h (GetStockObject) with which the default WM_ERASEBKGND fills the
// client area; 0 or the null brush erases nothing.
struct WindowClass {
  std::string_view className;
  std::uint32_t style = 0;
  WindowProcedure procedure = nullptr;
  InstanceHandle instance = kNoInstance;
  int cursor = IDC_ARROW;
  std::uint32_t backgroundBrush = 0;
};

// Registers a class; false when the name is empty, the procedure missing or
// a class of that name (compared exactly) already exists.
bool RegisterClass(const WindowClass& windowClass);
bool UnregisterClass(std::string_view className, InstanceHandle instance);

// Creates a window of a registered class and sends it, before returning,
// WM_CREATE (a result of -1 destroys the window again), then WM_SIZE with the
// size state it is born in and WM_MOVE. The window starts hidden unless
// WS_VISIBLE is given; with WS_MINIMIZE it starts minimised.
// `title` is Windows-1252 text. Returns kNoWindow on failure.
WindowHandle CreateWindow(std::string_view className, std::string_view title, std::uint32_t style,
                          int x, int y, int width, int height, WindowHandle parent,
                          InstanceHandle instance);

// Sends WM_DESTROY, then removes the window, its timers and its queued
// messages; the handle stays dead.
bool DestroyWindow(WindowHandle window);

bool IsWindow(WindowHandle window);
// The style flags the window was created with (0 for no window), and the
// name of its class (empty for no window).
std::uint32_t GetWindowStyle(WindowHandle window);
std::string_view WindowClassName(WindowHandle window);

// The smallest size the user may give a window with WS_THICKFRAME by
// dragging its border (what a window's answer to the size limits holds);
// 0 x 0 until set. The device keeps the user's sizes at or above it.
bool SetWindowMinTrackSize(WindowHandle window, int width, int height);
// The size set, {0, 0} for no window or none set.
Point GetWindowMinTrackSize(WindowHandle window);
bool IsIconic(WindowHandle window);
bool IsZoomed(WindowHandle window);
bool IsWindowVisible(WindowHandle window);
bool IsTopmost(WindowHandle window);
// The window that has the focus (kNoWindow: none of the program's).
WindowHandle GetActiveWindow();

// Shows, hides, minimises, restores or maximises. A change of the size state
// sends WM_SIZE (with the size type and the new client size) and invalidates
// the window; showing with activation sends WM_ACTIVATE. Returns whether the
// window was visible before.
bool ShowWindow(WindowHandle window, int showCommand);

// The title, Windows-1252 bytes, at most kMaxWindowText of them (longer
// texts are cut).
constexpr std::size_t kMaxWindowText = 255;
bool SetWindowText(WindowHandle window, std::string_view text);
// Copies the title into `buffer` (at most size - 1 bytes and a terminating
// 0) and returns the number of bytes copied.
int GetWindowText(WindowHandle window, char* buffer, int size);
std::string_view WindowText(WindowHandle window);

// Stacking and placement. `insertAfter` HWND_TOPMOST/HWND_NOTOPMOST changes
// the topmost state; other values leave the stacking as it is.
bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                  unsigned flags);
// Moves (and, when restored, sizes) the window; a minimised window moves its
// icon and keeps the icon's size. Sends WM_MOVE when the position changes,
// WM_SIZE when a restored window's size changes; `repaint` invalidates it.
bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool GetWindowRect(WindowHandle window, Rect& rect);
// The client area: (0, 0) to its width and height.
bool GetClientRect(WindowHandle window, Rect& rect);

// Marks the whole window to be painted (`rect` is accepted for the caller's
// sake; the whole window is always meant). WM_PAINT follows when the queue is
// otherwise empty. `erase` asks for the background to be erased at the paint.
bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase);
// The window needs no painting any more.
void ValidateWindow(WindowHandle window);
bool IsWindowInvalid(WindowHandle window);
bool WindowEraseWanted(WindowHandle window);

// The window's framebuffer, kept at its client size. For a handle that names
// no window: an empty buffer that callers must not keep.
Framebuffer& WindowFramebuffer(WindowHandle window);
// Has the device show the window's current pixels.
void PresentWindow(WindowHandle window);

// The window procedure of a window (nullptr for none).
WindowProcedure WindowProcedureOf(WindowHandle window);

// Forgets every window, class, timer and queued message without sending any
// message, and ends a pending quit: a fresh layer for the next test. Handles
// handed out before stay dead.
void ResetWindowLayer();
