// Moving the keyboard focus in a dialog, the same on every backend:
//   - Tab and Shift+Tab go from tab stop to tab stop in template order,
//     wrapping and passing disabled controls by. A radio group is one stop,
//     entered at its checked radio (the first enabled one when none is);
//   - on a radio button the arrow keys go to the next (or previous) enabled
//     radio button of its group, wrapping, and never leave the group; the
//     backend then clicks it, so that the check follows the focus;
//   - Space acts on the focused control alone;
//   - typing on a drop-down list chooses by the characters typed one after
//     another (TypedListEntry).
// A radio group is a run of radio buttons one after another in the template,
// ended by any other control and by a control that starts a group.
#pragma once

#include <string>

#include "platform/types.h"

// The control that takes the focus when the dialog opens (0 when none can).
int FirstFocus(WindowHandle dialog);
// Where Tab (or Shift+Tab, `backward`) takes the focus from control
// `focused` (0 or an unknown id: from before the first control).
int NextTabFocus(WindowHandle dialog, int focused, bool backward);
// The radio button an arrow key takes the focus to from radio button
// `focused`: `step` +1 for Down and Right, -1 for Up and Left. 0 when
// `focused` is no radio button of the dialog.
int NextRadioInGroup(WindowHandle dialog, int focused, int step);
// Typing on drop-down list `id`: `typedChar` (Windows-1252) goes after the
// characters typed before it (`typed`), and the first entry from `current`
// on (wrapping; from the top when `current` is -1) that begins with them is
// the one to choose. A character that continues no entry starts anew, from
// the entry after `current`, so that typing one letter again steps through
// the entries that begin with it. Returns the entry, or -1 (and `typed`
// emptied) when none begins so.
int TypedListEntry(WindowHandle dialog, int id, std::string& typed, char typedChar, int current);
