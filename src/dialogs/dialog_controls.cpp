/*
 * Helpers shared by the dialog procedures: flags mirrored into and out of check marks, a bounded
 * decimal read from an edit, and a save that reports its failure in a message box.
 */
#include "dialogs/dialog_controls.h"

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "settings/settings.h"
#include "settings/settings_failure.h"
#include "text/number_text.h"

void CheckFromFlag(WindowHandle dialog, int id, std::int16_t flag) {
  CheckDlgButton(dialog, id, flag != 0 ? BST_CHECKED : BST_UNCHECKED);
}

std::int16_t FlagFromCheck(WindowHandle dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

std::int32_t ReadEditNumber(WindowHandle dialog, int id) {
  constexpr int kNumberChars = 9;
  char text[kNumberChars + 1] = {};
  // GetDlgItemText copies at most 9 characters plus the terminator and returns how many it copied,
  // so a longer entry is cut before parsing: "1234567890" reads as 123456789.
  const int length = GetDlgItemText(dialog, id, text, kNumberChars + 1);
  return ReadDecimalNumber(std::string_view(text, static_cast<std::size_t>(length)), kNumberChars);
}

void SaveSettingsOrTellUser() {
  if (SaveSettings() == 0) return;
  MessageBeep(MB_OK);
  // "Quorvale.INI is marked as Read-Only" for a file without write
  // permission; every other cause is named with the file.
  MessageBox(kNoWindow, LastSaveFailure().text, "Quorvale", MB_OK | MB_ICONINFORMATION);
}
