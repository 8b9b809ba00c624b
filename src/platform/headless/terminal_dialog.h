// A modal dialog on the terminal: its template laid out in character cells
// (terminal_dialog_layout.h), drawn from the dialog layer's state of its
// controls, and used by the keyboard. What the user does reaches the layer
// as the same device events the desktop sends, so the dialog procedures are
// the desktop's own.
//
// Keys, following the rules every backend shares (dialog_keyboard.h):
//   Tab, Shift+Tab   the next or previous tab stop (a radio group is entered
//                    at its checked radio)
//   arrows           on a radio button: the next radio of its group, clicked;
//                    on a check box or a push button: like Tab and Shift+Tab;
//                    on a closed list: the next or previous entry, chosen
//   Space            clicks the focused check box, radio or push button;
//                    opens the focused list and chooses in an open one
//                    (after typed letters it is typed too)
//   Enter            opens the focused list, presses the focused push button,
//                    elsewhere the default push button
//   Escape           closes an open list; elsewhere Escape for the dialog
//                    (IDCANCEL, which the procedure may ignore)
//   typing           in an edit: text (entering an edit by the keyboard
//                    selects its text, so typing replaces it); on a list:
//                    the first entry beginning with what was typed
// Disabled controls are drawn dim and the keyboard passes them by.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_dialog_layout.h"
#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_keys.h"
#include "platform/windows/device.h"

class TextDialog {
 public:
  TextDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate);

  WindowHandle Handle() const { return dialog_; }
  const DialogGrid& Grid() const { return grid_; }
  int Focus() const { return focus_; }
  bool ListOpen() const { return openList_ != 0; }

  // The program changed control `id`: its text, check, entries or enabling.
  void ControlChanged(int id);

  // Acts on a key. What the user did to the controls is appended to `events`
  // for the layer; a key that only moves the focus appends nothing.
  void HandleKey(const TerminalKey& key, std::vector<DeviceEvent>& events);

  // Draws the dialog into rows 0..rows-1 of the canvas, centred, framed
  // where there is room, scrolled so that the focused control shows when
  // the dialog is bigger than the room; places the cursor on the focused
  // control.
  void Draw(TextCanvas& canvas, int rows) const;

  // The focused control's kind and its keys, for the key line.
  std::string KeyHeading() const;
  std::vector<KeyHint> KeyHints() const;

 private:
  struct Origin {
    int row = 0;
    int col = 0;
  };

  const DialogControl* FindControl(int id) const;
  const GridPlace* PlaceOf(int id) const;
  void SetFocus(int id);
  void LoadEdit();
  void EditKey(const TerminalKey& key, std::vector<DeviceEvent>& events);
  void ClosedListKey(const TerminalKey& key, std::vector<DeviceEvent>& events);
  void OpenListKey(const TerminalKey& key, std::vector<DeviceEvent>& events);
  // The entry what was typed so far (with `ch`) leads to, from entry `from` on; -1 when none.
  int FindTyped(char32_t ch, int from);
  void Emit(std::vector<DeviceEvent>& events, DeviceEventKind kind, int control, int index = -1,
            std::string text = {}) const;

  Origin Place(const TextCanvas& canvas, int rows) const;
  void DrawControl(TextCanvas& canvas, Origin origin, std::size_t index) const;
  void DrawOpenList(TextCanvas& canvas, Origin origin, int rows) const;

  WindowHandle dialog_;
  const DialogTemplate& template_;
  DialogGrid grid_;
  int focus_ = 0;
  // The focused edit's text as typed (the layer hears every change) and the
  // cursor in it; right after the keyboard entered the edit, its whole text
  // is selected.
  std::u32string editText_;
  std::size_t editCursor_ = 0;
  bool editSelected_ = false;
  // The open list, its highlighted entry and the first entry in sight.
  int openList_ = 0;
  int highlight_ = 0;
  mutable int listTop_ = 0;
  // What was typed on a list since the focus or the highlight last moved
  // otherwise.
  std::string typed_;  // Windows-1252
  // The first row and column of the grid in sight when it is bigger than the room.
  mutable int scrollRow_ = 0;
  mutable int scrollCol_ = 0;
};
