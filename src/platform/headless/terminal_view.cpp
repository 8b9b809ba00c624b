// The terminal's screen composed, and its keys dispatched.
#include "platform/headless/terminal_view.h"

#include <algorithm>

#include "html/html_tree.h"
#include "platform/files/file_io.h"
#include "platform/headless/terminal_key_line.h"
#include "platform/headless/terminal_page_text.h"
#include "platform/headless/terminal_picture.h"
#include "platform/paint/font.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/window.h"
#include "text/cp1252.h"

namespace {

// The command travels in wParam of a kSystemCommand event for the given window.
DeviceEvent SystemCommand(WindowHandle window, std::uint32_t command) {
  DeviceEvent event;
  event.kind = DeviceEventKind::kSystemCommand;
  event.window = window;
  event.wParam = command;
  return event;
}

// Puts the text's lines from `row` on, wrapped to the width; returns the row after them.
int PutWrapped(TextCanvas& canvas, int row, int lastRow, std::u32string_view text, std::uint8_t attr) {
  // Lines past `lastRow` are dropped, and the returned row then stays at lastRow + 1.
  for (const std::u32string& line : WrapText(text, canvas.Cols())) {
    if (row > lastRow) break;
    canvas.Put(row++, 0, line, attr);
  }
  return row;
}

}  // namespace

void TerminalView::OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate) {
  // Opening a dialog closes the system menu. Dialogs stack, and the last one pushed takes the
  // keys.
  menu_.reset();
  dialogs_.push_back(std::make_unique<TextDialog>(dialog, dialogTemplate));
}

void TerminalView::CloseDialog(WindowHandle dialog) {
  // Removes every dialog with that handle; an unknown handle changes nothing.
  std::erase_if(dialogs_, [dialog](const std::unique_ptr<TextDialog>& shown) { return shown->Handle() == dialog; });
}

void TerminalView::DialogControlChanged(WindowHandle dialog, int control) {
  for (const std::unique_ptr<TextDialog>& shown : dialogs_) {
    if (shown->Handle() == dialog) shown->ControlChanged(control);
  }
}

bool TerminalView::DialogShown(WindowHandle dialog) const {
  return std::any_of(dialogs_.begin(), dialogs_.end(),
                     [dialog](const std::unique_ptr<TextDialog>& shown) { return shown->Handle() == dialog; });
}

bool TerminalView::ShowHelp(const std::string& documentPath) {
  std::string html;
  // A failed read and a document that yields no blocks both end in the message below. A non-empty
  // HtmlReaderProblem picks the reader's own explanation.
  const bool ok = ReadWholeFile(documentPath, html) == FileReadResult::Read;
  std::vector<HelpBlock> blocks = ok ? ReadHelpDocument(html) : std::vector<HelpBlock>();
  if (blocks.empty()) {
    const std::string problem = HtmlReaderProblem();
    SetMessage(problem.empty() ? "Help: cannot read " + documentPath : "Help: no HTML reader: " + problem);
    return false;
  }
  // Opening help closes the system menu so help takes the keys.
  menu_.reset();
  help_.emplace(std::move(blocks), documentPath);
  return true;
}

void TerminalView::QuitHelp() { help_.reset(); }

TextDialog* TerminalView::TopDialog() const { return dialogs_.empty() ? nullptr : dialogs_.back().get(); }

void TerminalView::HandleKey(const TerminalKey& key, WindowHandle window, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  // A message stays while the user works a dialog (a reminder that came
  // meanwhile is still there when it closes); any other key clears it.
  if (TextDialog* dialog = TopDialog()) {
    dialog->HandleKey(key, events);
    return;
  }
  message_.clear();
  if (menu_) {
    std::uint32_t command = 0;
    // When the list closes it may still have chosen a command, which is sent below. Nothing is
    // sent without a main window.
    if (!menu_->HandleKey(key, command)) menu_.reset();
    if (command != 0 && window != kNoWindow) events.push_back(SystemCommand(window, command));
    return;
  }
  if (help_) {
    if (!help_->HandleKey(key)) help_.reset();
    return;
  }
  // A page takes keys only while its window is visible; a hidden page falls through to the main
  // view.
  if (page_ != kNoWindow && IsWindowVisible(page_)) {
    PageKey(key, events);
    return;
  }
  if (window == kNoWindow) return;
  if (key.Is(Kind::kEnter) || key.IsChar(U' ')) {
    // A window with no system menu opens nothing.
    if (GetSystemMenu(window, false) != kNoMenu) menu_.emplace(window);
    return;
  }
  if (!key.IsPrintable()) return;
  if (const std::uint32_t command = MainKeyCommand(window, key.ch); command != 0) {
    events.push_back(SystemCommand(window, command));
  } else {
    SetMessage("No command on \"" + EncodeUtf8(std::u32string(1, key.ch)) + "\": the keys are on the bottom line");
  }
}

