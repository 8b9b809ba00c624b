// What the terminal shows and how it takes keys, apart from the terminal
// itself (terminal_screen/terminal_screen.h), so that it can be composed and driven as data.
//
// The screen, from the top:
//   - the main window, while it is shown: minimised, its icon as colour
//     half-blocks (36 columns by 18 rows) with its title beneath; restored,
//     the text of its page (the framebuffer's text runs; a page without text
//     as a picture scaled to the width), then its title. Below 36 columns or
//     20 rows the picture gives way to the title (and the page's text);
//   - in its place, while one is open, the page of another top-level window
//     of the program (the last one shown): its text runs, row by row, cut at
//     the screen's edge; its keys go to it as WM_KEYDOWN (Escape too);
//   - over it, when open: the help, the system menu, the dialogs (the last
//     opened on top) and a message box;
//   - the message (a reminder, a note), when there is one, wrapped on the
//     lines right above the key line (at most kMessageRowsAtMost, a quarter
//     of the screen), the rest of the view kept to the rows above it;
//   - the key line, at the bottom, for whatever has the keyboard.
// Keys go to the topmost of: a message box (its own loop, in the device), a
// dialog, the system menu, the help, a page, the main view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_dialog.h"
#include "platform/headless/terminal_help.h"
#include "platform/headless/terminal_keys.h"
#include "platform/headless/terminal_menu.h"
#include "platform/headless/terminal_message_box.h"
#include "platform/windows/device.h"

// The picture needs this much room; below it the title and text stand alone.
constexpr int kPictureColumnsAtLeast = 36;
constexpr int kPictureRowsAtLeast = 20;
// A message takes at most this many lines (a longer one ends in "...").
constexpr int kMessageRowsAtMost = 3;

class TerminalView {
 public:
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate);
  void CloseDialog(WindowHandle dialog);
  void DialogControlChanged(WindowHandle dialog, int control);
  bool DialogShown(WindowHandle dialog) const;
  // The dialog that has the keyboard (the last opened), nullptr when none.
  const TextDialog* ActiveDialog() const { return TopDialog(); }

  // Shows the help document; false (and a message) when it cannot be read.
  bool ShowHelp(const std::string& documentPath);
  void QuitHelp();
  bool HelpShown() const { return help_.has_value(); }

  // The message box being shown, drawn over everything (nullptr: none).
  void SetMessageBox(TextMessageBox* box) { messageBox_ = box; }

  // The window shown as a page over the main view (kNoWindow: none).
  void SetPage(WindowHandle page) { page_ = page; }
  WindowHandle Page() const { return page_; }

  // News for the user (UTF-8): a reminder, a note. It stays until a key
  // outside a dialog.
  void SetMessage(std::string message) { message_ = std::move(message); }
  const std::string& Message() const { return message_; }

  // Acts on a key; what the user did for the layer goes to `events`.
  // `window` is the main window.
  void HandleKey(const TerminalKey& key, WindowHandle window, std::vector<DeviceEvent>& events);

  // The whole screen.
  TextCanvas Compose(int rows, int cols, WindowHandle window) const;

 private:
  TextDialog* TopDialog() const;
  // The message wrapped to the screen's width, as many lines as it may take.
  std::vector<std::u32string> MessageLines(int rows, int cols) const;
  void DrawMain(TextCanvas& canvas, int rows, WindowHandle window) const;
  void DrawPage(TextCanvas& canvas, int rows) const;
  void PageKey(const TerminalKey& key, std::vector<DeviceEvent>& events);

  std::vector<std::unique_ptr<TextDialog>> dialogs_;
  std::optional<HelpView> help_;
  std::optional<MenuList> menu_;
  TextMessageBox* messageBox_ = nullptr;
  std::string message_;
  WindowHandle page_ = kNoWindow;
};

// The page a screen of `rows` x `cols` cells gives a window: kCharWidth
// pixels a column, kCharHeight a row, all but the message and key lines.
Point PageSizeFor(int rows, int cols);
