// A window shown in the desktop's panel (a status item beside the clock)
// instead of as an icon on the desktop.
//
// The program asks for it; the device shows the window's icon picture, its
// title and its system menu there while a panel hosts the item, and the
// window stays what it is for the program (minimised, painted, titled). What
// the panel answers comes back as kPanelMessage: whether the item is shown,
// and if not, why. A device without a panel (the terminal) never answers.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

// Sent (posted) to the window when its panel state changes; wParam is the
// new PanelPresence.
constexpr std::uint32_t kPanelMessage = 0x7F03;

enum class PanelPresence : std::uint32_t {
  kNotAsked = 0,  // the window is not meant for the panel
  kWaiting = 1,   // asked; no answer yet (the device shows no icon meanwhile)
  kShown = 2,     // a panel shows it; the desktop icon is hidden
  kNoPanel = 3,   // no panel shows it; the desktop icon stays (PanelProblem says why)
};

// Asks for the window in the panel, or no longer. Returns false for a
// window that does not exist.
bool ShowInPanel(WindowHandle window, bool wanted);
PanelPresence GetPanelPresence(WindowHandle window);
// Why no panel shows the window (Windows-1252, one line, no full stop);
// empty unless the presence is kNoPanel.
std::string_view PanelProblem(WindowHandle window);
