// Windows of modal dialogs, for the dialog layer (dialogs/). A dialog window
// is a popup the device draws itself: it gets no WM_PAINT and no broadcasts.
// Its window procedure is the dialog layer's, which also receives the two
// messages below.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"
#include "platform/windows/device.h"
#include "platform/windows/messages.h"

// A user's action on a dialog control, waiting in the queue so that actions
// take effect in order; lParam is the key that TakeDialogAction takes.
constexpr std::uint32_t kDialogActionMessage = 0x7F01;
// Sent to each dialog window whose owner is being destroyed.
constexpr std::uint32_t kOwnerDestroyedMessage = 0x7F02;

// Makes a visible dialog window at `rect` (screen pixels) without sending any
// message. Returns kNoWindow when `procedure` is missing.
WindowHandle CreateDialogWindow(std::string_view className, std::string_view caption, WindowHandle owner,
                                const Rect& rect, WindowProcedure procedure);
// Removes a dialog window, its queued messages and waiting actions, without
// sending any message.
void RemoveDialogWindow(WindowHandle dialog);
// While a window owns open modal dialogs it takes no user actions; `change`
// is +1 when one opens and -1 when it closes.
void ChangeOwnerInput(WindowHandle owner, int change);
// The waiting action of a kDialogActionMessage; false when there is none.
bool TakeDialogAction(MessageLong key, DeviceEvent& event);
