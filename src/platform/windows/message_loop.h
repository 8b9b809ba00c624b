// The message queue and loop of the platform layer.
//
// One queue serves every window of the program. GetMessage hands out, in
// this order of preference: a posted message; a timer that is due (WM_TIMER);
// WM_PAINT for a window that needs painting. When none is there it waits for
// the device (user actions, a change of the system time, the end of the
// session) or the next due timer. With the virtual clock it does not wait:
// virtual time jumps to the next due timer or scripted device event.
#pragma once

#include <cstdint>

#include "platform/windows/messages.h"
#include "platform/types.h"

// Retrieves the next message for any window of the program, waiting as long
// as needed. Returns false when the message is WM_QUIT (its code is in
// QuitCode() and in message.wParam), true otherwise. Also returns false,
// with a WM_QUIT of code 0, when nothing can ever arrive: no window, no
// timer, and a device that has no more events.
bool GetMessage(Message& message);

// Like GetMessage without waiting: false when nothing is there. With `remove`
// false the message stays queued (WM_PAINT and WM_TIMER are produced anew).
bool PeekMessage(Message& message, bool remove);

// Keyboard translation: nothing is translated in this layer; returns false.
bool TranslateMessage(const Message& message);

// Calls the window procedure of message.window; 0 when there is none.
// A WM_TIMER message is delivered only while its timer still exists.
MessageResult DispatchMessage(const Message& message);

// Queues a message at the end of the queue. False for a window that does not
// exist (kNoWindow is allowed: a message for the thread, seen by the loop only).
bool PostMessage(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam);

// Calls the window's procedure at once and returns its result.
MessageResult SendMessage(WindowHandle window, std::uint32_t message, MessageParam wParam,
                          MessageLong lParam);

// Queues WM_QUIT with the exit code; GetMessage returns false once the
// messages queued before it are handled.
void PostQuitMessage(int exitCode);
// The exit code of the last quit message (0 before any).
int QuitCode();
// Whether a quit message has been posted since the last ResetWindowLayer.
bool QuitPosted();

// The default handling of every message a window procedure passes on:
//   WM_ICONERASEBKGND  fills the icon with the desktop (EraseToDesktop).
//   WM_ERASEBKGND      fills the client area with the class's brush.
//   WM_PAINT           nothing to paint: the window becomes valid.
//   WM_SYSCOMMAND      SC_RESTORE / SC_MINIMIZE / SC_MAXIMIZE change the size
//                      state; SC_MOVE lets the user move the window (device);
//                      SC_CLOSE posts WM_CLOSE; SC_TASKLIST asks the device
//                      for the task list.
//   WM_CLOSE           DestroyWindow.
// Everything else: 0.
MessageResult DefWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                            MessageLong lParam);
