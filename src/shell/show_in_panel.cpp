/*
 * Asks the window layer for the panel and reacts to its answer. userWaiting links a user's request
 * in ApplyShowInPanel to a message box in PanelAnswered, while told limits the standard-error line
 * to once until ResetShowInPanel.
 */
#include "shell/show_in_panel.h"

#include <cstdio>
#include <string>

#include "platform/dialogs/message_box.h"
#include "platform/windows/window_panel.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "text/cp1252.h"

namespace {

bool userWaiting = false;  // the user turned the panel on and waits for its answer
bool told = false;         // standard error has heard why no panel shows the icon

std::string PanelMessageText(std::string_view problem) {
  return "Quorvale cannot show itself in the panel:\r" + std::string(problem) +
         ".\r\rIts icon stays on the desktop; it moves into the panel\rby itself when a panel that shows status "
         "items starts.";
}

}  // namespace

void ApplyShowInPanel(bool userChose) {
  const bool wanted = Settings.ShowInPanel != 0;
  ShowInPanel(MainWindow, wanted);
  // Turning the panel off, or an apply the user did not choose, clears any waiting.
  userWaiting = userChose && wanted;
}

void PanelAnswered(WindowHandle window) {
  const PanelPresence presence = GetPanelPresence(window);
  if (presence == PanelPresence::kShown) userWaiting = false;
  // Only kNoPanel goes on from here; a shown icon first ends the waiting.
  if (presence != PanelPresence::kNoPanel) return;
  if (userWaiting) {
    userWaiting = false;
    MessageBeep(MB_OK);
    MessageBox(window, PanelMessageText(PanelProblem(window)), "Quorvale", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (told) return;
  told = true;
  // The problem text is converted from CP1252 to UTF-8 for the terminal.
  std::fprintf(stderr, "quorvale: the icon stays on the desktop: %s\n", Cp1252ToUtf8(PanelProblem(window)).c_str());
}

void ResetShowInPanel() {
  userWaiting = false;
  told = false;
}