// The keys a page takes, as WM_KEYDOWN with Shift when it was held.
void TerminalView::PageKey(const TerminalKey& key, std::vector<DeviceEvent>& events) {
  using Kind = TerminalKey::Kind;
  // Only the first entry whose kind matches is sent. A held Shift goes in lParam as MK_SHIFT, not
  // as a separate key.
  static constexpr struct {
    Kind kind;
    MessageParam virtualKey;
  } kPageKeys[] = {
      {Kind::kLeft, VK_LEFT},   {Kind::kRight, VK_RIGHT}, {Kind::kUp, VK_UP},       {Kind::kDown, VK_DOWN},
      {Kind::kHome, VK_HOME},   {Kind::kEnd, VK_END},     {Kind::kPageUp, VK_PRIOR}, {Kind::kPageDown, VK_NEXT},
      {Kind::kEscape, VK_ESCAPE}, {Kind::kEnter, VK_RETURN},
  };
  for (const auto& pageKey : kPageKeys) {
    if (!key.Is(pageKey.kind)) continue;
    DeviceEvent event;
    event.kind = DeviceEventKind::kInput;
    event.window = page_;
    event.message = WM_KEYDOWN;
    event.wParam = pageKey.virtualKey;
    event.lParam = key.shift ? static_cast<MessageLong>(MK_SHIFT) : 0;
    events.push_back(event);
    return;
  }
  // Keys neither in the table nor printable are ignored without a message.
  if (key.IsPrintable()) {
    SetMessage("No command on \"" + EncodeUtf8(std::u32string(1, key.ch)) + "\": the keys are on the bottom line");
  }
}

void TerminalView::DrawPage(TextCanvas& canvas, int rows) const {
  const std::vector<std::string> lines = PageTextLines(WindowFramebuffer(page_));
  // Rows beyond `rows` are left out, and the page's lines are not wrapped.
  for (int row = 0; row < rows && row < static_cast<int>(lines.size()); ++row) {
    canvas.PutUtf8(row, 0, lines[static_cast<std::size_t>(row)]);
  }
}

void TerminalView::DrawMain(TextCanvas& canvas, int rows, WindowHandle window) const {
  if (window == kNoWindow || !IsWindowVisible(window)) return;
  const bool room = canvas.Cols() >= kPictureColumnsAtLeast && canvas.Rows() >= kPictureRowsAtLeast;
  const int lastRow = rows - 1;
  int row = 0;
  const Framebuffer& pixels = WindowFramebuffer(window);
  // A minimised window draws its picture at scale 1, and only when the screen has room. Otherwise
  // only the title is shown.
  if (IsIconic(window)) {
    if (room) {
      DrawPicture(canvas, 0, 0, pixels, 1);
      row = PictureRows(pixels, 1);
    }
  } else if (const std::vector<std::string> lines = PageTextLines(pixels); !lines.empty()) {
    for (const std::string& line : lines) row = PutWrapped(canvas, row, lastRow, DecodeUtf8(line), kCellPlain);
    // Leaves one blank row between the page's text and the title.
    ++row;
  } else if (room) {
    // Two rows are kept back from the picture so the title can follow it.
    const int scale = PictureScaleToFit(pixels, std::max(1, rows - 2), canvas.Cols());
    DrawPicture(canvas, 0, 0, pixels, scale);
    row = PictureRows(pixels, scale);
  }
  PutWrapped(canvas, row, lastRow, DecodeCp1252(WindowText(window)), kCellBold);
}

