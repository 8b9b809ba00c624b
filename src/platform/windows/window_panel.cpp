// The panel state of windows, kept in their records.
#include "platform/windows/window_panel.h"

#include <string>

#include "platform/windows/device.h"
#include "platform/windows/layer_state.h"
#include "platform/windows/message_loop.h"

// Maps `wanted` to kWaiting or kNotAsked. When the window is already in the matching state it
// returns true and does nothing; otherwise it stores the state, drops the old problem text and
// tells the device.
bool ShowInPanel(WindowHandle window, bool wanted) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) return false;
  const PanelPresence presence = wanted ? PanelPresence::kWaiting : PanelPresence::kNotAsked;
  // Every asked state (waiting, shown, no panel) counts as wanted. Asking again while kShown keeps
  // that answer instead of falling back to kWaiting, and the device hears nothing.
  if ((record->panelPresence != PanelPresence::kNotAsked) == wanted) return true;
  record->panelPresence = presence;
  record->panelProblem.clear();
  NotifyDevice(window, kWindowPanel);
  return true;
}

PanelPresence GetPanelPresence(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  // A window with no record reads as never asked.
  return record == nullptr ? PanelPresence::kNotAsked : record->panelPresence;
}

std::string_view PanelProblem(WindowHandle window) {
  const WindowRecord* record = FindWindow(window);
  return record == nullptr ? std::string_view() : std::string_view(record->panelProblem);
}

void ApplyPanelAnswer(const DeviceEvent& event) {
  WindowRecord* record = FindWindow(event.window);
  // An answer for a window no longer meant for the panel is out of date.
  if (record == nullptr || record->panelPresence == PanelPresence::kNotAsked) return;
  const auto presence = static_cast<PanelPresence>(event.wParam);
  // kNotAsked and any value outside the enum are not answers, so the record stays as it is.
  if (presence != PanelPresence::kWaiting && presence != PanelPresence::kShown && presence != PanelPresence::kNoPanel) {
    return;
  }
  // Problem text is kept only with kNoPanel; the other answers clear it.
  const std::string problem = presence == PanelPresence::kNoPanel ? event.text : std::string();
  // A repeated answer, such as kShown twice, posts no second kPanelMessage.
  if (presence == record->panelPresence && problem == record->panelProblem) return;
  record->panelPresence = presence;
  record->panelProblem = problem;
  PostMessage(event.window, kPanelMessage, event.wParam, 0);
}
