// Message boxes on the terminal.
#include "platform/headless/terminal_message_box.h"

#include <algorithm>
#include <cstddef>

#include "platform/dialogs/message_box.h"
#include "platform/windows/messages.h"

namespace {

// The mark that stands for the box's icon.
std::u32string IconMark(unsigned flags) {
  // Only the icon bits are compared, so one mark at most is chosen. Any other icon value gives no
  // mark and no indent.
  switch (flags & kMessageBoxIconMask) {
    case MB_ICONINFORMATION: return U"(i)";
    case MB_ICONEXCLAMATION: return U"(!)";
    case MB_ICONQUESTION: return U"(?)";
    case MB_ICONHAND: return U"(X)";
    default: return {};
  }
}

}  // namespace

TextMessageBox::TextMessageBox(std::string_view text, std::string_view caption, unsigned flags)
    : caption_(DecodeCp1252(caption)), iconMark_(IconMark(flags)) {
  std::u32string line;
  // "\r" ends a line and "\n" is dropped, so "\r\n" breaks once. The last line is always added, so
  // empty text still gives one empty line.
  for (const char32_t c : DecodeCp1252(text)) {
    if (c == U'\r') {
      lines_.push_back(line);
      line.clear();
    } else if (c != U'\n') {
      line += c;
    }
  }
  lines_.push_back(line);
  buttons_.push_back(Button{U"OK", IDOK});
  // Every button style other than MB_OKCANCEL gets OK alone, so there is always at least one
  // button and `count` below is never 0.
  if ((flags & kMessageBoxButtonMask) == MB_OKCANCEL) buttons_.push_back(Button{U"Cancel", IDCANCEL});
}

int TextMessageBox::HandleKey(const TerminalKey& key) {
  using Kind = TerminalKey::Kind;
  const int count = static_cast<int>(buttons_.size());
  if (key.Is(Kind::kEnter) || key.IsChar(U' ')) return buttons_[static_cast<std::size_t>(focus_)].answer;
  // Escape takes the last button: Cancel when there is one, OK otherwise.
  if (key.Is(Kind::kEscape)) return QuietAnswer();
  // Focus wraps in both directions. For example, with two buttons, Left from 0 gives (0 + 2 - 1) %
  // 2 = 1. These keys return 0, so the box stays.
  if (key.Is(Kind::kTab) || key.Is(Kind::kRight) || key.Is(Kind::kDown)) focus_ = (focus_ + 1) % count;
  if (key.Is(Kind::kBackTab) || key.Is(Kind::kLeft) || key.Is(Kind::kUp)) focus_ = (focus_ + count - 1) % count;
  return 0;
}

int TextMessageBox::QuietAnswer() const { return buttons_.back().answer; }

void TextMessageBox::Draw(TextCanvas& canvas, int rows) const {
  const int cols = canvas.Cols();
  // The icon mark plus one blank. For "(i)" the text is indented 4 columns.
  const int indent = iconMark_.empty() ? 0 : static_cast<int>(iconMark_.size()) + 1;
  // The text's width: its longest line, as far as the screen allows.
  int buttonsWidth = -2;
  // Each face "[ text ]" is the text plus 4, with 2 blanks between faces. Starting at -2 drops the
  // gap after the last one. OK and Cancel give (2 + 6) + (6 + 6) - 2 = 18.
  for (const Button& button : buttons_) buttonsWidth += static_cast<int>(button.text.size()) + 4 + 2;
  // Widens the text so the caption with its two blanks, and the row of buttons, fit between the
  // frames despite the indent.
  int longest = std::max(static_cast<int>(caption_.size()) + 2 - indent, buttonsWidth - indent);
  for (const std::u32string& line : lines_) longest = std::max(longest, static_cast<int>(line.size()));
  // Stays at least 1 even on a screen narrower than the frame and indent need.
  const int textWidth = std::max(1, std::min(longest, cols - 4 - indent));
  std::vector<std::u32string> shown;
  for (const std::u32string& line : lines_) {
    for (std::u32string& part : WrapText(line, textWidth)) shown.push_back(std::move(part));
  }
  const int width = std::min(cols, textWidth + indent + 4);
  // Four rows besides the text: the top frame, a blank row, the buttons row and the bottom frame.
  // When `rows` is smaller the box is cut and fewer text lines are drawn.
  const int height = std::min(rows, static_cast<int>(shown.size()) + 4);
  const int top = std::max(0, (rows - height) / 2);
  const int left = std::max(0, (cols - width) / 2);

  canvas.Fill(top, left, height, width);
  canvas.Frame(top, left, height, width);
  if (!caption_.empty()) canvas.Put(top, left + 2, U" " + caption_ + U" ", kCellBold, width - 4);
  if (!iconMark_.empty()) canvas.Put(top + 1, left + 2, iconMark_, kCellBold);
  for (std::size_t i = 0; i < shown.size() && static_cast<int>(i) < height - 4; ++i) {
    canvas.Put(top + 1 + static_cast<int>(i), left + 2 + indent, shown[i], kCellPlain, textWidth);
  }
  // Centres the buttons but keeps them at least 2 columns inside the left frame.
  int col = left + std::max(2, (width - buttonsWidth) / 2);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool focused = static_cast<int>(i) == focus_;
    const std::u32string face = U"[ " + buttons_[i].text + U" ]";
    canvas.Put(top + height - 2, col, face, focused ? static_cast<std::uint8_t>(kCellReverse | kCellBold) : kCellPlain);
    // The cursor sits on the first letter of the focused button's text, after "[ ".
    if (focused) canvas.ShowCursor(top + height - 2, col + 2);
    col += static_cast<int>(face.size()) + 2;
  }
}

std::vector<KeyHint> TextMessageBox::KeyHints() const {
  // The Esc hint names the last button because that is what QuietAnswer gives.
  std::vector<KeyHint> hints{{"Enter", EncodeUtf8(buttons_[static_cast<std::size_t>(focus_)].text)}};
  if (buttons_.size() > 1) hints.push_back({"Tab", "next button"});
  hints.push_back({"Esc", EncodeUtf8(buttons_.back().text)});
  return hints;
}