std::vector<std::u32string> TerminalView::MessageLines(int rows, int cols) const {
  // No message lines while a message box is shown, or on a screen under 2 rows.
  if (message_.empty() || messageBox_ != nullptr || rows < 2 || cols < 1) return {};
  std::vector<std::u32string> lines = WrapText(DecodeUtf8(message_), cols);
  // A quarter of the rows, held between 1 and kMessageRowsAtMost. For example, 24 rows give 6,
  // limited to 3, and 7 rows give 1.
  const auto most = static_cast<std::size_t>(std::clamp(rows / 4, 1, kMessageRowsAtMost));
  if (lines.size() > most) {
    // The last line shown ends in "...", after a whole word where one fits.
    lines.resize(most);
    std::u32string& last = lines.back();
    const std::u32string more = U"...";
    const auto room = static_cast<std::size_t>(std::max(0, cols - static_cast<int>(more.size())));
    if (last.size() > room) {
      // Looks for a blank at or before `room`. For example, with 20 columns and a full last line
      // whose last blank before column 17 is at 10, the line is cut to 10 characters and becomes
      // 13 with "...". A blank at 0 or no blank cuts at `room` instead.
      const std::size_t blank = last.find_last_of(U' ', room);
      last.resize(blank != std::u32string::npos && blank > 0 ? blank : room);
    }
    last += more;
  }
  return lines;
}

TextCanvas TerminalView::Compose(int rows, int cols, WindowHandle window) const {
  TextCanvas canvas(rows, cols);
  // The message's lines stand right above the key line; everything else
  // keeps to the rows above them, so that a message never covers the view.
  const std::vector<std::u32string> message = MessageLines(rows, cols);
  // The rows left above the message and the key line; every layer below draws within them.
  const int room = std::max(0, rows - 1 - static_cast<int>(message.size()));
  const bool pageShown = page_ != kNoWindow && IsWindowVisible(page_);
  if (pageShown) {
    // A page also leaves at least two rows free at the bottom, matching PageSizeFor.
    DrawPage(canvas, std::min(room, std::max(0, rows - 2)));
  } else {
    DrawMain(canvas, room, window);
  }
  if (help_) help_->Draw(canvas, room);
  // The menu is asked to stand near row kPictureRowsAtLeast - 2, and MenuList::Draw then clamps it
  // to fit.
  if (menu_) menu_->Draw(canvas, std::min(kPictureRowsAtLeast - 2, room - 1), 0);
  for (const std::unique_ptr<TextDialog>& dialog : dialogs_) dialog->Draw(canvas, room);
  if (messageBox_ != nullptr) messageBox_->Draw(canvas, room);
  // Message rows are filled first so that nothing drawn there before shows through.
  for (std::size_t i = 0; i < message.size(); ++i) {
    canvas.Fill(room + static_cast<int>(i), 0, 1, cols);
    canvas.Put(room + static_cast<int>(i), 0, message[i], kCellBold);
  }

  if (rows < 1) return canvas;
  // Only the topmost layer gets the key line, in the same order in which HandleKey hands out keys.
  // The message box comes first because it is drawn over everything.
  if (messageBox_ != nullptr) {
    DrawKeyLine(canvas, rows - 1, "", messageBox_->KeyHints());
  } else if (const TextDialog* dialog = TopDialog()) {
    DrawKeyLine(canvas, rows - 1, dialog->KeyHeading(), dialog->KeyHints());
  } else if (menu_) {
    DrawKeyLine(canvas, rows - 1, "Menu", menu_->KeyHints());
  } else if (help_) {
    DrawKeyLine(canvas, rows - 1, "Help", help_->KeyHints());
  } else if (pageShown) {
    DrawKeyLine(canvas, rows - 1, Cp1252ToUtf8(WindowText(page_)), {{"Esc", "close"}});
  } else if (window != kNoWindow && IsWindowVisible(window)) {
    DrawKeyLine(canvas, rows - 1, "", MainKeyHints(window));
  }
  return canvas;
}

Point PageSizeFor(int rows, int cols) {
  // Two rows are left for the message and key lines. For example, 24 by 80 cells give 80 columns
  // and 22 rows of cells in pixels. Negative sizes become 0.
  return Point{std::max(0, cols) * kCharWidth, std::max(0, rows - 2) * kCharHeight};
}
